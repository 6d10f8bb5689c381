#pragma once

#include <juce_core/juce_core.h>

namespace testsupport
{
/** Points CORVALA_SHARED_DIR and CORVALA_PIPE_DIR at fresh temporary folders
    for the life of the object and removes them afterwards. */
class TemporaryDataRoots
{
public:
    TemporaryDataRoots()
    {
        root = juce::File::createTempFile ("corvala-test");
        root.createDirectory();
        shared = root.getChildFile ("shared");
        pipes = root.getChildFile ("pipes");
        shared.createDirectory();
        pipes.createDirectory();
        setenv ("CORVALA_SHARED_DIR", shared.getFullPathName().toRawUTF8(), 1);
        setenv ("CORVALA_PIPE_DIR", pipes.getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryDataRoots() { root.deleteRecursively(); }

    juce::File root, shared, pipes;
};

/** A scratch folder that a single test owns. */
class ScratchFolder
{
public:
    ScratchFolder()
    {
        dir = juce::File::createTempFile ("corvala-scratch");
        dir.createDirectory();
    }
    ~ScratchFolder() { dir.deleteRecursively(); }

    juce::File dir;
};
} // namespace testsupport

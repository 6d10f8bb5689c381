#pragma once

#include <juce_core/juce_core.h>

/** Where the two deliverables keep and find their data on this platform.

    Both programs resolve their folders here, so the plug-in always reads the
    folder that the application writes. Each folder can be moved by an
    environment variable (tests and second instances use this). */
namespace PlatformPaths
{
    /** The shared documents folder: "/Users/Shared" on macOS, the XDG data
        folder elsewhere; CORVALA_SHARED_DIR overrides. */
    juce::File sharedDocumentsFolder();

    /** "<shared>/Corvala": logs, tutorials, models. */
    juce::File corvalaFolder();

    /** "<shared>/Corvala/Default files": settings and data files. */
    juce::File defaultFilesFolder();

    juce::File tutorialsFolder();
    juce::File modelsFolder();

    /** The plug-in's fallback: the user's application-data folder followed by
        "Corvala/Default files". */
    juce::File userLibraryDefaultFilesFolder();

    /** Folder of the named pipes: "/tmp", or CORVALA_PIPE_DIR. */
    juce::File pipeFolder();

    /** Full path of a named pipe from its bare name, e.g. "CorvalaLocalPipe". */
    juce::String pipePath (const juce::String& pipeName);

    /** The application's resources: "<exe dir>/../Resources", or CORVALA_RESOURCES. */
    juce::File resourcesFolder();

    /** Reads an environment variable; empty when unset. */
    juce::String environment (const char* name);
}

#pragma once

#include <juce_core/juce_core.h>

/** Opens a document in the desktop's default application for it. On Linux
    the opener runs with an argument vector, never through a shell. */
class DesktopOpener
{
public:
    void open (const juce::File& file);

private:
    std::unique_ptr<juce::ChildProcess> opener;
};

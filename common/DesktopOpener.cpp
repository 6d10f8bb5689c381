#include "DesktopOpener.h"

void DesktopOpener::open (const juce::File& file)
{
   #if JUCE_LINUX || JUCE_BSD
    // Asking the previous opener whether it still runs also collects it once it ended.
    if (opener != nullptr)
        opener->isRunning();
    opener = std::make_unique<juce::ChildProcess>();
    opener->start (juce::StringArray { "xdg-open", file.getFullPathName() }, 0);
   #else
    file.startAsProcess();
   #endif
}

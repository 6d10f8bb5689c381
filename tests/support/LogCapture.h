/*
 * Installs itself as JUCE's current logger when built and puts the previous one back when
 * destroyed, so nested captures must end in reverse order. The lock lets other threads log while
 * text() reads.
 */
#pragma once

#include <juce_core/juce_core.h>

namespace testsupport
{
/** Collects what is written through juce::Logger while it lives. */
class LogCapture final : public juce::Logger
{
public:
    LogCapture() : previous (juce::Logger::getCurrentLogger()) { juce::Logger::setCurrentLogger (this); }
    ~LogCapture() override { juce::Logger::setCurrentLogger (previous); }

    void logMessage (const juce::String& message) override
    {
        const juce::ScopedLock sl (lock);
        lines.add (message);
    }

    juce::String text() const
    {
        const juce::ScopedLock sl (lock);
        return lines.joinIntoString ("\n");
    }

private:
    juce::Logger* previous;
    juce::CriticalSection lock;
    juce::StringArray lines;
};
} // namespace testsupport

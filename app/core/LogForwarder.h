#pragma once

#include <juce_events/juce_events.h>
#include <iostream>
#include "common/DebugLogger.h"

/** While it lives, lines written through juce::Logger (the shared readers'
    refusals, failed writes of the pages) land in the application's log when
    they come from the message thread, the log's only writer; lines from any
    other thread go to the standard error. */
class LogForwarder final : public juce::Logger
{
public:
    explicit LogForwarder (DebugLogger& target) : log (target) { juce::Logger::setCurrentLogger (this); }

    ~LogForwarder() override
    {
        if (juce::Logger::getCurrentLogger() == this)
            juce::Logger::setCurrentLogger (nullptr);
    }

    void logMessage (const juce::String& message) override
    {
        if (juce::MessageManager::existsAndIsCurrentThread())
            log.logMessage (message);
        else
            std::cerr << message << std::endl;
    }

private:
    DebugLogger& log;

    JUCE_DECLARE_NON_COPYABLE (LogForwarder)
};

#pragma once

#include <juce_core/juce_core.h>

/** Stand-in for the system's process-activity service: the controller
    declares a user-initiated activity at start so that it is not throttled,
    and ends it at shutdown. Where the platform has no such service the token
    only records that the activity is open. */
class ProcessActivity
{
public:
    using Token = int;

    static constexpr juce::uint64 userInitiatedAllowingIdleSleep = 0xEFFFFF;

    static Token begin (juce::uint64 options, const juce::String& reason);
    static void end (Token);

    /** Activities begun and not yet ended. */
    static int openActivities();
};

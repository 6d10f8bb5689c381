#pragma once

#include "engine/ConsoleChangeDispatcher.h"

/** Shortly after the DAW stops, sends the DAW's current values of every
    reading channel to the console, whose motor faders then move to them.
    One step per call (two calls per 30 ms cycle); the read-back comes on the
    34th call after the message-thread timer sets the state to 1. */
class TransportStopSequence
{
public:
    TransportStopSequence (AutomationContext context, ConsoleChangeDispatcher& changeDispatcher) noexcept
        : ctx (context), dispatcher (changeDispatcher) {}

    static constexpr uint16_t stepCountdown = 10;
    static constexpr uint16_t startCountdown = 100;   // set with state 1; step 1 replaces it

    bool isRunning() const noexcept { return ctx.state.stopSequenceState != 0; }

    /** Starts (or restarts) the sequence. */
    void start() noexcept;

    void onStopAutomationStateSequence();

    /** The read-back of one channel, then its record when anything is pending. */
    void readBackChannel (int channel);

private:
    /** Takes V, T (or the neutral trim) and the DAW cut, and flags both bits. */
    void takeDawValues (int channel, bool withTrim);
    void copyToPartner (int evenChannel);

    AutomationContext ctx;
    ConsoleChangeDispatcher& dispatcher;
};

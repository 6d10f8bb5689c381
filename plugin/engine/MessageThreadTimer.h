#pragma once

#include "engine/SettingsFileWatch.h"
#include "engine/TransportStopSequence.h"
#include <atomic>

/** The message-thread side of the engine: the 1 ms tick with its main pass
    every 31 ticks (WRITE re-send, link changes from the editor, editor
    commands, the MIX-on mode reset, the settings-file watch), the transport
    sampled on every tick, and the read/write switch and status-preset
    parameters. Everything but parameterChanged runs on the message thread. */
class MessageThreadTimer
{
public:
    MessageThreadTimer (AutomationContext context, ChannelChangeQueue& changes,
                        TransportStopSequence& stopSequence, SettingsFileWatch& settingsWatch) noexcept
        : ctx (context), channelChangeQueue (changes), stop (stopSequence), settings (settingsWatch) {}

    static constexpr uint16_t ticksBetweenMainPasses = 30;   // the pass runs on one tick in 31
    static constexpr uint16_t writeRefreshInterval = 30;
    static constexpr uint16_t mixOnModeResetPasses = 15;

    /** One 1 ms tick; hostPlaying is the playing flag of the host's last block. */
    void timerCallback (bool hostPlaying);

    /** Host or editor parameter callback, on whatever thread set the
        parameter. Only "RWS1".."RWS4" and "STATUSPRESET" mean anything; they
        are handed to the next tick, so the switch bytes, the gestures and
        the queues are only ever touched on the message thread. */
    void parameterChanged (const juce::String& parameterID, float newValue);

    /** Pushes a register for Corvala and remembers its value when accepted. */
    void pushRegister (uint8_t reg, uint8_t value);

private:
    void mainPass();
    void writeResend();
    void sendLinkChanges();
    void takeEditorCommand();
    void transportChanged();
    void applyPostedParameterChanges();
    void switchChanged (int switchNumber);

    AutomationContext ctx;
    ChannelChangeQueue& channelChangeQueue;
    TransportStopSequence& stop;
    SettingsFileWatch& settings;

    // Bit n: "RWS<n>" changed (bit 0 for any other number); handed to the tick.
    std::atomic<uint32_t> postedSwitchChanges { 0 };
    std::atomic<int> postedStatusPreset { -1 };
};

#pragma once

#include <juce_core/juce_core.h>
#include <array>
#include <atomic>
#include <optional>
#include "core/MidiOutQueues.h"

/** The plug-in's fader data applied to the console: each changed channel
    record becomes a motor target, absolute or trimmed by the channel's
    automation mode.

    A FaderDataMessage is 512 bytes: channel c's word A at 4c (little-endian:
    bits 0..9 volume position, 10 cut, 11 level changed, 12 cut changed) and
    word B at 4c + 2 (bits 0..9 trim position); bytes 510 and 511 are the
    bank masks (bit b: channels 8b..8b + 7, banks 0..11).

    apply() runs on the high-resolution thread (the fader-data mailbox) and
    on the message thread (OSC); one lock serialises the two. The level
    markers and the stored cut and target are read on the message thread:
    the marker is set with release ordering after the values it announces. */
class PluginFaderData
{
public:
    static constexpr int messageSize = 512;
    static constexpr int numChannels = 96;
    static constexpr int numBanks = 12;
    static constexpr int bankSize = 8;
    static constexpr int lowMaskOffset = 510;
    static constexpr int highMaskOffset = 511;

    static constexpr uint16_t positionMask = 0x3ff;
    static constexpr uint16_t cutBit = 0x400;

    // Trim arithmetic: a trim word of 100 is neutral.
    static constexpr int trimNeutral = 100;
    static constexpr int trimUpperLimit = 1050;
    static constexpr int trimUpperTarget = 950;
    static constexpr int trimLowerLimit = 100;

    /** What the rest of the controller says about applying now. */
    struct Conditions
    {
        bool automationOn = false;
        bool recallIdle = true;            // recallSequenceState == 0
        bool testPatternRunning = false;
        std::function<int (int channel)> channelMode;   // AutomationMode 0..7 (others possible)
    };

    struct Result
    {
        int recordsApplied = 0;     // records that differed from the last applied ones
        int targetsQueued = 0;
        int targetsDropped = 0;     // motor-target queue full
    };

    /** The motor target of one record by automation mode; none for mode 4
        and unknown modes. a and t are masked to 10 bits. */
    static std::optional<int> targetFor (int mode, int a, int t) noexcept;

    /** The bank mask of a message (bits 0..11). */
    static int bankMask (const uint8_t* message) noexcept;

    Result apply (const uint8_t* message, const Conditions&, circularBuffer& motorTargetQueue);

    /** The plug-in link was reset: the stored words, cuts, targets and level
        markers are forgotten. A new or re-initialised plug-in then starts from
        the empty state, so the zero records of channels it has not sent yet
        match and move no fader to the top of its travel. */
    void forgetPluginWords();

    /** Automation was switched off: the stored words are forgotten, so the
        next message applies every record afresh. */
    void clearStoredWords();

    uint16_t getWordA (int channel) const;
    uint16_t getWordB (int channel) const;
    bool getCut (int channel) const;
    int getTarget (int channel) const;

    /** Read and clear a channel's request for its DAW level marker. */
    bool takeLevelChanged (int channel);

    /** Asks for a channel's marker to be drawn again (the test pattern and
        the scene recall, which move the faders themselves). */
    void markLevelChanged (int channel);
    bool isLevelChanged (int channel) const;

private:
    static bool isChannel (int c) noexcept { return c >= 0 && c < numChannels; }

    mutable juce::CriticalSection applyLock;
    std::array<uint16_t, numChannels> wordA {}, wordB {};
    std::array<std::atomic<uint16_t>, numChannels> cut {}, target {};
    std::array<std::atomic<bool>, numChannels> levelChanged {};
};

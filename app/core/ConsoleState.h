#pragma once

#include <juce_core/juce_core.h>
#include <array>
#include <atomic>

/** The console as the interface last reported it: one entry per channel for
    position, cut, automation mode, touch and switch, plus the interface's
    liveness. The controller owns it; the interface decoder writes it on the
    message thread, the real-time cycle reads some of it on its own thread,
    so every field is atomic. */
struct ConsoleState
{
    static constexpr int numChannels = 96;

    /** Field widths of a channel word; a value wider than its field is never stored. */
    static constexpr int maxPosition = 1023;
    static constexpr int maxMode = 7;

    /** Register positions above the cap are parked at the bottom end stop. */
    static constexpr int defaultPositionCap = 989;
    static constexpr int cappedPosition = 1010;

    /** Housekeeping periods an announce of the interface stays valid. */
    static constexpr int announceWatchdogPeriods = 15;

    ConsoleState() { channelPosition[0] = 1000; }

    static bool isChannel (int channel) noexcept { return channel >= 0 && channel < numChannels; }

    /** The 16-bit console-data word: bits 0..9 position, 10 cut, 11..13 mode,
        14 touch, 15 switch. Each field is masked to its width. */
    static juce::uint16 channelWord (int position, bool cut, int mode, bool touch, bool switchOn) noexcept;

    /** The word of one channel from the stored state (0 for a channel out of range). */
    juce::uint16 channelWord (int channel) const noexcept;

    /** One housekeeping period of the announce watchdog: counts down while it
        runs, and returns true once, clearing the announced flag, when it has
        run out. The caller then takes the interface's channels off line. */
    bool expireAnnounce() noexcept;

    std::array<std::atomic<int>, numChannels> channelPosition {};
    std::array<std::atomic<juce::uint8>, numChannels> channelCut {};
    std::array<std::atomic<juce::uint8>, numChannels> channelMode {};
    std::array<std::atomic<juce::uint8>, numChannels> channelTouch {};
    std::array<std::atomic<juce::uint8>, numChannels> channelSwitch {};

    /** Set (release) after a channel's values changed; the strip refresh reads and clears it. */
    std::array<std::atomic<juce::uint8>, numChannels> stripChanged {};

    std::atomic<int> positionCap { defaultPositionCap };
    std::atomic<bool> motorEchoEnabled { false };

    std::atomic<juce::uint8> interfaceAnnounced { 0 };
    std::atomic<juce::uint8> interfaceWatchdog { 0 };
};

#pragma once

#include "engine/ConsoleDataBlock.h"
#include <array>
#include <cstdint>

/** The plug-in's mirror of the console as the console-data blocks report it:
    per-channel fader position, cut, touch, switch, automation mode, fader-map
    and link flags, and the last applied value of every register. */
struct ConsoleMirror
{
    static constexpr int channels = LinkProtocol::maxChannels;
    static constexpr int registers = 128;
    template <typename T> using Channels = std::array<T, (std::size_t) channels>;

    std::array<std::uint16_t, channels> lastChannelWord {};   // kept across resetChannels
    std::array<std::uint16_t, channels> consolePosition {};
    std::array<std::uint8_t, channels> consoleCut {};
    std::array<std::uint8_t, channels> consoleTouch {};
    std::array<std::uint8_t, channels> channelSwitch {};
    std::array<std::uint8_t, channels> pluginAutoMode {};
    std::array<std::uint8_t, channels> mapFlags {};
    std::array<std::uint8_t, channels> linkFlag {};
    std::array<std::uint8_t, channels> cutWriteEnable {};
    std::array<int, registers> registerValues {};             // sign-extended bytes

    ConsoleMirror() noexcept { resetChannels(); }

    /** Positions to 1000; cuts, touches, modes, map, link and cut-write flags to 0. */
    void resetChannels() noexcept;

    /** After a lost link: forget that the mix was on, so the next register
        report of it is applied again even when only changes are sent. */
    void forgetMixOn() noexcept { registerValues[LinkProtocol::registerConsoleTypeAndMix] &= ~1; }

    /** Both channels of an even/odd pair exist below the system size and the
        even one carries the link flag. */
    bool isLinkedPair (int evenChannel, int systemSize) const noexcept;
};

/** How the tick wants a block parsed. */
struct ParseOptions
{
    int systemSize = 8;
    bool wordsEnabled = false;   // the link's first running pass has happened
    bool wholeBlock = false;     // apply everything, whatever the change flags say
    bool isPlaying = false;      // the DAW transport plays
};

/** What parsing one block changed: the engine turns these into tree writes,
    change-queue entries, manager runs and register applications. */
struct ConsoleDataChanges
{
    enum ChannelField : std::uint8_t
    {
        positionChanged = 1,
        cutChanged = 2,
        touchChanged = 4,
        modeChanged = 8,
        switchChanged = 16,
        linkFlagChanged = 32,
        cutWriteEnableChanged = 64
    };

    struct Channel
    {
        std::uint8_t fields = 0;         // ChannelField bits
        std::uint8_t queueFlags = 0;     // the ChannelChangeQueue entry's flags; 0 = no entry
        bool enteredTrimWrite = false;   // take the trim bases now
    };

    struct RegisterWrite
    {
        std::uint8_t reg = 0;
        std::uint8_t value = 0;
    };

    std::array<Channel, LinkProtocol::maxChannels> channels {};
    bool mapChanged = false;          // a fader-map bit changed (the editor's flag)
    bool automationBlock = false;     // run every channel's automation-mode manager
    std::array<RegisterWrite, 32> registerWrites {};
    int numRegisterWrites = 0;
    bool helloNeeded = false;         // a register block was seen: answer it with one hello
};

/** Reads one console-data block into the mirror. Pure apart from the mirror it
    is handed: no trees, parameters or queues, so the engine decides where the
    results go and tests see them directly. */
namespace ConsoleDataParser
{
    /** Change-queue flag bits. */
    inline constexpr std::uint8_t queuePosition = 1;
    inline constexpr std::uint8_t queueCut = 2;
    inline constexpr std::uint8_t queueTouch = 4;
    inline constexpr std::uint8_t queueMode = 8;
    inline constexpr std::uint8_t queueSwitch = 16;
    inline constexpr std::uint8_t queueAllOnModeChange = 11;   // position, cut and mode

    ConsoleDataChanges parse (const ConsoleDataBlock& block, ConsoleMirror& mirror, const ParseOptions& options) noexcept;

    /** The change-queue flags of one channel word against the mirror, updating
        the mirror; used by parse and handy on its own. */
    ConsoleDataChanges::Channel applyChannelWord (int channel, std::uint16_t word, ConsoleMirror& mirror, bool isPlaying) noexcept;
}

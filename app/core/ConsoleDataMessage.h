#pragma once

#include <juce_core/juce_core.h>
#include <array>
#include <cstdint>

/** The controller's picture of the console for the plug-in: one 512-byte
    block, sent whole to the plug-in three times per 31 ms cycle.

    | bytes    | content                                               |
    | 0..191   | 96 channel words, big-endian (channel c at 2c, 2c + 1) |
    | 192..287 | link byte per channel (bit 1: linked)                  |
    | 288..383 | automation byte per channel (bit 1: cut-write option)  |
    | 384      | register selector (0 none, 1..30 one, 31 whole image)  |
    | 385..415 | interface registers 1..31                              |
    | 511      | change flags since the previous send                   |

    Written on the message thread and the high-resolution thread; every
    write and the send's copy-and-clear take one short lock, so a send never
    carries half a word and no flag is lost between copy and clear. */
class ConsoleDataMessage
{
public:
    static constexpr int size = 512;
    static constexpr int numChannels = 96;
    static constexpr int linkByteOffset = 192;
    static constexpr int automationByteOffset = 288;
    static constexpr int registerSelectorOffset = 384;
    static constexpr int numRegisters = 31;
    static constexpr int wholeImageSelector = 31;
    static constexpr int flagsOffset = 511;

    // Change flags (byte 511).
    static constexpr uint8_t channelWordChanged = 0x01;
    static constexpr uint8_t linkByteChanged = 0x02;
    static constexpr uint8_t automationByteChanged = 0x04;
    static constexpr uint8_t registersChanged = 0x08;
    static constexpr uint8_t pendingFlagsMask = 0x0f;

    /** Bit 1 of a link or automation byte carries the controller's flag. */
    static constexpr uint8_t channelFlagBit = 0x02;

    static constexpr int maxPosition = 1023;
    static constexpr int maxMode = 7;

    using Bytes = std::array<uint8_t, size>;

    /** The fields of one channel word. */
    struct ChannelWord
    {
        int position = 0;       // 0 top .. 1023 bottom
        bool cut = false;
        int mode = 0;           // AutomationMode 0..7
        bool touched = false;
        bool switchOn = false;

        bool operator== (const ChannelWord&) const = default;
    };

    /** Bits 0..9 position, 10 cut, 11..13 mode, 14 touch, 15 switch; every
        field is masked to its width. */
    static uint16_t encodeChannelWord (const ChannelWord&) noexcept;
    static ChannelWord decodeChannelWord (uint16_t) noexcept;

    ConsoleDataMessage() = default;

    /** Rebuilds a channel's word and sets the channel-word flag. */
    void updateChannelWord (int channel, const ChannelWord&);

    /** Stores a word made elsewhere (the MIDI decoder's position reports). */
    void writeChannelWord (int channel, uint16_t word);

    /** Sets bit 1 of the automation byte; true (and the flag) only on a change. */
    bool setChannelAutoFlag (int channel, bool on);

    /** The link byte update: writes the low byte of the channel's link state
        when it differs from the link byte and then sets flags 1 and 3.
        Returns true when it wrote. */
    bool updateLinkByte (int channel, uint32_t channelLinkState);

    /** Copies registers 1..31 (registers[0] is register 1) to bytes 385..415,
        selector 31 and the register flag. */
    void copyRegistersToConsoleData (const uint8_t* registers);

    /** One register changed (n = 1..31): selector n, its byte, the register flag. */
    void writeRegister (int n, uint8_t value);

    /** The 500 ms register ping: the register flag alone. */
    void setRegisterPing();

    /** The send step: a copy of the block, then flags 0..3 and the selector
        cleared, under one lock. */
    Bytes takeForSend();

    // Reading, for the controller's pages and for tests.
    Bytes snapshot() const;
    uint8_t byteAt (int index) const;
    uint16_t channelWord (int channel) const;

private:
    static bool isChannel (int c) noexcept { return c >= 0 && c < numChannels; }

    mutable juce::SpinLock lock;
    Bytes bytes {};
};

/** The per-channel link state of the plug-in link (bit 1: linked), shared by
    the link changes on the high-resolution thread and the announce expiry and
    reset on the message thread; one lock keeps their sequences apart. */
class ChannelLinkStates
{
public:
    static constexpr uint32_t linkedBit = 0x02;

    /** Sets or clears bit 1 for every channel below systemSize, each followed
        by the link byte update of the console data. */
    void setAllLinked (bool linked, int systemSize, ConsoleDataMessage& consoleData);

    uint32_t get (int channel) const;

    /** For callers that must run a longer sequence without interleaving. */
    juce::CriticalSection& getLock() noexcept { return lock; }

private:
    mutable juce::CriticalSection lock;
    std::array<uint32_t, ConsoleDataMessage::numChannels> states {};
};

#pragma once

#include "engine/LinkProtocol.h"
#include <array>
#include <cstdint>
#include <optional>

/** One 16-bit console channel word: bits 0-9 fader position (0 top, 1023
    bottom), 10 cut, 11-13 automation mode, 14 touch, 15 channel switch. */
struct ChannelWord
{
    std::uint16_t position = 0;
    std::uint8_t cut = 0;
    std::uint8_t mode = 0;
    std::uint8_t touch = 0;
    std::uint8_t channelSwitch = 0;

    static ChannelWord decode (std::uint16_t word) noexcept;
    std::uint16_t encode() const noexcept;

    bool operator== (const ChannelWord&) const = default;
};

/** A console-data block as Corvala sends it: exactly 512 bytes, channel words
    big-endian at 2c, link bytes at 192 + c, automation bytes at 288 + c, the
    register selector at 384, registers 1..31 at 384 + r and the change flags
    at 511. Reads are bounds-checked; the block is a plain value. */
class ConsoleDataBlock
{
public:
    using Bytes = std::array<std::uint8_t, LinkProtocol::consoleDataSize>;

    ConsoleDataBlock() noexcept { bytes.fill (0); }

    /** A block from a received message; nothing when the size is not 512. */
    static std::optional<ConsoleDataBlock> fromMessage (const void* data, std::size_t size) noexcept;

    std::uint8_t changeFlags() const noexcept   { return bytes[LinkProtocol::changeFlagsOffset]; }
    void clearChangeFlags() noexcept            { bytes[LinkProtocol::changeFlagsOffset] = 0; }

    /** Channel c's raw word; 0 for a channel outside 0..95. */
    std::uint16_t channelWord (int channel) const noexcept;
    std::uint8_t linkByte (int channel) const noexcept;
    std::uint8_t automationByte (int channel) const noexcept;

    std::uint8_t registerSelector() const noexcept { return bytes[LinkProtocol::registerSelectorOffset]; }

    /** The value byte of register r (384 + r); nothing when it would lie
        outside the block (r above 127, or negative). */
    std::optional<std::uint8_t> registerByte (int reg) const noexcept;

    // Writers, used by the test peer and by anyone building a block.
    void setChannelWord (int channel, std::uint16_t word) noexcept;
    void setLinkByte (int channel, std::uint8_t value) noexcept;
    void setAutomationByte (int channel, std::uint8_t value) noexcept;
    void setRegisterSelector (std::uint8_t selector) noexcept { bytes[LinkProtocol::registerSelectorOffset] = selector; }
    void setRegisterByte (int reg, std::uint8_t value) noexcept;
    void setChangeFlags (std::uint8_t flags) noexcept { bytes[LinkProtocol::changeFlagsOffset] = flags; }

    Bytes bytes;
};

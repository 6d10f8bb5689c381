#pragma once

#include <cstdint>

/** The 16-bit channel word of the console-data block, as both programs read
    and write it: bits 0-9 fader position (0 top .. 1023 bottom), bit 10 cut,
    bits 11-13 automation mode, bit 14 touch, bit 15 channel switch. Every
    field is masked to its width, so no field spills into another. */
namespace ConsoleChannelWord
{
    inline constexpr std::uint16_t positionMask = 0x3ff;
    inline constexpr int cutBit = 10;
    inline constexpr int modeShift = 11;
    inline constexpr std::uint16_t modeMask = 0x7;
    inline constexpr int touchBit = 14;
    inline constexpr int switchBit = 15;

    constexpr std::uint16_t encode (int position, bool cut, int mode, bool touch, bool switchOn) noexcept
    {
        return (std::uint16_t) ((position & positionMask)
                                | (cut ? 1 << cutBit : 0)
                                | ((mode & modeMask) << modeShift)
                                | (touch ? 1 << touchBit : 0)
                                | (switchOn ? 1 << switchBit : 0));
    }

    constexpr int position (std::uint16_t word) noexcept { return word & positionMask; }
    constexpr bool cut (std::uint16_t word) noexcept     { return ((word >> cutBit) & 1) != 0; }
    constexpr int mode (std::uint16_t word) noexcept     { return (word >> modeShift) & modeMask; }
    constexpr bool touch (std::uint16_t word) noexcept   { return ((word >> touchBit) & 1) != 0; }
    constexpr bool switchOn (std::uint16_t word) noexcept { return ((word >> switchBit) & 1) != 0; }
}

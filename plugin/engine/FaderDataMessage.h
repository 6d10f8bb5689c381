#pragma once

#include "engine/RingQueues.h"
#include <array>
#include <cstdint>

/** The persistent fader-data image sent to Corvala: a four-byte record per
    channel at 4c (word A then word B, both little-endian) and two bank masks
    at 510 (banks 0..7) and 511 (banks 8..11). Records of channels not in a
    send keep what an earlier send wrote, because Corvala reads every record
    of a flagged bank. */
class FaderDataMessage
{
public:
    using Bytes = std::array<std::uint8_t, LinkProtocol::faderDataSize>;

    // Word A: bits 0-9 V position, 10 cut, 11 level changed, 12 cut changed.
    static constexpr std::uint16_t levelChangedBit = 1u << 11;
    static constexpr std::uint16_t cutChangedBit = 1u << 12;

    /** Word A from the channel's change bits (bit 0 level, bit 1 cut), DAW cut and V position. */
    static std::uint16_t wordA (std::uint8_t changeFlags, bool cut, int volumePosition) noexcept;
    /** Word B: the T position. */
    static std::uint16_t wordB (int trimPosition) noexcept;

    FaderDataMessage() noexcept { clear(); }

    /** All zero, as at construction. */
    void clear() noexcept { bytes.fill (0); }

    /** Starts a send: both bank masks cleared, records kept. */
    void beginSend() noexcept;

    /** Writes one record and sets its bank bit; a channel outside 0..95 is ignored. */
    void writeRecord (int channel, std::uint16_t a, std::uint16_t b) noexcept;

    /** Empties the queue into the image (a later entry of a channel overrides an
        earlier one). Returns false, leaving the image alone, when it was empty. */
    bool takeFrom (FaderDataQueue& queue) noexcept;

    std::uint16_t recordWordA (int channel) const noexcept;
    std::uint16_t recordWordB (int channel) const noexcept;
    std::uint8_t lowBankMask() const noexcept  { return bytes[LinkProtocol::faderDataBankMaskLow]; }
    std::uint8_t highBankMask() const noexcept { return bytes[LinkProtocol::faderDataBankMaskHigh]; }

    const std::uint8_t* data() const noexcept { return bytes.data(); }
    static constexpr std::size_t size() noexcept { return LinkProtocol::faderDataSize; }

    Bytes bytes;
};

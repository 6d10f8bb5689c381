/*
 * Packs channel words into the persistent fader-data image, keeping records between sends and
 * rebuilding only the bank masks on each send.
 */
#include "engine/FaderDataMessage.h"

std::uint16_t FaderDataMessage::wordA (std::uint8_t changeFlags, bool cut, int volumePosition) noexcept
{
    // For example, flags 3 with cut on and position 512 give 0x1800 | 0x400 | 0x200 = 0x1E00.
    // Positions wrap to their low 10 bits, so 1024 becomes 0.
    return (std::uint16_t) (((changeFlags & 3u) << 11) | ((cut ? 1u : 0u) << 10) | ((unsigned) volumePosition & 1023u));
}

std::uint16_t FaderDataMessage::wordB (int trimPosition) noexcept
{
    return (std::uint16_t) ((unsigned) trimPosition & 1023u);
}

void FaderDataMessage::beginSend() noexcept
{
    bytes[LinkProtocol::faderDataBankMaskLow] = 0;
    bytes[LinkProtocol::faderDataBankMaskHigh] = 0;
}

void FaderDataMessage::writeRecord (int channel, std::uint16_t a, std::uint16_t b) noexcept
{
    if (channel < 0 || channel >= LinkProtocol::maxChannels)
        return;

    const auto at = (size_t) channel * LinkProtocol::faderDataRecordSize;
    bytes[at]     = (std::uint8_t) (a & 0xff);
    bytes[at + 1] = (std::uint8_t) (a >> 8);
    bytes[at + 2] = (std::uint8_t) (b & 0xff);
    bytes[at + 3] = (std::uint8_t) (b >> 8);

    // Channels 0..95 fall into banks of eight: channel 70 is bank 8, bit 0 of the high mask, and
    // channel 95 is bank 11, bit 3.
    const auto bank = channel / 8;

    if (bank < 8)
        bytes[LinkProtocol::faderDataBankMaskLow] |= (std::uint8_t) (1u << bank);
    else
        bytes[LinkProtocol::faderDataBankMaskHigh] |= (std::uint8_t) (1u << (bank - 8));
}

bool FaderDataMessage::takeFrom (FaderDataQueue& queue) noexcept
{
    FaderDataEntry entry;

    // An empty queue returns before beginSend, so the previous masks stay as they were.
    if (! queue.pop (entry))
        return false;

    beginSend();

    // The masks are cleared once and then every queued entry is written, so when one channel has
    // several entries the last one wins.
    do
        writeRecord (entry.channel, entry.wordA, entry.wordB);
    while (queue.pop (entry));

    return true;
}

std::uint16_t FaderDataMessage::recordWordA (int channel) const noexcept
{
    if (channel < 0 || channel >= LinkProtocol::maxChannels)
        return 0;

    const auto at = (size_t) channel * LinkProtocol::faderDataRecordSize;
    return (std::uint16_t) (bytes[at] | (bytes[at + 1] << 8));
}

std::uint16_t FaderDataMessage::recordWordB (int channel) const noexcept
{
    if (channel < 0 || channel >= LinkProtocol::maxChannels)
        return 0;

    const auto at = (size_t) channel * LinkProtocol::faderDataRecordSize + 2;
    return (std::uint16_t) (bytes[at] | (bytes[at + 1] << 8));
}

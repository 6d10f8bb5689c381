/*
 * Wraps the fixed-size console data message as a byte array with bounds-checked accessors: a
 * big-endian 16-bit word per channel, link and automation bytes per channel at fixed offsets, and
 * a register image. Reads out of range give 0 or nullopt, and writes out of range do nothing.
 * ChannelWord turns a word into its fields and back through ConsoleChannelWord.
 */
#include "engine/ConsoleDataBlock.h"
#include "common/ConsoleChannelWord.h"
#include <cstring>

ChannelWord ChannelWord::decode (std::uint16_t word) noexcept
{
    ChannelWord w;
    w.position = (std::uint16_t) ConsoleChannelWord::position (word);
    w.cut = ConsoleChannelWord::cut (word) ? 1 : 0;
    w.mode = (std::uint8_t) ConsoleChannelWord::mode (word);
    w.touch = ConsoleChannelWord::touch (word) ? 1 : 0;
    w.channelSwitch = ConsoleChannelWord::switchOn (word) ? 1 : 0;
    return w;
}

std::uint16_t ChannelWord::encode() const noexcept
{
    // Only bit 0 of cut, touch and switch is encoded, so a cut of 2 encodes as not cut.
    return ConsoleChannelWord::encode (position, (cut & 1) != 0, mode, (touch & 1) != 0, (channelSwitch & 1) != 0);
}

std::optional<ConsoleDataBlock> ConsoleDataBlock::fromMessage (const void* data, std::size_t size) noexcept
{
    // Only a message of exactly the console data size is accepted; shorter and longer ones are
    // both refused.
    if (data == nullptr || size != LinkProtocol::consoleDataSize)
        return std::nullopt;

    ConsoleDataBlock block;
    std::memcpy (block.bytes.data(), data, size);
    return block;
}

static bool isChannel (int channel) noexcept
{
    return channel >= 0 && channel < LinkProtocol::maxChannels;
}

std::uint16_t ConsoleDataBlock::channelWord (int channel) const noexcept
{
    if (! isChannel (channel))
        return 0;

    // The high byte comes first: channel 3 reads bytes 6 and 7, and bytes 0x12 and 0x34 give
    // 0x1234.
    return (std::uint16_t) ((bytes[(size_t) (2 * channel)] << 8) | bytes[(size_t) (2 * channel + 1)]);
}

std::uint8_t ConsoleDataBlock::linkByte (int channel) const noexcept
{
    return isChannel (channel) ? bytes[LinkProtocol::linkByteOffset + (size_t) channel] : 0;
}

std::uint8_t ConsoleDataBlock::automationByte (int channel) const noexcept
{
    return isChannel (channel) ? bytes[LinkProtocol::automationByteOffset + (size_t) channel] : 0;
}

std::optional<std::uint8_t> ConsoleDataBlock::registerByte (int reg) const noexcept
{
    // The offset is computed in long, so a large reg cannot wrap before it is compared with the
    // block size.
    const auto offset = (long) LinkProtocol::registerImageOffset + reg;

    if (reg < 0 || offset >= (long) bytes.size())
        return std::nullopt;

    return bytes[(size_t) offset];
}

void ConsoleDataBlock::setChannelWord (int channel, std::uint16_t word) noexcept
{
    if (! isChannel (channel))
        return;

    // Writes the high byte first, as channelWord reads it, so a set followed by a read gives back
    // the same word.
    bytes[(size_t) (2 * channel)] = (std::uint8_t) (word >> 8);
    bytes[(size_t) (2 * channel + 1)] = (std::uint8_t) (word & 0xff);
}

void ConsoleDataBlock::setLinkByte (int channel, std::uint8_t value) noexcept
{
    if (isChannel (channel))
        bytes[LinkProtocol::linkByteOffset + (size_t) channel] = value;
}

void ConsoleDataBlock::setAutomationByte (int channel, std::uint8_t value) noexcept
{
    if (isChannel (channel))
        bytes[LinkProtocol::automationByteOffset + (size_t) channel] = value;
}

void ConsoleDataBlock::setRegisterByte (int reg, std::uint8_t value) noexcept
{
    const auto offset = (long) LinkProtocol::registerImageOffset + reg;

    if (reg >= 0 && offset < (long) bytes.size())
        bytes[(size_t) offset] = value;
}

/*
 * Keeps the 512-byte console-data block behind one spin lock, with a writer for each region:
 * channel words, link bytes, automation bytes and registers. Each writer stores its bytes and ORs
 * a change bit into byte 511. takeForSend() copies the block and clears those bits and the
 * selector in the same locked step, so a bit set after the copy survives to the next send.
 * ChannelLinkStates pushes the low byte of each link state into the block.
 */
#include "core/ConsoleDataMessage.h"
#include "common/ConsoleChannelWord.h"

#include <cstring>

uint16_t ConsoleDataMessage::encodeChannelWord (const ChannelWord& w) noexcept
{
    return ConsoleChannelWord::encode (w.position, w.cut, w.mode, w.touched, w.switchOn);
}

ConsoleDataMessage::ChannelWord ConsoleDataMessage::decodeChannelWord (uint16_t word) noexcept
{
    ChannelWord w;
    w.position = ConsoleChannelWord::position (word);
    w.cut = ConsoleChannelWord::cut (word);
    w.mode = ConsoleChannelWord::mode (word);
    w.touched = ConsoleChannelWord::touch (word);
    w.switchOn = ConsoleChannelWord::switchOn (word);
    return w;
}

void ConsoleDataMessage::updateChannelWord (int channel, const ChannelWord& w)
{
    writeChannelWord (channel, encodeChannelWord (w));
}

void ConsoleDataMessage::writeChannelWord (int channel, uint16_t word)
{
    if (! isChannel (channel))
        return;

    const juce::SpinLock::ScopedLockType sl (lock);
    // The word is stored big-endian: channel 3 with word 0x1234 puts 0x12 in byte 6 and 0x34 in
    // byte 7.
    bytes[(size_t) (2 * channel)] = (uint8_t) (word >> 8);
    bytes[(size_t) (2 * channel + 1)] = (uint8_t) (word & 0xff);
    bytes[flagsOffset] |= channelWordChanged;
}

bool ConsoleDataMessage::setChannelAutoFlag (int channel, bool on)
{
    if (! isChannel (channel))
        return false;

    const juce::SpinLock::ScopedLockType sl (lock);
    auto& b = bytes[(size_t) (automationByteOffset + channel)];

    // When the bit already has the wanted value there is no write and no flag; the byte's other
    // seven bits are always kept.
    if (((b & channelFlagBit) != 0) == on)
        return false;

    b = (uint8_t) (on ? (b | channelFlagBit) : (b & ~channelFlagBit));
    bytes[flagsOffset] |= automationByteChanged;
    return true;
}

bool ConsoleDataMessage::updateLinkByte (int channel, uint32_t channelLinkState)
{
    if (! isChannel (channel))
        return false;

    // Only the low byte is stored; a state of 0x102 is stored as 0x02.
    const auto low = (uint8_t) (channelLinkState & 0xff);
    const juce::SpinLock::ScopedLockType sl (lock);
    auto& b = bytes[(size_t) (linkByteOffset + channel)];

    if (b == low)
        return false;

    b = low;
    // A link change raises both the link flag and the register flag (0x02 | 0x08 = 0x0A).
    bytes[flagsOffset] |= (linkByteChanged | registersChanged);
    return true;
}

void ConsoleDataMessage::copyRegistersToConsoleData (const uint8_t* registers)
{
    if (registers == nullptr)
        return;

    const juce::SpinLock::ScopedLockType sl (lock);
    // registers must point at 31 readable bytes; they land in bytes 385..415.
    std::memcpy (bytes.data() + registerSelectorOffset + 1, registers, numRegisters);
    bytes[registerSelectorOffset] = wholeImageSelector;
    bytes[flagsOffset] |= registersChanged;
}

void ConsoleDataMessage::writeRegister (int n, uint8_t value)
{
    if (n < 1 || n > numRegisters)
        return;

    const juce::SpinLock::ScopedLockType sl (lock);
    bytes[(size_t) (registerSelectorOffset + n)] = value;
    // The selector holds only the latest register, so two writes before a send keep both bytes but
    // name just the second.
    bytes[registerSelectorOffset] = (uint8_t) n;
    bytes[flagsOffset] |= registersChanged;
}

void ConsoleDataMessage::setRegisterPing()
{
    const juce::SpinLock::ScopedLockType sl (lock);
    bytes[flagsOffset] |= registersChanged;
}

ConsoleDataMessage::Bytes ConsoleDataMessage::takeForSend()
{
    const juce::SpinLock::ScopedLockType sl (lock);
    const Bytes copy = bytes;
    // Only bits 0..3 of byte 511 are cleared; any higher bits stay as they are.
    bytes[flagsOffset] &= (uint8_t) ~pendingFlagsMask;
    bytes[registerSelectorOffset] = 0;
    return copy;
}

ConsoleDataMessage::Bytes ConsoleDataMessage::snapshot() const
{
    const juce::SpinLock::ScopedLockType sl (lock);
    return bytes;
}

uint8_t ConsoleDataMessage::byteAt (int index) const
{
    // An out-of-range index reads as 0, the same as a stored zero.
    if (index < 0 || index >= size)
        return 0;

    const juce::SpinLock::ScopedLockType sl (lock);
    return bytes[(size_t) index];
}

uint16_t ConsoleDataMessage::channelWord (int channel) const
{
    if (! isChannel (channel))
        return 0;

    const juce::SpinLock::ScopedLockType sl (lock);
    return (uint16_t) ((bytes[(size_t) (2 * channel)] << 8) | bytes[(size_t) (2 * channel + 1)]);
}

//==============================================================================
void ChannelLinkStates::setAllLinked (bool linked, int systemSize, ConsoleDataMessage& consoleData)
{
    const juce::ScopedLock sl (lock);
    // The count is clamped: a systemSize of 120 touches channels 0..95, and 0 or a negative size
    // touches none. Channels at or above the count keep their state.
    const int n = juce::jlimit (0, ConsoleDataMessage::numChannels, systemSize);

    for (int c = 0; c < n; ++c)
    {
        auto& s = states[(size_t) c];
        s = linked ? (s | linkedBit) : (s & ~linkedBit);
        // This runs with this object's lock held, so the lock order is this lock first, then the
        // block's spin lock inside updateLinkByte.
        consoleData.updateLinkByte (c, s);
    }
}

uint32_t ChannelLinkStates::get (int channel) const
{
    if (channel < 0 || channel >= ConsoleDataMessage::numChannels)
        return 0;

    const juce::ScopedLock sl (lock);
    return states[(size_t) channel];
}

#pragma once

#include "core/FirmwareTransfer.h"

#include <array>
#include <cstdint>
#include <vector>

namespace testsupport
{
/** One three-byte MIDI message, as the loopback carries them. */
using MidiTriple = std::array<uint8_t, 3>;

/** A register report as the interface sends it: controllers 99 (register),
    98 (index), 6 (high seven bits) and 38 (low seven bits) on channel 2. */
inline std::vector<MidiTriple> interfaceReport (int reg, int index, int high, int low)
{
    return { { 0xb1, 99, (uint8_t) reg }, { 0xb1, 98, (uint8_t) index }, { 0xb1, 6, (uint8_t) high },
             { 0xb1, 38, (uint8_t) low } };
}

/** The interface announcing itself (register 127). */
inline std::vector<MidiTriple> interfaceAnnounce() { return { { 0xb1, 99, 127 }, { 0xb1, 6, 0 } }; }

/** A report of a 14-bit word, split into its high and low seven bits. */
inline std::vector<MidiTriple> interfaceWordReport (int reg, int index, int word)
{
    return interfaceReport (reg, index, (word >> 7) & 0x7f, word & 0x7f);
}

/** The interface's acknowledgement of a firmware transfer step (register 64,
    the answer on controller 6: anything but 0 lets the transfer go on). */
inline std::vector<MidiTriple> firmwareAcknowledgement() { return interfaceReport ((int) FirmwareTransfer::parameterKind, 0, 1, 0); }

/** One firmware transfer message the interface received (register 64). */
struct FirmwareMessage
{
    int n, high, low;
};

/** Whether the transfer waits for the interface's acknowledgement after this
    message: every message but the data bytes and the last closing one. */
inline bool awaitsAcknowledgement (const FirmwareMessage& m)
{
    return m.n >= (int) FirmwareTransfer::openMessage && m.n <= (int) FirmwareTransfer::secondClose
           && m.n != (int) FirmwareTransfer::dataByte;
}

/** The firmware transfer messages in the raw MIDI the interface received, in order. */
inline std::vector<FirmwareMessage> firmwareMessages (const std::vector<uint8_t>& bytes)
{
    std::vector<FirmwareMessage> found;
    for (size_t i = 0; i + 12 <= bytes.size(); ++i)
        if (bytes[i] == 0xb1 && bytes[i + 1] == 99 && bytes[i + 2] == FirmwareTransfer::parameterKind && bytes[i + 3] == 0xb1 && bytes[i + 4] == 98
            && bytes[i + 6] == 0xb1 && bytes[i + 7] == 6 && bytes[i + 9] == 0xb1 && bytes[i + 10] == 38)
        {
            found.push_back ({ bytes[i + 5], bytes[i + 8], bytes[i + 11] });
            i += 11;
        }
    return found;
}

inline int countFirmwareMessages (const std::vector<FirmwareMessage>& messages, int n)
{
    int count = 0;
    for (auto& m : messages)
        count += m.n == n ? 1 : 0;
    return count;
}
} // namespace testsupport

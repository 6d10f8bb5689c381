/*
 * Packs OSC integer triples into a zeroed 512-byte block. Each accepted record writes two
 * little-endian 16-bit words and sets one bit in its bank's dirty mask.
 */
#include "core/OscFaderData.h"

namespace OscFaderData
{
namespace
{
int intOrZero (const juce::OSCArgument& a)
{
    return a.isInt32() ? a.getInt32() : 0;
}

void putLittleEndian16 (juce::uint8* p, int value)
{
    p[0] = (juce::uint8) (value & 0xff);
    p[1] = (juce::uint8) ((value >> 8) & 0xff);
}
} // namespace

juce::MemoryBlock pack (const juce::OSCMessage& message)
{
    juce::MemoryBlock block ((size_t) blockSize, true);
    auto* bytes = static_cast<juce::uint8*> (block.getData());

    // The loop runs only while a whole triple remains; with 7 arguments it reads triples at 0 and
    // 3 and ignores the last argument.
    for (int k = 0; k + 2 < message.size(); k += 3)
    {
        if (! message[k].isInt32())
            continue;
        const int record = message[k].getInt32();
        if (record < 0 || record >= channels)
            continue;

        const int a = intOrZero (message[k + 1]) & 0xffff;
        const int b = intOrZero (message[k + 2]) & 0xffff;
        // Record r occupies bytes 4r to 4r+3: word A first, then word B.
        putLittleEndian16 (bytes + 4 * record, a);
        putLittleEndian16 (bytes + 4 * record + 2, b);

        // Each bit covers 8 records within a bank of 64; for example record 20 sets bit 2 at
        // offset 510, and record 70 sets bit 0 at offset 511.
        const int bit = (record % 64) >> 3;
        bytes[record < 64 ? lowBankMaskOffset : highBankMaskOffset] |= (juce::uint8) (1 << bit);
    }
    return block;
}
} // namespace OscFaderData

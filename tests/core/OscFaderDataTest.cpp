/*
 * Checks OscFaderData::pack. It turns an OSC message at OscFaderData::address, holding (channel,
 * word A, word B) triplets, into a 512-byte block. Each channel gets a 4-byte record of two
 * little-endian words at offset 4 * channel. Bytes 510 and 511 hold one bank bit per group of
 * eight channels. Bad channels and trailing leftover arguments write nothing.
 */
#include <gtest/gtest.h>
#include "core/OscFaderData.h"

namespace
{
// Reads a little-endian 16-bit word at offset.
int word (const juce::MemoryBlock& b, int offset)
{
    return (int) (juce::uint8) b[(size_t) offset] | ((int) (juce::uint8) b[(size_t) offset + 1] << 8);
}

juce::OSCMessage message (std::initializer_list<juce::OSCArgument> args)
{
    juce::OSCMessage m (OscFaderData::address);
    for (auto& a : args)
        m.addArgument (a);
    return m;
}
} // namespace

TEST (OscFaderData, Packing)
{
    auto one = OscFaderData::pack (message ({ 3, 512, 7 }));
    EXPECT_EQ (one.getSize(), 512u);
    EXPECT_EQ (word (one, 12), 512);
    EXPECT_EQ (word (one, 14), 7);
    EXPECT_EQ ((int) (juce::uint8) one[510], 1);

    // Channel 70 lands at offset 280 and is in bank 8, which is bit 0 of byte 511. Channel 71's
    // word B is at 286.
    auto high = OscFaderData::pack (message ({ 70, 1, 2, 71, 3, 4 }));
    EXPECT_EQ (word (high, 280), 1);
    EXPECT_EQ (word (high, 286), 4);
    EXPECT_EQ ((int) (juce::uint8) high[511], 1);
    EXPECT_EQ ((int) (juce::uint8) high[510], 0);

    // A later triplet for the same channel overwrites the earlier one.
    auto later = OscFaderData::pack (message ({ 5, 100, 200, 5, 300, 400 }));
    EXPECT_EQ (word (later, 20), 300);
    EXPECT_EQ (word (later, 22), 400);

    // A float word is written as 0, but the triplet still consumes its three arguments, so 9 lands
    // as word B.
    auto notInt = OscFaderData::pack (message ({ 2, 1.5f, 9 }));
    EXPECT_EQ (word (notInt, 8), 0);
    EXPECT_EQ (word (notInt, 10), 9);

    // Channel 17 is in bank 2, bit 2 of byte 510. Channel 95 is in bank 11, bit 3 of byte 511.
    auto bank = OscFaderData::pack (message ({ 17, 1, 1, 95, 1, 1 }));
    EXPECT_EQ ((int) (juce::uint8) bank[510], 1 << 2);
    EXPECT_EQ ((int) (juce::uint8) bank[511], 1 << 3);
}

TEST (OscFaderData, ChannelsOutside0To95AndLeftoversWriteNothing)
{
    juce::MemoryBlock zeros (512, true);

    // 127 would put its word B over the bank masks; 260 is not channel 4;
    // a float channel is no channel at all.
    for (auto channel : { juce::OSCArgument (96), juce::OSCArgument (127), juce::OSCArgument (200),
                          juce::OSCArgument (256 + 4), juce::OSCArgument (-1), juce::OSCArgument (2.0f) })
        EXPECT_EQ (OscFaderData::pack (message ({ channel, 0xffff, 0xffff, 1 })), zeros);

    // The bad channel-127 triplet is skipped, and the channel-4 triplet after it is still written
    // at offset 16, with only bank 0 marked.
    auto mixed = OscFaderData::pack (message ({ 127, 0xffff, 0xffff, 4, 9, 9 }));
    EXPECT_EQ (word (mixed, 16), 9);
    EXPECT_EQ ((int) (juce::uint8) mixed[510], 1);
    EXPECT_EQ ((int) (juce::uint8) mixed[511], 0);
}

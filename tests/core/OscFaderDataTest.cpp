#include <gtest/gtest.h>
#include "core/OscFaderData.h"

namespace
{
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

    auto high = OscFaderData::pack (message ({ 70, 1, 2, 71, 3, 4 }));
    EXPECT_EQ (word (high, 280), 1);
    EXPECT_EQ (word (high, 286), 4);
    EXPECT_EQ ((int) (juce::uint8) high[511], 1);
    EXPECT_EQ ((int) (juce::uint8) high[510], 0);

    auto later = OscFaderData::pack (message ({ 5, 100, 200, 5, 300, 400 }));
    EXPECT_EQ (word (later, 20), 300);
    EXPECT_EQ (word (later, 22), 400);

    auto notInt = OscFaderData::pack (message ({ 2, 1.5f, 9 }));
    EXPECT_EQ (word (notInt, 8), 0);
    EXPECT_EQ (word (notInt, 10), 9);

    auto bank = OscFaderData::pack (message ({ 17, 1, 1, 120, 1, 1 }));
    EXPECT_EQ ((int) (juce::uint8) bank[510], 1 << 2);
    EXPECT_EQ ((int) (juce::uint8) bank[511], 1 << 7);
}

TEST (OscFaderData, OutOfRangeRecordsAndLeftoversWriteNothing)
{
    auto outOfRange = OscFaderData::pack (message ({ 200, 5, 5, 1 }));
    juce::MemoryBlock zeros (512, true);
    EXPECT_EQ (outOfRange, zeros);

    auto wrapped = OscFaderData::pack (message ({ 256 + 4, 9, 9 })); // low 8 bits name record 4
    EXPECT_EQ (word (wrapped, 16), 9);
}

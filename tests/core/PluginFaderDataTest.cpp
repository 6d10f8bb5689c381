/*
 * Checks PluginFaderData. It reads 512-byte plug-in messages made of 96 records of two
 * little-endian words at offset 4 * channel, with bank bits in bytes 510 and 511. It stores the
 * records and, when the conditions allow, queues fader targets into a circularBuffer. targetFor
 * computes a channel's target from its automation mode and its two words. Records identical to the
 * stored ones are skipped. forgetPluginWords clears the stored state after a link reset.
 */
#include <gtest/gtest.h>
#include "core/PluginFaderData.h"

#include <array>

namespace
{
using Message = std::array<uint8_t, 512>;

void setRecord (Message& m, int c, uint16_t a, uint16_t b)
{
    m[(size_t) (4 * c)] = (uint8_t) (a & 0xff);
    m[(size_t) (4 * c + 1)] = (uint8_t) (a >> 8);
    m[(size_t) (4 * c + 2)] = (uint8_t) (b & 0xff);
    m[(size_t) (4 * c + 3)] = (uint8_t) (b >> 8);
}

// Automation starts on, and every channel's mode comes from modes, which are all 0 at first.
struct Fixture
{
    Fixture()
    {
        conditions.automationOn = true;
        conditions.channelMode = [this] (int c) { return modes[(size_t) c]; };
    }

    // Drains the queue, so each check sees only the entries from the latest apply().
    std::vector<MidiOutEntry> queued()
    {
        std::vector<MidiOutEntry> out;
        MidiOutEntry e;
        while (queue->pop (e))
            out.push_back (e);
        return out;
    }

    std::unique_ptr<circularBuffer> queue = std::make_unique<circularBuffer> (true);
    PluginFaderData data;
    PluginFaderData::Conditions conditions;
    std::array<int, 96> modes {};
    Message m {};
};
} // namespace

TEST (PluginFaderData, TargetByAutomationMode)
{
    // In these cases, modes 0 to 3 return word A's low 10 bits. Modes 5 to 7 compute a + t - 100,
    // clamped to 0..950, with both fields masked to 10 bits first. For example, 1000 + 200 - 100 =
    // 1100 becomes 950, and 0x7ff with 0x464 gives 1023 + 100 - 100 = 1023, which becomes 950.
    // Modes 4 and 8 and negative modes have no target.
    struct Case { int mode, a, t; std::optional<int> target; };
    const Case cases[] = {
        { 0, 512, 0, 512 }, { 1, 1023, 500, 1023 }, { 3, 0, 0, 0 },
        { 5, 700, 100, 700 },        // neutral trim
        { 5, 1000, 200, 950 },       // above the upper bound
        { 6, 50, 20, 0 },            // below the lower bound
        { 7, 950, 100, 950 },        // s = 1050 exactly: s - 100
        { 7, 0, 100, 0 },            // s = 100 exactly
        { 5, 1000, 51, 950 },        // s = 1051
        { 5, 99, 0, 0 },             // s = 99
        { 5, 0x7ff, 0x464, 950 },    // fields masked to 10 bits: 1023 + 100
        { 4, 500, 100, std::nullopt },
        { 8, 500, 100, std::nullopt },
        { -1, 500, 100, std::nullopt },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "mode " << c.mode << " a " << c.a << " t " << c.t);
        EXPECT_EQ (PluginFaderData::targetFor (c.mode, c.a, c.t), c.target);
    }
}

TEST (PluginFaderData, OnlyBanksInTheMaskAreAppliedAndZeroMasksChangeNothing)
{
    Fixture f;
    for (int c = 0; c < 96; ++c)
        setRecord (f.m, c, (uint16_t) (c + 1), 100);

    // Every bank bit is still zero, so no record is applied.
    EXPECT_EQ (f.data.apply (f.m.data(), f.conditions, *f.queue).recordsApplied, 0);
    EXPECT_TRUE (f.queued().empty());

    // Bit 7 of byte 510 selects channels 56 to 63. Channel 56's word A is 57, because each record
    // holds c + 1.
    f.m[510] = 0x80;   // bank 7
    const auto result = f.data.apply (f.m.data(), f.conditions, *f.queue);
    EXPECT_EQ (result.recordsApplied, 8);
    const auto entries = f.queued();
    ASSERT_EQ (entries.size(), 8u);
    EXPECT_EQ (entries.front().f0, 56u);
    EXPECT_EQ (entries.back().f0, 63u);
    EXPECT_EQ (f.data.getWordA (55), 0);
    EXPECT_EQ (f.data.getWordA (56), 57);

    // Bank 11 is bit 3 of byte 511; bits 4..7 name no bank.
    f.m[510] = 0;
    // 0xf8 sets bits 3 to 7 of byte 511. Only bit 3 counts, selecting bank 11 (channels 88 to 95).
    f.m[511] = 0xf8;
    EXPECT_EQ (f.data.apply (f.m.data(), f.conditions, *f.queue).recordsApplied, 8);
    EXPECT_EQ (f.queued().front().f0, 88u);
}

TEST (PluginFaderData, IdenticalRecordsAreSkippedAndTargetsCarryCutAndKind)
{
    Fixture f;
    f.m[510] = 0x01;
    // Position 700 with bits 10 to 12 set. The queued entry has f1 = 700, f2 = 1 and f3 = 3, and
    // the channel reads as cut.
    setRecord (f.m, 2, (uint16_t) (700 | 0x400 | 0x800 | 0x1000), 100);
    f.data.apply (f.m.data(), f.conditions, *f.queue);
    auto entries = f.queued();
    ASSERT_EQ (entries.size(), 1u);
    EXPECT_EQ (entries[0].f0, 2u);
    EXPECT_EQ (entries[0].f1, 700u);
    EXPECT_EQ (entries[0].f2, 1u);
    EXPECT_EQ (entries[0].f3, 3u);
    EXPECT_TRUE (f.data.getCut (2));
    EXPECT_EQ (f.data.getTarget (2), 700);
    // takeLevelChanged reports the marker once and then clears it.
    EXPECT_TRUE (f.data.takeLevelChanged (2));
    EXPECT_FALSE (f.data.takeLevelChanged (2));

    // Same record again: skipped even with its bank bit set.
    EXPECT_EQ (f.data.apply (f.m.data(), f.conditions, *f.queue).recordsApplied, 0);
    EXPECT_TRUE (f.queued().empty());

    // Only word B differs: applied, trimmed in mode 5.
    f.modes[2] = 5;
    setRecord (f.m, 2, (uint16_t) (700 | 0x400 | 0x800 | 0x1000), 150);
    f.data.apply (f.m.data(), f.conditions, *f.queue);
    entries = f.queued();
    ASSERT_EQ (entries.size(), 1u);
    // Mode 5: 700 + 150 - 100 = 750.
    EXPECT_EQ (entries[0].f1, 750u);

    // Mode 4: no target, only the level marker.
    f.modes[2] = 4;
    setRecord (f.m, 2, 300, 150);
    f.data.apply (f.m.data(), f.conditions, *f.queue);
    EXPECT_TRUE (f.queued().empty());
    EXPECT_TRUE (f.data.takeLevelChanged (2));
    // Word A of 300 has no bits above the position, so cut is now clear.
    EXPECT_FALSE (f.data.getCut (2));
}

TEST (PluginFaderData, WithoutMixOnRecordsAreStoredButDriveNothing)
{
    Fixture f;
    f.m[510] = 0x01;
    setRecord (f.m, 0, 400, 100);

    struct Case { bool automationOn, recallIdle, testPattern; };
    // Each case blocks driving in a different way: automation off, recall not idle, or the test
    // pattern running.
    const Case blocked[] = { { false, true, false }, { true, false, false }, { true, true, true } };

    for (auto& c : blocked)
    {
        f.conditions.automationOn = c.automationOn;
        f.conditions.recallIdle = c.recallIdle;
        f.conditions.testPatternRunning = c.testPattern;
        // Word A is bumped each round so the record differs from the stored one and is not skipped
        // as identical.
        setRecord (f.m, 0, (uint16_t) (f.data.getWordA (0) + 1), 100);
        EXPECT_EQ (f.data.apply (f.m.data(), f.conditions, *f.queue).recordsApplied, 1);
        EXPECT_TRUE (f.queued().empty());
        EXPECT_FALSE (f.data.takeLevelChanged (0));
    }

    // The stored record keeps a later identical one skipped once mix is on.
    f.conditions = {};
    f.conditions.automationOn = true;
    // The blocked rounds still stored the record, so the identical record is skipped once nothing
    // blocks any more.
    EXPECT_EQ (f.data.apply (f.m.data(), f.conditions, *f.queue).recordsApplied, 0);
}

TEST (PluginFaderData, AFullQueueDropsTheTargetButStillMarksTheLevel)
{
    Fixture f;
    // Pushes until the queue refuses, so the next target cannot be queued.
    while (f.queue->push (0, 0, 0, 0)) {}
    f.m[510] = 0x01;
    setRecord (f.m, 1, 10, 100);
    const auto result = f.data.apply (f.m.data(), f.conditions, *f.queue);
    EXPECT_EQ (result.targetsDropped, 1);
    EXPECT_TRUE (f.data.takeLevelChanged (1));

    // forgetPluginWords also clears the cut state.
    f.data.forgetPluginWords();
    EXPECT_FALSE (f.data.getCut (1));
}

TEST (PluginFaderData, AfterTheLinkResetANewPlugInsZeroRecordsMoveNoFader)
{
    // The old plug-in set channel 1 to position 600 in bank 0.
    Fixture f;
    f.m[510] = 0x01;
    setRecord (f.m, 1, 0x0800 | 600, 0);
    ASSERT_EQ (f.data.apply (f.m.data(), f.conditions, *f.queue).targetsQueued, 1);
    f.queued();

    // The link resets; a new plug-in sends only channel 0 of the same bank,
    // its other records still zero.
    f.data.forgetPluginWords();
    EXPECT_EQ (f.data.getWordA (1), 0);
    EXPECT_EQ (f.data.getTarget (1), 0);
    EXPECT_FALSE (f.data.takeLevelChanged (1));

    Message fresh {};
    fresh[510] = 0x01;
    setRecord (fresh, 0, 0x0800 | 300, 0);
    // After the reset, channel 1's zero record matches the cleared stored words, so it is skipped.
    // Only channel 0 differs from what is stored and gets applied.
    const auto result = f.data.apply (fresh.data(), f.conditions, *f.queue);
    EXPECT_EQ (result.recordsApplied, 1);
    const auto targets = f.queued();
    ASSERT_EQ (targets.size(), 1u);
    EXPECT_EQ (targets[0].f0, 0u);   // channel 0 only: channel 1 is not driven to the top
}

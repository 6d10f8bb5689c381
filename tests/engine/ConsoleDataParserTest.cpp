/*
 * Tests the parser that turns one console data block into a ConsoleDataChanges report while
 * updating a ConsoleMirror. Channel words become position, cut, touch, switch and mode changes
 * with queue flags; link bytes and automation bytes update map, link and cut-write state; a
 * register section becomes register writes chosen by its selector. The Parser helper keeps one
 * mirror across calls, so each test sends blocks in order and checks the effect relative to the
 * previous block. The block's change flags decide which sections are read, unless the wholeBlock
 * option is set.
 */
#include <gtest/gtest.h>
#include "engine/ConsoleDataParser.h"

namespace
{
using Changes = ConsoleDataChanges;

// Mode numbers as placed in ChannelWord's mode field; OFF is written as a plain 0 in the cases
// below.
constexpr std::uint8_t modeWrite = 1, modeTouch = 2, modeRead = 3, modeTrimWrite = 5;

// Packs the fields into a 16-bit channel word through ChannelWord::encode; cut, touch and switch
// default to zero.
std::uint16_t word (int position, int mode, int cut = 0, int touch = 0, int sw = 0)
{
    return ChannelWord { (std::uint16_t) position, (std::uint8_t) cut, (std::uint8_t) mode,
                         (std::uint8_t) touch, (std::uint8_t) sw }.encode();
}

struct Parser
{
    ConsoleMirror mirror;
    // Each Parser starts from a fresh mirror and these options; tests change single option fields
    // between parses.
    ParseOptions options { 8, true, false, false };

    Changes parse (const ConsoleDataBlock& b) { return ConsoleDataParser::parse (b, mirror, options); }

    // Every channel first gets its last seen word from the mirror, so only the channels in list
    // differ from what the parser already knows; only the channel-word section is then flagged as
    // changed.
    Changes words (std::initializer_list<std::pair<int, std::uint16_t>> list)
    {
        ConsoleDataBlock b;
        for (int c = 0; c < 96; ++c)
            b.setChannelWord (c, mirror.lastChannelWord[(size_t) c]);
        for (auto [c, w] : list)
            b.setChannelWord (c, w);
        b.setChangeFlags (LinkProtocol::flagChannelWords);
        return parse (b);
    }

    // All bytes not named in values stay zero, and only the register section is flagged.
    Changes registers (int selector, std::initializer_list<std::pair<int, std::uint8_t>> values = {})
    {
        ConsoleDataBlock b;
        b.setRegisterSelector ((std::uint8_t) selector);
        for (auto [r, v] : values)
            b.setRegisterByte (r, v);
        b.setChangeFlags (LinkProtocol::flagRegisters);
        return parse (b);
    }
};

// Reads only the first numRegisterWrites entries of the report's fixed array.
std::vector<std::pair<int, int>> writes (const Changes& c)
{
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < c.numRegisterWrites; ++i)
        out.emplace_back (c.registerWrites[(size_t) i].reg, c.registerWrites[(size_t) i].value);
    return out;
}
} // namespace

TEST (ConsoleDataParser, QueueFlagsFollowTheWordTable)
{
    // Each case starts from a channel at 500 in the given mode and sends one word.
    struct Case { const char* what; std::uint16_t before; std::uint16_t after; bool playing; std::uint8_t queue; std::uint8_t fields; };
    // The expected queue values add up per change, e.g. move, cut and touch in WRITE give 1 + 2 +
    // 4 = 7, while any mode change gives 11 whatever else moved; a move in READ or TOUCH queues
    // nothing.
    const Case cases[] = {
        { "move in READ",          word (500, modeRead), word (600, modeRead), false, 0, Changes::positionChanged },
        { "move in TOUCH",         word (500, modeTouch), word (600, modeTouch), false, 0, Changes::positionChanged },
        { "move in WRITE",         word (500, modeWrite), word (600, modeWrite), false, 1, Changes::positionChanged },
        { "move in OFF",           word (500, 0), word (600, 0), false, 1, Changes::positionChanged },
        { "move in TRIM WRITE",    word (500, modeTrimWrite), word (600, modeTrimWrite), false, 1, Changes::positionChanged },
        { "cut in READ",           word (500, modeRead), word (500, modeRead, 1), false, 2, Changes::cutChanged },
        { "touch on",              word (500, modeRead), word (500, modeRead, 0, 1), false, 4, Changes::touchChanged },
        { "touch off",             word (500, modeRead, 0, 1), word (500, modeRead), false, 4, Changes::touchChanged },
        { "switch while stopped",  word (500, modeRead), word (500, modeRead, 0, 0, 1), false, 0, Changes::switchChanged },
        { "switch while playing",  word (500, modeRead), word (500, modeRead, 0, 0, 1), true, 16, Changes::switchChanged },
        { "mode READ to WRITE",    word (500, modeRead), word (500, modeWrite), false, 11, Changes::modeChanged },
        { "move and mode to READ", word (500, modeWrite), word (600, modeRead), false, 11, Changes::positionChanged | Changes::modeChanged },
        { "move, cut, touch",      word (500, modeWrite), word (600, modeWrite, 1, 1), false, 7, Changes::positionChanged | Changes::cutChanged | Changes::touchChanged },
    };

    for (const auto& c : cases)
    {
        Parser p;
        // The first call seeds the mirror with the before word; isPlaying is set only afterwards,
        // so it affects just the second word.
        p.words ({ { 2, c.before } });
        p.options.isPlaying = c.playing;
        const auto ch = p.words ({ { 2, c.after } }).channels[2];
        EXPECT_EQ (ch.queueFlags, c.queue) << c.what;
        EXPECT_EQ (ch.fields, c.fields) << c.what;
    }
}

TEST (ConsoleDataParser, WordUpdatesTheMirrorAndRepeatsAreSkipped)
{
    Parser p;
    // Position 512 in READ with cut and touch set, switch clear.
    auto first = p.words ({ { 3, word (512, modeRead, 1, 1, 0) } });

    EXPECT_EQ (p.mirror.consolePosition[3], 512);
    EXPECT_EQ (p.mirror.consoleCut[3], 1);
    EXPECT_EQ (p.mirror.consoleTouch[3], 1);
    EXPECT_EQ (p.mirror.pluginAutoMode[3], modeRead);
    EXPECT_NE (first.channels[3].fields, 0);
    EXPECT_EQ (first.channels[4].fields, 0);   // unchanged neighbour

    // The same word again: nothing at all happens.
    const auto again = p.words ({ { 3, word (512, modeRead, 1, 1, 0) } });
    EXPECT_EQ (again.channels[3].fields, 0);
    EXPECT_EQ (again.channels[3].queueFlags, 0);
}

TEST (ConsoleDataParser, EnteringTrimWriteAsksForTheTrimBases)
{
    Parser p;
    p.words ({ { 3, word (300, modeRead) } });
    // Entering TRIM WRITE from READ gives the mode-change value 11 and flags the entry; a later
    // move within TRIM WRITE does not flag it again.
    const auto c = p.words ({ { 3, word (300, modeTrimWrite) } }).channels[3];

    EXPECT_EQ (c.queueFlags, 11);
    EXPECT_TRUE (c.enteredTrimWrite);

    const auto stay = p.words ({ { 3, word (310, modeTrimWrite) } }).channels[3];
    EXPECT_FALSE (stay.enteredTrimWrite);
}

TEST (ConsoleDataParser, ChannelsAtOrAboveTheSystemSizeAreNotRead)
{
    Parser p;
    p.options.systemSize = 8;
    // Channel 8 equals the system size, so its word is skipped and its mirror position keeps the
    // 1000 an untouched mirror slot holds in these tests.
    const auto c = p.words ({ { 7, word (10, modeWrite) }, { 8, word (10, modeWrite) } });

    EXPECT_NE (c.channels[7].fields, 0);
    EXPECT_EQ (c.channels[8].fields, 0);
    EXPECT_EQ (p.mirror.consolePosition[8], 1000);

    p.options.systemSize = 500;   // bounded to the 96 channel slots
    // The size is bounded at 96, so channel 95 is still read; a move in OFF gives queue value 1,
    // as in the word table.
    const auto all = p.words ({ { 95, word (1, 0) } });
    EXPECT_EQ (all.channels[95].queueFlags, 1);
}

TEST (ConsoleDataParser, WordsAreIgnoredBeforeTheFirstRunningPass)
{
    Parser p;
    p.options.wordsEnabled = false;
    // With words disabled, neither the position nor the last channel word is recorded, so the same
    // word still counts as new once words are enabled.
    const auto c = p.words ({ { 0, word (10, modeWrite) } });

    EXPECT_EQ (c.channels[0].fields, 0);
    EXPECT_EQ (p.mirror.consolePosition[0], 1000);
    EXPECT_EQ (p.mirror.lastChannelWord[0], 0);
}

TEST (ConsoleDataParser, MapBytesAreCopiedWholeFirstThenComparedByBitZero)
{
    Parser p;
    ConsoleDataBlock b;
    b.setLinkByte (1, 0x03);
    b.setLinkByte (9, 0x01);   // beyond the system size
    b.setChangeFlags (LinkProtocol::flagLinkBytes);

    // While words are disabled the link byte is stored as sent (0x03) and no map change is
    // reported; byte 9 lies beyond the system size and stays 0.
    p.options.wordsEnabled = false;
    auto c = p.parse (b);
    EXPECT_EQ (p.mirror.mapFlags[1], 0x03);
    EXPECT_EQ (p.mirror.mapFlags[9], 0);
    EXPECT_FALSE (c.mapChanged);

    p.options.wordsEnabled = true;
    c = p.parse (b);
    // The stored 0x03 differs from the reduced 0x01, which is why this parse reports a change
    // although the block is the same.
    EXPECT_EQ (p.mirror.mapFlags[1], 0x01);   // reduced to bit 0, and that counts as a change
    EXPECT_TRUE (c.mapChanged);

    c = p.parse (b);
    EXPECT_FALSE (c.mapChanged);

    b.setLinkByte (1, 0x02);   // Corvala's own bit only
    c = p.parse (b);
    // 0x02 has bit 0 clear, so the map flag becomes 0, a change from 1.
    EXPECT_EQ (p.mirror.mapFlags[1], 0);
    EXPECT_TRUE (c.mapChanged);
}

TEST (ConsoleDataParser, AutomationBytesSetLinkAndCutWriteAndRunTheManagers)
{
    Parser p;
    p.mirror.linkFlag[4] = 1;   // set by the editor
    ConsoleDataBlock b;
    // Byte value 0x02 on channel 2 sets its cut-write enable and leaves its link flag clear.
    b.setAutomationByte (2, 0x02);
    b.setChangeFlags (LinkProtocol::flagAutomationBytes);

    const auto c = p.parse (b);
    EXPECT_TRUE (c.automationBlock);
    EXPECT_EQ (p.mirror.cutWriteEnable[2], 1);
    EXPECT_EQ (p.mirror.linkFlag[2], 0);
    EXPECT_EQ (c.channels[2].fields, Changes::cutWriteEnableChanged);
    // A new automation block clears the link the editor had set.
    EXPECT_EQ (p.mirror.linkFlag[4], 0);
    EXPECT_EQ (c.channels[4].fields, Changes::linkFlagChanged);
}

TEST (ConsoleDataParser, LinkedPairNeedsBothChannelsBelowTheSystemSize)
{
    ConsoleMirror m;
    m.linkFlag[6] = 1;
    m.linkFlag[94] = 1;
    m.linkFlag[3] = 1;

    // An even channel leads a pair with the next odd one, and both must lie below the size, which
    // is bounded at 96: with size 8 the pair 6 and 7 qualifies, with size 7 channel 7 falls
    // outside.
    EXPECT_TRUE (m.isLinkedPair (6, 8));
    EXPECT_FALSE (m.isLinkedPair (6, 7));     // partner 7 outside the system
    EXPECT_TRUE (m.isLinkedPair (94, 96));
    EXPECT_TRUE (m.isLinkedPair (94, 200));   // a size beyond the slots is bounded
    EXPECT_FALSE (m.isLinkedPair (3, 8));     // odd channels lead no pair
    EXPECT_FALSE (m.isLinkedPair (96, 96));
    EXPECT_FALSE (m.isLinkedPair (-2, 96));
}

TEST (ConsoleDataParser, RegisterSelectorsPickWhatIsApplied)
{
    Parser p;

    // 31: the whole image, in order, whatever was stored.
    auto c = p.registers (31, { { 10, 0x91 }, { 14, 0x05 } });
    auto w = writes (c);
    ASSERT_EQ (w.size(), 31u);
    // Registers 1..31 appear as w[0]..w[30], so w[9] is register 10 and w[13] register 14.
    EXPECT_EQ (w[0], std::make_pair (1, 0));
    EXPECT_EQ (w[9], std::make_pair (10, 0x91));
    EXPECT_EQ (w[13], std::make_pair (14, 0x05));
    EXPECT_TRUE (c.helloNeeded);
    // Stored values are the bytes read as signed 8-bit, so 0x91 is kept as -111.
    EXPECT_EQ (p.mirror.registerValues[10], (int) (std::int8_t) 0x91);

    c = p.registers (31, { { 10, 0x91 }, { 14, 0x05 } });
    EXPECT_EQ (writes (c).size(), 31u);   // applied again although equal

    // 1..30 and 32: only registers that differ from the stored ones.
    for (int selector : { 1, 10, 30, 32 })
    {
        Parser q;
        // After seeding with the whole image, register 14 equals the stored 0x05 and is skipped,
        // while 10 and 20 differ, giving exactly two writes in register order.
        q.registers (31, { { 10, 0x91 }, { 14, 0x05 } });
        c = q.registers (selector, { { 10, 0x30 }, { 14, 0x05 }, { 20, 7 } });
        w = writes (c);
        ASSERT_EQ (w.size(), 2u) << selector;
        EXPECT_EQ (w[0], std::make_pair (10, 0x30));
        EXPECT_EQ (w[1], std::make_pair (20, 7));
        EXPECT_TRUE (c.helloNeeded);
    }

    // 0: nothing applied, the hello still owed.
    c = p.registers (0, { { 10, 0x00 } });
    EXPECT_TRUE (writes (c).empty());
    EXPECT_TRUE (c.helloNeeded);

    // 33 and above: the one register named, not stored.
    c = p.registers (96, { { 96, 3 } });
    ASSERT_EQ (writes (c).size(), 1u);
    EXPECT_EQ (writes (c)[0], std::make_pair (96, 3));
    EXPECT_EQ (p.mirror.registerValues[96], 0);

    // A selector whose value would lie past the block: ignored, hello still sent.
    for (int selector : { 128, 200, 255 })
    {
        c = p.registers (selector);
        EXPECT_TRUE (writes (c).empty()) << selector;
        EXPECT_TRUE (c.helloNeeded) << selector;
    }
}

TEST (ConsoleDataParser, RegistersOfABlockWithoutTheRegisterFlagAreNotLookedAt)
{
    Parser p;
    ConsoleDataBlock b;
    b.setRegisterSelector (31);
    b.setRegisterByte (10, 0x91);
    // Only the channel-word section is flagged, so the register selector and bytes are never read:
    // no writes, no hello, nothing stored.
    b.setChangeFlags (LinkProtocol::flagChannelWords);

    const auto c = p.parse (b);
    EXPECT_EQ (c.numRegisterWrites, 0);
    EXPECT_FALSE (c.helloNeeded);
    EXPECT_EQ (p.mirror.registerValues[10], 0);
}

TEST (ConsoleDataParser, ForgettingMixOnMakesTheNextChangedReportApplyAgain)
{
    Parser p;
    p.registers (31, { { 10, 0x91 } });
    // forgetMixOn clears bit 0 of the stored register 10, so the next changed-only report sees
    // 0x91 as different and writes it again.
    p.mirror.forgetMixOn();
    EXPECT_EQ (p.mirror.registerValues[10] & 1, 0);

    const auto w = writes (p.registers (10, { { 10, 0x91 } }));
    ASSERT_EQ (w.size(), 1u);
    EXPECT_EQ (w[0], std::make_pair (10, 0x91));
}

// The first block of a running link must teach the plug-in the whole console,
// even when its change flags are clear and its words were seen before.
TEST (ConsoleDataParser, WholeBlockAppliesEverySectionWhateverTheFlags)
{
    Parser p;
    ConsoleDataBlock b;
    b.setChannelWord (0, word (1000, 0));
    b.setChannelWord (1, word (200, modeRead, 1));
    b.setLinkByte (1, 1);
    b.setAutomationByte (1, 2);
    b.setRegisterSelector (0);
    b.setRegisterByte (10, 0x91);
    // Storing channel 1's word as last seen would make a flag-driven parse skip it; the
    // whole-block option applies it anyway.
    p.mirror.lastChannelWord[1] = b.channelWord (1);   // seen, but never applied
    b.setChangeFlags (0);

    p.options.wholeBlock = true;
    const auto c = p.parse (b);

    EXPECT_EQ (p.mirror.pluginAutoMode[1], modeRead);
    EXPECT_EQ (p.mirror.consolePosition[1], 200);
    EXPECT_EQ (p.mirror.consoleCut[1], 1);
    // Channel 1 moves into READ from the untouched state, which counts as a mode change and gives
    // 11.
    EXPECT_EQ (c.channels[1].queueFlags, 11);
    EXPECT_EQ (p.mirror.mapFlags[1], 1);
    EXPECT_EQ (p.mirror.cutWriteEnable[1], 1);
    EXPECT_TRUE (c.automationBlock);
    EXPECT_EQ (writes (c).size(), 31u);
    EXPECT_EQ (writes (c)[9], std::make_pair (10, 0x91));
    EXPECT_TRUE (c.helloNeeded);

    // Channels that already match the mirror produce no queue entry.
    EXPECT_EQ (c.channels[0].queueFlags, 0);
}

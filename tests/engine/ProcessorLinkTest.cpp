/*
 * Drives the processor's link to its peer end to end and checks what lands in the channel-state
 * tree, the processor's atomics and the bytes sent back. Most tests use a LinkedProcessor, whose
 * fake pipes record every message sent and whose runPass, step and deliver advance the
 * high-resolution tick and the message thread. A few use a TestHost on real pipes, with or without
 * a FakeCorvala at the other end, ticked by hand or by real timers. Each test brings the link up
 * with linkUp or by ticking to state 3 before delivering blocks, because blocks seen before
 * running are not applied.
 */
#include <gtest/gtest.h>

#include "engine/CorvalaPipes.h"
#include "support/ChildApp.h"
#include "engine/support/FakeCorvala.h"
#include "engine/support/LinkedProcessor.h"

// The processor's link wired end to end: the high-resolution tick's cycle,
// the hand-over to the message thread, parsing into the channel-state tree,
// registers, the drop, the read-back and the shutdown.
using testsupport::LinkedProcessor;
using testsupport::wordsBlock;
using testsupport::word;
namespace T = ChannelStateTree;

namespace
{
// Channel n is child n of stateTree, so the property is read straight off that child and converted
// to int.
int treeInt (PluginProcessor& p, const juce::Identifier& property, int channel)
{
    return (int) p.stateTree.getChild (channel)[property];
}

// Counts sent control-register images with the hello's shape: 512 bytes, byte 0 zero and byte 127
// one, the same bytes FakeCorvalaReceivesTheHelloOnTheWire checks on the wire.
int hellos (const std::vector<std::vector<std::uint8_t>>& sent)
{
    int n = 0;
    for (const auto& m : sent)
        n += (m.size() == 512 && m[0] == 0 && m[127] == 1) ? 1 : 0;
    return n;
}

// Each channel's record takes four bytes: word A is little-endian at 4c and word B at 4c+2, so
// channel 3's A is bytes 12 and 13.
std::uint16_t recordA (const std::vector<std::uint8_t>& m, int c) { return (std::uint16_t) (m[(size_t) (4 * c)] | (m[(size_t) (4 * c + 1)] << 8)); }
std::uint16_t recordB (const std::vector<std::uint8_t>& m, int c) { return (std::uint16_t) (m[(size_t) (4 * c + 2)] | (m[(size_t) (4 * c + 3)] << 8)); }
} // namespace

// With no peer, 200 steps leave the state at notLinked; once the peer appears, each pass climbs
// one state until running holds.
TEST (ProcessorLink, ClimbsZeroToThreeWithHelloAndFaderMap)
{
    LinkedProcessor f;
    f.step (200);
    EXPECT_EQ (f.state(), ConnectionState::notLinked);

    f.pipes.corvalaPresent = true;
    // connectionState is checked after every pass so that the atomic stays in step with the state
    // machine.
    std::vector<ConnectionState> seen;
    for (int pass = 0; pass < 4; ++pass)
    {
        f.runPass();
        seen.push_back (f.state());
        EXPECT_EQ (f.p().connectionState.load(), (int) f.state());
    }

    EXPECT_EQ (seen, (std::vector<ConnectionState> { ConnectionState::consoleDataOpen, ConnectionState::allPipesOpen,
                                                     ConnectionState::running, ConnectionState::running }));

    // The hello leaves at the next slot 7: state byte 3 and the marker.
    ASSERT_EQ (f.pipes.controlRegistersSent.size(), 1u);
    const auto& hello = f.pipes.controlRegistersSent[0];
    EXPECT_EQ (hello[0], 0);
    EXPECT_EQ (hello[LinkProtocol::helloLinkStateByte], 3);
    EXPECT_EQ (hello[LinkProtocol::helloMarkerByte], 1);

    // The fader map on the first running pass: bit 1 for each of the 16 channels.
    ASSERT_EQ (f.pipes.faderMapsSent.size(), 1u);
    const auto& map = f.pipes.faderMapsSent[0];
    ASSERT_EQ (map.size(), LinkProtocol::faderMapSize);
    // Configured channels read 2 and entry 16 reads 0, so the map stops at the 16 channels the
    // fixture sets up.
    EXPECT_EQ (map[0], 2);
    EXPECT_EQ (map[15], 2);
    EXPECT_EQ (map[16], 0);
}

// Real pipes with no peer: the state never leaves 0, the blink atomic changes once per link pass,
// and the wall-clock bound shows the pipe opening attempts do not block the ticks.
TEST (ProcessorLink, RealPipesWithoutCorvalaStayAtZeroAndNeverBlock)
{
    testhost::ConfigFiles files;
    testhost::TestHost host;
    auto& p = host.processor();
    const auto start = juce::Time::getMillisecondCounterHiRes();
    int blinks = 0;

    for (int i = 0; i < 2000; ++i)   // six link passes
    {
        const auto before = p.blink.load();
        host.tickHighResolution();
        host.tickMessageThread();
        blinks += p.blink.load() != before ? 1 : 0;
        ASSERT_EQ (p.connectionState.load(), 0);
    }

    EXPECT_EQ (blinks, 6);
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 1500.0);
}

TEST (ProcessorLink, FakeCorvalaReceivesTheHelloOnTheWire)
{
    testhost::ConfigFiles files;
    testsupport::FakeCorvala corvala;
    ASSERT_TRUE (corvala.created);
    testhost::TestHost host;

    // Up to 1400 tick pairs are allowed for the climb to state 3, and 31 more high-resolution
    // ticks follow so the hello's send slot comes round.
    for (int i = 0; i < 1400 && host.processor().connectionState.load() != 3; ++i)
    {
        host.tickHighResolution();
        host.tickMessageThread();
    }
    ASSERT_EQ (host.processor().connectionState.load(), 3);
    host.tickHighResolution (31);

    ASSERT_TRUE (corvala.waitForControlRegisters (1));
    const auto hello = corvala.receivedControlRegisters()[0];
    ASSERT_EQ (hello.getSize(), 512u);
    EXPECT_EQ (static_cast<const std::uint8_t*> (hello.getData())[15], 3);
    EXPECT_EQ (static_cast<const std::uint8_t*> (hello.getData())[127], 1);
}

// After mix goes on, traffic resets the silent-pass count. 20 silent passes, a block and 25 silent
// passes leave the count at 25 and the link running; the 26th silent pass drops it. The drop
// clears mixOn, bit 0 of register 10 and the mode of all 16 channels in both the array and the
// tree.
TEST (ProcessorLink, TwentySixSilentPassesDropTheLinkAndEveryModeGoesOff)
{
    LinkedProcessor f;
    f.linkUp();
    f.deliver (wordsBlock ({ { 0, word (100, 3) }, { 5, word (100, 2) } }));
    ASSERT_EQ (f.p().pluginAutoMode[5], 2);
    ASSERT_EQ (treeInt (f.p(), T::pluginAutoMode, 5), 2);

    // Register 10 reports mix on.
    ConsoleDataBlock mix;
    mix.setRegisterSelector (1);
    mix.setRegisterByte (10, 0x01);
    mix.setChangeFlags (LinkProtocol::flagRegisters);
    f.deliver (mix);
    ASSERT_EQ (f.p().mixOn.load(), 1);
    // Mix on alone leaves channel 5's mode in the tree; only the drop clears it.
    ASSERT_EQ (treeInt (f.p(), T::pluginAutoMode, 5), 2);

    // Traffic restarts the count: 20 silent passes, one block, then 25 silent.
    f.runPass (21);
    f.deliver (wordsBlock ({ { 0, word (101, 3) }, { 5, word (100, 2) } }));
    f.runPass (1 + 25);
    EXPECT_EQ (f.state(), ConnectionState::running);
    EXPECT_EQ (f.p().corvalaLink().stateMachine().silentPasses(), 25);

    f.runPass();
    EXPECT_EQ (f.state(), ConnectionState::notLinked);
    EXPECT_EQ (f.p().mixOn.load(), 0);
    EXPECT_EQ (f.p().registerValues[10] & 1, 0);
    for (int c = 0; c < 16; ++c)
    {
        EXPECT_EQ (f.p().pluginAutoMode[(size_t) c], 0) << c;
        EXPECT_EQ (treeInt (f.p(), T::pluginAutoMode, c), 0) << c;
    }
}

// Every register block gets one hello, whatever its selector and even when it is out of range. The
// 40 steps after each block give the hello a send slot, and hellos sent during the link-up are
// subtracted.
TEST (ProcessorLink, EachRegisterBlockIsAnsweredByOneHello)
{
    LinkedProcessor f;
    f.linkUp();
    f.step (60);
    const auto before = hellos (f.pipes.controlRegistersSent);

    for (const auto selector : { 0, 1, 31, 96, 200 })   // 200 would read past the block
    {
        ConsoleDataBlock b;
        b.setRegisterSelector ((std::uint8_t) selector);
        b.setChangeFlags (LinkProtocol::flagRegisters);
        f.deliver (b);
        f.step (40);
    }

    EXPECT_EQ (hellos (f.pipes.controlRegistersSent) - before, 5);
}

// Register 10 sets the console type and mix, and mix going on starts the 15-pass mode-reset
// countdown. The value 0x35 in byte 14 must yield global mode nibble 5 and raise the
// buttons-changed flag.
TEST (ProcessorLink, RegistersSetConsoleTypeMixAndModes)
{
    LinkedProcessor f;
    f.linkUp();

    ConsoleDataBlock b;
    b.setRegisterSelector (1);
    b.setRegisterByte (10, 0x91);   // type 2, mix on
    b.setRegisterByte (14, 0x35);
    b.setChangeFlags (LinkProtocol::flagRegisters);
    f.deliver (b);
    EXPECT_EQ (f.p().consoleType.load(), 2);
    EXPECT_EQ (f.p().mixOn.load(), 1);
    EXPECT_EQ (f.p().modeResetCountdown, 15);
    EXPECT_EQ (f.p().globalModeNibble.load(), 5);
    EXPECT_EQ (f.p().globalButtonsChanged.load(), 1);
    EXPECT_EQ (treeInt (f.p(), T::quonType, 0), 2);

    ConsoleDataBlock all;
    // Selector 96 with byte 96 set to 3 puts every channel into mode 3, which channel 15 shows.
    all.setRegisterSelector (96);
    all.setRegisterByte (96, 3);
    all.setChangeFlags (LinkProtocol::flagRegisters);
    f.deliver (all);
    EXPECT_EQ (f.p().pluginAutoMode[15], 3);
    EXPECT_EQ (treeInt (f.p(), T::pluginAutoMode, 15), 3);

    // Block b is resent with only byte 10 changed. The type stays 2, mix goes off, and the mode
    // set through selector 96 reads 0 again in the tree.
    b.setRegisterByte (10, 0x30);   // nibble 3 keeps the type; mix off
    f.deliver (b);
    EXPECT_EQ (f.p().consoleType.load(), 2);
    EXPECT_EQ (f.p().mixOn.load(), 0);
    EXPECT_EQ (treeInt (f.p(), T::pluginAutoMode, 15), 0);
}

TEST (ProcessorLink, ChannelWordsReachTheTreeAndTheChangeQueue)
{
    LinkedProcessor f;
    f.linkUp();
    auto& p = f.p();

    // Channel 2 stays OFF: the read-back of the other modes shows the DAW's
    // cut in the same property.
    f.deliver (wordsBlock ({ { 2, word (300, 0, 1, 1) }, { 3, word (400, 1) } }));
    EXPECT_EQ (treeInt (p, T::consoleFaderDbValue, 2), 300);
    EXPECT_FLOAT_EQ ((float) (double) p.stateTree.getChild (2)[T::consoleFaderFloatValue], p.DBToData (300));
    EXPECT_EQ (treeInt (p, T::consoleCutState, 2), 1);
    EXPECT_EQ (treeInt (p, T::consoleTouchState, 2), 1);
    EXPECT_EQ (treeInt (p, T::pluginAutoMode, 3), 1);
    EXPECT_EQ (treeInt (p, T::consoleFaderDbValue, 3), 400);

    // Entering TRIM WRITE takes the trim bases from T3 and the console position.
    p.parameters.getParameter ("T3")->setValueNotifyingHost (p.DBToData (250));
    f.deliver (wordsBlock ({ { 2, word (300, 0, 1, 1) }, { 3, word (400, 5) } }));
    EXPECT_EQ (p.trimBaseConsolePosition[3], 400);
    EXPECT_NEAR (p.trimBasePosition[3], 250, 1);

    std::vector<std::pair<int, int>> entries;
    ChannelChangeEntry e;
    // The queue is drained in order, and the last entry must be channel 3 with flags 11, from its
    // mode change.
    while (p.channelChangeQueue.pop (e))
        entries.emplace_back (e.channel, e.flags);
    ASSERT_FALSE (entries.empty());
    EXPECT_EQ (entries.back(), (std::pair<int, int> { 3, 11 }));
}

// A block delivered in state 2 is only seen, so channel 1's mode stays 0 when running starts. The
// next block, flagged only as a register ping, is still applied whole as the first running block,
// so its mode and dB reach the tree.
TEST (ProcessorLink, TheFirstRunningBlockIsAppliedWholeWhateverItsFlags)
{
    LinkedProcessor f;
    f.pipes.corvalaPresent = true;
    f.runPass (2);   // state 2: the block of Corvala's resynchronisation is only seen
    f.deliver (wordsBlock ({ { 1, word (250, 2) } }));
    f.runPass (2);   // running, first pass
    ASSERT_EQ (f.state(), ConnectionState::running);
    EXPECT_EQ (treeInt (f.p(), T::pluginAutoMode, 1), 0);

    // A block with only the register-ping flag carries the same words.
    auto ping = wordsBlock ({ { 1, word (250, 2) } }, LinkProtocol::flagRegisters);
    f.deliver (ping);
    EXPECT_EQ (treeInt (f.p(), T::pluginAutoMode, 1), 2);
    EXPECT_EQ (treeInt (f.p(), T::consoleFaderDbValue, 1), 250);
}

// A message one byte short and one a byte long are both counted as dropped for size by the
// mailbox, and 400 ticks later neither has reached the tree. The same bytes at the right length
// are applied, so the pipe keeps working after the drops.
TEST (ProcessorLink, MalformedBlocksAreDroppedOnTheRealPipe)
{
    testhost::ConfigFiles files;
    testsupport::FakeCorvala corvala;
    testhost::TestHost host;
    auto& p = host.processor();
    auto& pipes = dynamic_cast<CorvalaPipes&> (p.linkPipes());
    for (int i = 0; i < 1400 && p.connectionState.load() != 3; ++i)
    {
        host.tickHighResolution();
        host.tickMessageThread();
    }
    ASSERT_EQ (p.connectionState.load(), 3);

    auto good = wordsBlock ({ { 0, word (123, 3) } });
    std::vector<std::uint8_t> shortMessage (good.bytes.begin(), good.bytes.end() - 1);
    std::vector<std::uint8_t> longMessage (good.bytes.begin(), good.bytes.end());
    longMessage.push_back (0);
    ASSERT_TRUE (corvala.sendMessage (shortMessage.data(), shortMessage.size()));
    ASSERT_TRUE (corvala.sendMessage (longMessage.data(), longMessage.size()));

    ASSERT_TRUE (testsupport::waitUntil ([&] { return pipes.consoleDataMailbox().droppedForSize() == 2; }, 2000));
    host.tickHighResolution (400);
    host.tickMessageThread();
    EXPECT_NE (treeInt (p, T::consoleFaderDbValue, 0), 123);

    // The pipe still delivers the next good block.
    ASSERT_TRUE (corvala.sendConsoleData (good));
    ASSERT_TRUE (testsupport::waitUntil ([&] { return pipes.consoleDataMailbox().hasNew(); }, 2000));
    host.tickHighResolution();
    host.tickMessageThread();
    EXPECT_EQ (treeInt (p, T::consoleFaderDbValue, 0), 123);
}

// The host lives in an inner scope, so its destructor runs before the assertions while the fake
// pipes outlive it. Of three queued registers only the oldest, 34 = 5, is sent, with the register
// number in byte 0 and the value at index 34.
TEST (ProcessorLink, DestructionInStateThreeSendsExactlyTheOldestRegister)
{
    auto files = LinkedProcessor::makeFiles (16, 0);
    testsupport::FakeLinkPipes pipes;
    {
        testhost::TestHost host (LinkedProcessor::options (pipes));
        pipes.corvalaPresent = true;
        while (host.processor().corvalaLink().state() != ConnectionState::running)
            host.tickHighResolution();
        host.tickHighResolution (40);   // the hello is out
        pipes.controlRegistersSent.clear();

        auto& queue = host.processor().controlRegisterQueue();
        queue.push ({ 34, 5 });
        queue.push ({ 36, 9 });
        queue.push ({ 1, 2 });
    }
    ASSERT_EQ (pipes.controlRegistersSent.size(), 1u);
    EXPECT_EQ (pipes.controlRegistersSent[0][0], 34);
    EXPECT_EQ (pipes.controlRegistersSent[0][34], 5);
}

// initAll marks the first run pending again without leaving running and keeps channel 3's record,
// and the next block and pass send a fresh fader map as the first running pass does.
TEST (ProcessorLink, InitAllRelinksAsAFirstPassAndKeepsTheFaderImage)
{
    LinkedProcessor f;
    f.linkUp();
    f.deliver (wordsBlock ({ { 3, word (100, 3) } }));
    f.runConsoleToDawPass();
    ASSERT_FALSE (f.pipes.faderDataSent.empty());
    const auto recordBefore = f.p().corvalaLink().faderDataMessage().recordWordA (3);
    ASSERT_NE (recordBefore, 0);

    f.p().initAll();
    EXPECT_TRUE (f.p().corvalaLink().stateMachine().isFirstRunPending());
    EXPECT_EQ (f.state(), ConnectionState::running);
    EXPECT_EQ (f.p().corvalaLink().faderDataMessage().recordWordA (3), recordBefore);

    const auto maps = f.pipes.faderMapsSent.size();
    f.deliver (wordsBlock ({ { 3, word (100, 3) } }));
    f.runPass();
    EXPECT_EQ (f.pipes.faderMapsSent.size(), maps + 1);
}

//==============================================================================
// The DAW read-back by automation mode: what one console-to-DAW pass sends.
namespace
{
// One case of the DAW read-back: the console mode and switches in force, the DAW parameter that
// moves, and the records and change flags one pass must then send.
struct ReadBackCase
{
    const char* name;
    int consoleType;
    int mode;
    bool readVolSwitch;
    bool linkedPair;          // channels 4 and 5 linked
    int changedChannel;       // the channel whose V, T or C the DAW moves
    float newVolume, newTrim, newCut;
    // A newVolume below zero leaves V untouched, and an empty expectedRecords means no fader-data
    // message at all.
    std::vector<int> expectedRecords;   // channels in the message; empty: no message
    bool expectLevelFlag, expectCutFlag;
};

std::ostream& operator<< (std::ostream& os, const ReadBackCase& c) { return os << c.name; }

class ReadBack : public ::testing::TestWithParam<ReadBackCase> {};
} // namespace

// The processor gets 96 channels so that channel 70, in the second byte of the bank mask, can be
// used. The case's type, switch and link flag are set only after the first block, because that
// block is applied whole and would overwrite them. Two passes settle the mode change before the
// messages are cleared and the DAW moves one channel.
TEST_P (ReadBack, PassSendsTheRecordsOfTheMode)
{
    const auto& c = GetParam();
    LinkedProcessor f (96, 0);
    auto& p = f.p();
    f.linkUp();

    // The first block is applied whole: its registers and automation bytes
    // set the console type and the link flags, so the case's own come after.
    f.deliver (wordsBlock ({ { 4, word (100, c.mode) }, { 5, word (100, c.mode) }, { 70, word (100, c.mode) } }));
    p.consoleType = (std::uint8_t) c.consoleType;
    p.readVolSwitch = c.readVolSwitch ? 1 : 0;
    if (c.linkedPair)
        p.linkFlag[4] = 1;
    f.runConsoleToDawPass();   // the first reading after the mode change
    f.runConsoleToDawPass();
    f.pipes.faderDataSent.clear();

    auto* v = p.parameters.getParameter ("V" + juce::String (c.changedChannel));
    auto* t = p.parameters.getParameter ("T" + juce::String (c.changedChannel));
    auto* cut = p.parameters.getParameter ("C" + juce::String (c.changedChannel));
    if (c.newVolume >= 0.0f)   // negative: V keeps what the console's WRITE put there
        v->setValue (c.newVolume);
    t->setValue (c.newTrim);
    cut->setValue (c.newCut);
    f.runConsoleToDawPass();

    if (c.expectedRecords.empty())
    {
        EXPECT_TRUE (f.pipes.faderDataSent.empty());

        return;
    }

    ASSERT_EQ (f.pipes.faderDataSent.size(), 1u);
    const auto& m = f.pipes.faderDataSent[0];
    int low = 0, high = 0;
    for (const auto ch : c.expectedRecords)
    {
        // Word A packs the dB position in its low 10 bits, the cut state in bit 10, the
        // level-change flag in bit 11 and the cut-change flag in bit 12.
        const auto a = recordA (m, ch);
        if (c.readVolSwitch)
        {
            EXPECT_EQ ((a & 1023), p.DataToDB (v->getValue())) << "channel " << ch;
        }
        EXPECT_EQ ((a >> 11) & 1, c.expectLevelFlag ? 1 : 0) << "channel " << ch;
        EXPECT_EQ ((a >> 12) & 1, c.expectCutFlag ? 1 : 0) << "channel " << ch;
        EXPECT_EQ ((a >> 10) & 1, c.newCut >= 0.5f ? 1 : 0) << "channel " << ch;
        // Word B carries the trim only in modes 1, 5 and 6 and above; in other modes it must be 0.
        const bool trimRead = c.mode == 1 || c.mode == 5 || c.mode >= 6;
        EXPECT_EQ (recordB (m, ch), trimRead ? p.DataToDB (t->getValue()) : 0) << "channel " << ch;
        (ch < 64 ? low : high) |= 1 << ((ch < 64 ? ch : ch - 64) / 8);
    }
    EXPECT_EQ (m[510], low);
    EXPECT_EQ (m[511], high);
}

// Trim read on type 0 resends channels 4, 5 and 70 although only 70 moved, while type 3 sends
// nothing for the same tiny change. Moving only the odd channel of a linked pair sends nothing,
// and isolate mode sends nothing even when the cut changes.
INSTANTIATE_TEST_SUITE_P (Modes, ReadBack, ::testing::Values (
    ReadBackCase { "readLevel", 0, 3, true, false, 4, 0.5f, 0.75f, 0.0f, { 4 }, true, false },
    ReadBackCase { "touchLevel", 0, 2, true, false, 4, 0.5f, 0.75f, 0.0f, { 4 }, true, false },
    ReadBackCase { "readBank8", 0, 3, true, false, 70, 0.5f, 0.75f, 0.0f, { 70 }, true, false },
    ReadBackCase { "readSwitchOffNoLevel", 0, 3, false, false, 4, 0.5f, 0.75f, 0.0f, {}, false, false },
    ReadBackCase { "readSwitchOffCutStillRead", 0, 3, false, false, 4, 0.5f, 0.75f, 1.0f, { 4 }, false, true },
    ReadBackCase { "writeLevelAndTrim", 0, 1, true, false, 4, 0.5f, 0.5f, 0.0f, { 4 }, true, false },
    ReadBackCase { "writeCut", 0, 1, true, false, 4, -1.0f, 0.75f, 1.0f, { 4 }, false, true },
    ReadBackCase { "trimWriteLevel", 0, 5, true, false, 4, 0.5f, 0.5f, 0.0f, { 4 }, true, false },
    ReadBackCase { "trimReadTypeZeroEveryPass", 0, 7, true, false, 70, 0.001f, 0.75f, 0.0f, { 4, 5, 70 }, true, false },
    ReadBackCase { "trimReadTypeThreeOnlyOnChange", 3, 7, true, false, 4, 0.001f, 0.75f, 0.0f, {}, false, false },
    ReadBackCase { "linkedPairEvenWritesBoth", 0, 1, true, true, 4, 0.5f, 0.75f, 0.0f, { 4, 5 }, true, false },
    ReadBackCase { "linkedPairOddAloneSendsNothing", 0, 1, true, true, 5, 0.5f, 0.75f, 0.0f, {}, false, false },
    ReadBackCase { "isolateSendsNothing", 0, 4, true, false, 4, 0.5f, 0.75f, 1.0f, {}, false, false }),
    [] (const ::testing::TestParamInfo<ReadBackCase>& param) { return std::string (param.param.name); });

//==============================================================================
TEST (ProcessorLink, RealTimersCarryBlocksToTheTreeAndHellosBack)
{
    // Both real ticks on their own threads against Corvala's FIFOs: the
    // hand-over between them is what a sanitizer build watches here.
    testhost::ConfigFiles files;
    // The block is sent again every 10 ms of message pumping until channel 1 reads 222, for at
    // most 8 seconds, so delivery does not depend on when the link reaches running. At least two
    // control-register images must reach the peer.
    testsupport::FakeCorvala corvala;
    ASSERT_TRUE (corvala.created);
    auto options = testhost::TestHost::stepped();
    options.startTimers = true;
    testhost::TestHost host (options);
    auto& p = host.processor();

    auto block = wordsBlock ({ { 1, word (222, 3) } }, LinkProtocol::flagChannelWords | LinkProtocol::flagRegisters);
    const auto end = juce::Time::getMillisecondCounter() + 8000;
    while (treeInt (p, T::consoleFaderDbValue, 1) != 222 && juce::Time::getMillisecondCounter() < end)
    {
        corvala.sendConsoleData (block);
        testhost::TestHost::pumpMessages (10);
    }

    EXPECT_EQ (p.connectionState.load(), 3);
    EXPECT_EQ (treeInt (p, T::consoleFaderDbValue, 1), 222);
    EXPECT_EQ (treeInt (p, T::pluginAutoMode, 1), 3);
    EXPECT_TRUE (corvala.waitForControlRegisters (2));
    host.destroy();
}

// 80 blocks arrive while the message thread does not tick, and then one message-thread tick
// follows. The next block is flagged only as registers but carries an unseen word for channel 2,
// and both its words must reach the tree.
TEST (ProcessorLink, ABlockLostToABusyMessageThreadIsMadeGoodByAWholeBlock)
{
    LinkedProcessor f;
    f.linkUp();

    // The message thread stalls while the link takes 80 blocks.
    for (int i = 0; i < 80; ++i)
    {
        f.pipes.incoming.push_back (wordsBlock ({ { 1, word (100 + i, 0) } }));
        f.host.tickHighResolution();
    }
    f.host.tickMessageThread();

    // The next block says only "registers", but carries a word nobody has seen.
    f.pipes.incoming.push_back (wordsBlock ({ { 1, word (179, 0) }, { 2, word (777, 0) } }, LinkProtocol::flagRegisters));
    f.step();
    EXPECT_EQ (treeInt (f.p(), T::consoleFaderDbValue, 2), 777);
    EXPECT_EQ (treeInt (f.p(), T::consoleFaderDbValue, 1), 179);
}

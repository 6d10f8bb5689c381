/*
 * Drives the link's state machine through fake pipes and checks its timing and bring-up. A pass
 * runs on the 31st tick and every 330 ticks after. The state climbs one step per pass from
 * notLinked through consoleDataOpen and allPipesOpen to running. The first running pass sends the
 * fader map, and the first block taken after it is applied whole and answered with a hello.
 * Further tests cover silence counting and dropping, register and fader data pacing, resets that
 * keep the fader data image, and shutdown.
 */
#include <gtest/gtest.h>
#include "engine/LinkStateMachine.h"
#include "engine/support/FakeLinkPipes.h"
#include "engine/support/LinkHarness.h"

using testsupport::FakeLinkPipes;
using testsupport::LinkHarness;

namespace
{
// Builds an otherwise default block with only its change flags set; with 0 it flags no change, yet
// it still counts as a message for the silence count.
ConsoleDataBlock blockWithFlags (std::uint8_t flags)
{
    ConsoleDataBlock b;
    b.setChangeFlags (flags);
    return b;
}

}

TEST (LinkStateMachine, CycleSlotsAndPassTimingFollowTheMillisecondTicks)
{
    FakeLinkPipes pipes;
    LinkStateMachine m (pipes);
    m.restart();

    std::vector<int> passTicks;
    int controlRegisterSlots = 0, consoleToDawSlots = 0, linkSlots = 0;

    // 1021 ticks are 31 to the first pass plus three 330-tick periods, so the pass on tick 1021 is
    // the last one counted; 34 and 68 match one slot per 30 and per 15 ticks over that span.
    for (int t = 1; t <= 31 + 330 * 3; ++t)
    {
        const auto r = m.tick();
        if (r.passRan) passTicks.push_back (t);
        controlRegisterSlots += r.slot == CycleSlot::controlRegister;
        consoleToDawSlots += r.slot == CycleSlot::consoleToDaw;
        linkSlots += r.slot == CycleSlot::link;
    }

    // The first pass on the 31st tick, then every 330 ms.
    EXPECT_EQ (passTicks, (std::vector<int> { 31, 361, 691, 1021 }));
    EXPECT_EQ (linkSlots, 34);                // every 30 ms
    EXPECT_EQ (controlRegisterSlots, 34);     // every 30 ms
    EXPECT_EQ (consoleToDawSlots, 68);        // every 15 ms (ticks 2, 16, 32, ...)
}

TEST (LinkStateMachine, WithoutCorvalaItStaysUnlinkedAndBlinks)
{
    FakeLinkPipes pipes;
    LinkHarness h (pipes);
    const auto connectsAtStart = pipes.consoleDataConnects;

    std::vector<bool> blinks;
    for (int i = 0; i < 5; ++i)
    {
        h.runPasses (1);
        blinks.push_back (h.link.stateMachine().blink());
    }

    EXPECT_EQ (h.link.state(), ConnectionState::notLinked);
    // Without Corvala each pass tries the console data pipe again, five connects in five passes,
    // never reaching the fader data pipe; the blink flips each pass, on after the first.
    EXPECT_EQ (pipes.consoleDataConnects - connectsAtStart, 5);
    EXPECT_EQ (pipes.faderDataConnects, 0);
    EXPECT_EQ (blinks, (std::vector<bool> { true, false, true, false, true }));
}

TEST (LinkStateMachine, BringUpClimbsOneStatePerPassWithHelloThenFaderMap)
{
    FakeLinkPipes pipes;
    pipes.corvalaPresent = true;
    LinkHarness h (pipes);
    h.mirror.mapFlags[2] = 1;

    // Each pass climbs exactly one state, and no register leaves before the link runs.
    h.runPasses (1);
    EXPECT_EQ (h.link.state(), ConnectionState::consoleDataOpen);
    h.runPasses (1);
    EXPECT_EQ (h.link.state(), ConnectionState::allPipesOpen);
    EXPECT_TRUE (pipes.controlRegistersSent.empty());

    h.runPasses (1);
    EXPECT_EQ (h.link.state(), ConnectionState::running);
    EXPECT_TRUE (pipes.faderMapsSent.empty());

    // The hello leaves on the next slot 7: register 0, link state 3, marker.
    h.run (30);
    ASSERT_EQ (pipes.controlRegistersSent.size(), 1u);
    const auto& hello = pipes.controlRegistersSent[0];
    ASSERT_EQ (hello.size(), 512u);
    EXPECT_EQ (hello[0], 0);
    EXPECT_EQ (hello[1], 0);
    EXPECT_EQ (hello[15], 3);
    EXPECT_EQ (hello[127], 1);

    // The first running pass writes the map; no block has come yet, so
    // nothing is applied whole.
    h.runPasses (1);
    ASSERT_EQ (pipes.faderMapsSent.size(), 1u);
    EXPECT_EQ (pipes.faderMapsSent[0].size(), 192u);
    // Channel 2 carries map flag 1, so its byte is 2 + 1 = 3, while channel 0 without a flag gets
    // 2.
    EXPECT_EQ (pipes.faderMapsSent[0][2], 3);
    EXPECT_EQ (pipes.faderMapsSent[0][0], 2);
    EXPECT_FALSE (h.link.stateMachine().isFirstRunPending());

    // With no incoming block the whole apply stays pending: no whole block and no second hello in
    // 60 ticks.
    h.run (60);
    EXPECT_EQ (h.wholeBlocks, 0);
    EXPECT_EQ (pipes.controlRegistersSent.size(), 1u);

    // The first block then is applied whole, which answers it with a hello.
    pipes.incoming.push_back (blockWithFlags (0));
    h.run (60);
    EXPECT_EQ (h.wholeBlocks, 1);
    ASSERT_EQ (pipes.controlRegistersSent.size(), 2u);
    EXPECT_EQ (pipes.controlRegistersSent[1][0], 0);

    // No further fader map and no further hello without a register block.
    pipes.incoming.push_back (blockWithFlags (0));
    h.runPasses (2);
    EXPECT_EQ (pipes.faderMapsSent.size(), 1u);
    EXPECT_EQ (pipes.controlRegistersSent.size(), 2u);
}

TEST (LinkStateMachine, StaysInStateOneUntilBothOutgoingPipesConnect)
{
    FakeLinkPipes pipes;
    pipes.corvalaPresent = true;
    pipes.controlRegisterAccepts = false;
    LinkHarness h (pipes);

    // The first pass opens the console data pipe; each of the next three retries both outgoing
    // pipes, so both count 3 connects although only the control register pipe refuses.
    h.runPasses (4);
    EXPECT_EQ (h.link.state(), ConnectionState::consoleDataOpen);
    EXPECT_EQ (pipes.faderDataConnects, 3);
    EXPECT_EQ (pipes.controlRegisterConnects, 3);

    pipes.controlRegisterAccepts = true;
    h.runPasses (1);
    EXPECT_EQ (h.link.state(), ConnectionState::allPipesOpen);
}

TEST (LinkStateMachine, TwentySixSilentPassesInARowDropTheLink)
{
    FakeLinkPipes pipes;
    pipes.corvalaPresent = true;
    LinkHarness h (pipes);
    h.runPasses (4);   // running, first pass done (silent: count 1)
    ASSERT_EQ (h.link.state(), ConnectionState::running);

    // 24 more silent passes bring the count to 25, one short of the drop.
    h.runPasses (24);
    EXPECT_EQ (h.link.stateMachine().silentPasses(), 25);
    EXPECT_EQ (h.link.state(), ConnectionState::running);

    // The 26th silent pass in a row drops the link to notLinked and counts one drop.
    h.runPasses (1);
    EXPECT_EQ (h.link.state(), ConnectionState::notLinked);
    EXPECT_EQ (h.drops, 1);

    // And it climbs again while Corvala is there.
    h.runPasses (3);
    EXPECT_EQ (h.link.state(), ConnectionState::running);
}

TEST (LinkStateMachine, AnyMessageRestartsTheSilenceCount)
{
    FakeLinkPipes pipes;
    pipes.corvalaPresent = true;
    LinkHarness h (pipes);
    h.runPasses (4);

    // Long silences, each broken by one block, never add up to a drop.
    for (int round = 0; round < 4; ++round)
    {
        // Twenty silent passes then one block: the count returns to 0 each round, so it stays well
        // under the 26 that would drop the link.
        h.runPasses (20);
        pipes.incoming.push_back (blockWithFlags (0));
        h.runPasses (1);
        EXPECT_EQ (h.link.stateMachine().silentPasses(), 0);
    }

    EXPECT_EQ (h.link.state(), ConnectionState::running);
    EXPECT_EQ (h.drops, 0);
}

TEST (LinkStateMachine, BlocksTakenBeforeTheLinkRunsAreNotParsed)
{
    FakeLinkPipes pipes;
    pipes.corvalaPresent = true;
    LinkHarness h (pipes);

    h.runPasses (1);   // state 1
    auto b = blockWithFlags (LinkProtocol::flagRegisters | LinkProtocol::flagChannelWords);
    b.setRegisterSelector (31);
    pipes.incoming.push_back (b);
    h.runPasses (1);   // state 2
    // The block came while the state was 1 and is not parsed, so neither its registers nor its
    // channel words reach the harness.
    EXPECT_EQ (h.parsedBlocks, 0);
    EXPECT_TRUE (h.appliedRegisters.empty());
}

// Corvala's full picture arrives while the plug-in is still climbing; the
// first block parsed once the link runs is applied whole, flags or not.
TEST (LinkStateMachine, FirstBlockAfterTheFirstRunningPassIsAppliedWhole)
{
    FakeLinkPipes pipes;
    pipes.corvalaPresent = true;
    LinkHarness h (pipes);
    h.runPasses (3);
    ASSERT_EQ (h.link.state(), ConnectionState::running);

    ConsoleDataBlock b;
    // Channel 1's word carries position 300 and auto mode 3; with flags 0 it is only read because
    // the block is taken whole.
    b.setChannelWord (1, ChannelWord { 300, 0, 3, 0, 0 }.encode());
    b.setRegisterByte (10, 0x91);
    b.setChangeFlags (0);
    pipes.incoming.push_back (b);

    const auto before = h.parsedBlocks;
    h.runPasses (1);   // first running pass; the block is already there
    h.run (1);

    EXPECT_EQ (h.wholeBlocks, 1);
    EXPECT_EQ (h.parsedBlocks, before + 1);
    EXPECT_EQ (h.mirror.pluginAutoMode[1], 3);
    EXPECT_EQ (h.mirror.consolePosition[1], 300);
    // The register byte is read as signed: 0x91 is 145, stored as 145 − 256 = −111.
    EXPECT_EQ (h.mirror.registerValues[10], (int) (std::int8_t) 0x91);

    // Only once: later blocks without flags are not parsed.
    pipes.incoming.push_back (b);
    h.run (40);
    EXPECT_EQ (h.wholeBlocks, 1);
    EXPECT_EQ (h.parsedBlocks, before + 1);
}

TEST (LinkStateMachine, EachRegisterBlockIsAnsweredByOneHello)
{
    FakeLinkPipes pipes;
    pipes.corvalaPresent = true;
    LinkHarness h (pipes);
    h.runPasses (4);
    h.run (40);
    const auto sentBefore = pipes.controlRegistersSent.size();

    for (int i = 0; i < 3; ++i)
    {
        auto b = blockWithFlags (LinkProtocol::flagRegisters);
        b.setRegisterSelector (0);
        pipes.incoming.push_back (b);
        h.run (10);   // parsed once: its flags are cleared after parsing
    }

    // A block without the register flag is answered by nothing.
    pipes.incoming.push_back (blockWithFlags (LinkProtocol::flagChannelWords));
    h.run (200);

    // Three register blocks give exactly three hellos, each with register number 0 in byte 0.
    ASSERT_EQ (pipes.controlRegistersSent.size() - sentBefore, 3u);
    for (auto i = sentBefore; i < pipes.controlRegistersSent.size(); ++i)
        EXPECT_EQ (pipes.controlRegistersSent[i][0], 0);
}

TEST (LinkStateMachine, RegistersLeaveOnePerThirtyTicksInQueueOrder)
{
    FakeLinkPipes pipes;
    LinkHarness h (pipes);
    h.link.controlRegisterQueue.push ({ 36, 0x0f });
    h.link.controlRegisterQueue.push ({ 96, 2 });
    h.link.controlRegisterQueue.push ({ 1, 2 });

    // The link is not running, yet the queue still drains at one register per 30 ticks: one after
    // 30, all three after 90.
    h.run (30);
    EXPECT_EQ (pipes.controlRegistersSent.size(), 1u);
    h.run (60);
    ASSERT_EQ (pipes.controlRegistersSent.size(), 3u);
    EXPECT_EQ (pipes.controlRegistersSent[0][0], 36);
    EXPECT_EQ (pipes.controlRegistersSent[0][36], 0x0f);
    EXPECT_EQ (pipes.controlRegistersSent[1][0], 96);
    EXPECT_EQ (pipes.controlRegistersSent[2][0], 1);
    EXPECT_EQ (pipes.controlRegistersSent[2][36], 0x0f);   // persistent image
}

TEST (LinkStateMachine, FaderDataLeavesOnTheFifteenMillisecondSlotsOnlyWhenQueued)
{
    FakeLinkPipes pipes;
    LinkHarness h (pipes);
    h.run (60);
    EXPECT_TRUE (pipes.faderDataSent.empty());

    h.link.faderDataQueue.push ({ 70, FaderDataMessage::wordA (1, false, 100), 0 });
    h.run (15);
    ASSERT_EQ (pipes.faderDataSent.size(), 1u);
    // Byte 511 is 0x01: channel 70 is in bank 8, bit 0 of the high bank mask.
    EXPECT_EQ (pipes.faderDataSent[0][511], 0x01);
    h.run (60);
    // With the queue empty again the later slots send nothing.
    EXPECT_EQ (pipes.faderDataSent.size(), 1u);
}

TEST (LinkStateMachine, ReinitialisingKeepsTheFaderDataRecords)
{
    FakeLinkPipes pipes;
    LinkHarness h (pipes);
    h.link.faderDataQueue.push ({ 3, FaderDataMessage::wordA (1, false, 250), 9 });
    h.run (15);
    ASSERT_EQ (pipes.faderDataSent.size(), 1u);

    h.link.reset();
    h.link.faderDataQueue.push ({ 4, FaderDataMessage::wordA (1, false, 260), 0 });
    h.run (30);

    ASSERT_EQ (pipes.faderDataSent.size(), 2u);
    const auto& second = pipes.faderDataSent[1];
    // Channel 3's record sits at 4 × 3 = 12: word A little-endian in bytes 12 and 13, word B's low
    // byte 9 in byte 14; byte 510 is 0x01 because channel 4 also lies in bank 0.
    EXPECT_EQ (second[12] | (second[13] << 8), FaderDataMessage::wordA (1, false, 250));   // channel 3 repeated
    EXPECT_EQ (second[14], 9);
    EXPECT_EQ (second[510], 0x01);
}

TEST (LinkStateMachine, ShutdownSendsOneLastRegisterOnlyWhileRunning)
{
    for (bool running : { false, true })
    {
        FakeLinkPipes pipes;
        pipes.corvalaPresent = running;
        LinkHarness h (pipes);
        if (running)
            h.runPasses (3);
        h.run (60);   // the hello, if any, has left
        const auto before = pipes.controlRegistersSent.size();

        for (const int r : { 36, 96, 1 })
            h.link.controlRegisterQueue.push ({ (std::uint8_t) r, 1 });

        h.link.shutdown();
        // Shutdown sends only the front of the queue, register 36, and only while running; the
        // other two queued writes are not sent.
        ASSERT_EQ (pipes.controlRegistersSent.size() - before, running ? 1u : 0u);
        if (running)
        {
            EXPECT_EQ (pipes.controlRegistersSent.back()[0], 36);
        }
    }
}

// initAll again while the link runs (a new settings file): the incoming pipe
// reconnects and the next pass acts as a first pass, map and whole block included.
TEST (LinkStateMachine, RestartWhileRunningRepeatsTheFirstPass)
{
    FakeLinkPipes pipes;
    pipes.corvalaPresent = true;
    LinkHarness h (pipes);
    pipes.incoming.push_back (blockWithFlags (0));
    h.runPasses (4);
    h.run (5);
    ASSERT_EQ (pipes.faderMapsSent.size(), 1u);
    ASSERT_EQ (h.wholeBlocks, 1);
    const auto connects = pipes.consoleDataConnects;

    h.link.reset();
    // The reset reconnects the console data pipe once, keeps the running state and arms the
    // first-run work again.
    EXPECT_EQ (pipes.consoleDataConnects, connects + 1);
    EXPECT_EQ (h.link.state(), ConnectionState::running);
    EXPECT_TRUE (h.link.stateMachine().isFirstRunPending());

    pipes.incoming.push_back (blockWithFlags (0));
    h.runPasses (1);
    h.run (5);
    EXPECT_EQ (pipes.faderMapsSent.size(), 2u);
    EXPECT_EQ (h.wholeBlocks, 2);
    // The new block resets the silence count as well.
    EXPECT_EQ (h.link.stateMachine().silentPasses(), 0);
}

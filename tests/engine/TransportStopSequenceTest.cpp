/*
 * Checks the sequence that runs on the console-to-DAW path after the transport stops. A stop seen
 * by the message-thread timer starts the sequence; the first call after it updates every channel's
 * touch hold, and the read-back comes on the 34th call, one fader-data record per channel whose
 * mode reads or that still has a change pending. Until then, queued console changes wait. The last
 * test plays it out in 1 ms ticks to show about half a second passes between the stop and the
 * read-back.
 */
#include <gtest/gtest.h>
#include "engine/support/AutomationRig.h"

namespace
{
// Bits 0 to 9 hold the position, bit 10 the cut and bits 11 and up the flags, so a position is
// masked with 1023.
uint16_t wordA (int flags, int cut, int position) { return (uint16_t) (flags << 11 | cut << 10 | position); }

/** Stops the transport through the timer, as the processor does. */
void stopTransport (AutomationRig& rig)
{
    // Playing in one timer call and stopped in the next is what makes a stop; the trace and fader
    // data are cleared afterwards so the checks see only what the sequence itself does.
    rig.engine.timerCallback (true);
    rig.engine.timerCallback (false);
    rig.take();
    rig.ops.faderData.clear();
}
} // namespace

TEST (TransportStopSequence, ReadBackComesOnTheThirtyFourthCall)
{
    AutomationRig rig (3);
    rig.mode (2, 3);   // READ
    rig.ops.values[{ ChannelParameter::volume, 2 }] = 0.5f;
    rig.ops.values[{ ChannelParameter::cut, 2 }] = 1.0f;
    stopTransport (rig);
    // Right after the stop the sequence waits in state 1 with its countdown at 100.
    EXPECT_EQ (rig.s.stopSequenceState, 1);
    EXPECT_EQ (rig.s.stopSequenceCountdown, 100);

    for (int call = 1; call <= 33; ++call)
    {
        rig.engine.consoleToDaw();
        ASSERT_TRUE (rig.ops.faderData.empty()) << "call " << call;
    }

    rig.engine.consoleToDaw();
    ASSERT_EQ (rig.ops.faderData.size(), 1u);
    const auto& e = rig.ops.faderData[0];
    EXPECT_EQ (e.channel, 2);
    EXPECT_EQ (e.wordA, wordA (3, 1, rig.law.dataToDB (0.5f)));
    // wordB is 100 here because a READ channel does not read its trim back.
    EXPECT_EQ (e.wordB, 100);
    EXPECT_EQ (rig.s.stopSequenceState, 0);
    EXPECT_EQ (rig.s.faderDataChanged[2], 0);
    EXPECT_EQ (rig.s.txDawTrim[2], 100);
    EXPECT_EQ (rig.s.dawCut[2], 1);
}

TEST (TransportStopSequence, ConsoleChangesWaitUntilTheSequenceHasRun)
{
    AutomationRig rig (3);
    rig.mode (1, 0);
    rig.console.consoleCut[1] = 1;
    stopTransport (rig);

    rig.engine.channelChangeQueue.push ({ 2, 1 });
    for (int call = 0; call < 34; ++call)
        rig.engine.consoleToDaw();
    EXPECT_EQ (rig.take(), Trace {});
    // All 34 calls belong to the sequence, so the queued change is still waiting.
    EXPECT_EQ (rig.engine.channelChangeQueue.size(), 1u);

    rig.engine.consoleToDaw();
    // The first call after the sequence has run handles the waiting change.
    EXPECT_EQ (rig.take(), (Trace { "silentC 1 1" }));
}

TEST (TransportStopSequence, StartUpdatesTheTouchHoldOfEveryChannel)
{
    AutomationRig rig (3);
    rig.mode (0, 2);
    rig.mode (1, 3);
    rig.s.touchLatchHold[1] = 1;
    stopTransport (rig);

    rig.engine.consoleToDaw();
    // The first call after the stop sets the hold on TOUCH channel 0 and clears it on READ channel
    // 1, then moves the sequence on to state 2 with a countdown of 10.
    EXPECT_EQ (rig.s.touchLatchHold[0], 1);
    EXPECT_EQ (rig.s.touchLatchHold[1], 0);
    EXPECT_EQ (rig.s.stopSequenceState, 2);
    EXPECT_EQ (rig.s.stopSequenceCountdown, 10);
}

TEST (TransportStopSequence, ReadBackByModeAndPair)
{
    AutomationRig rig (0);
    for (int c = 0; c < 8; ++c)
    {
        rig.ops.values[{ ChannelParameter::volume, c }] = 0.1f * (float) (c + 1);
        rig.ops.values[{ ChannelParameter::trim, c }] = 0.05f * (float) (c + 1);
    }

    rig.link (0);
    rig.mode (0, 2);   // TOUCH pair: the odd channel repeats the even channel's values
    rig.mode (1, 2);
    rig.link (2);
    rig.mode (2, 7);   // TRIM READ pair on type 0: shared too
    rig.mode (3, 7);
    rig.mode (4, 6);   // TRIM TOUCH single
    rig.mode (5, 1);   // WRITE: nothing read, nothing pending
    rig.mode (6, 0);   // OFF with a pending change: its record still goes
    rig.s.faderDataChanged[6] = 1;
    rig.s.txDawAbs[6] = 321;

    rig.engine.transportStopSequence().start();
    for (int call = 0; call < 34; ++call)
        rig.engine.consoleToDaw();

    const auto v = [&rig] (int c) { return (int) rig.law.dataToDB (0.1f * (float) (c + 1)); };
    const auto t = [&rig] (int c) { return (int) rig.law.dataToDB (0.05f * (float) (c + 1)); };
    // Six records: channels 0 to 4 and 6; WRITE channel 5 and channel 7, never given a mode, send
    // none.
    ASSERT_EQ (rig.ops.faderData.size(), 6u);
    const std::tuple<int, int, int> expected[] = {
        { 0, wordA (3, 0, v (0)), 100 },
        { 1, wordA (3, 0, v (0)), 100 },
        { 2, wordA (3, 0, v (2)), t (2) },
        { 3, wordA (3, 0, v (2)), t (2) },
        { 4, wordA (3, 0, v (4)), t (4) },
        { 6, wordA (1, 0, 321), 0 },
    };
    for (size_t k = 0; k < 6; ++k)
    {
        const auto& e = rig.ops.faderData[k];
        const std::tuple<int, int, int> got { e.channel, e.wordA, e.wordB };
        EXPECT_EQ (got, expected[k]) << k;
    }
}

TEST (TransportStopSequence, TrimPairsAreSharedOnlyOnTypeZero)
{
    AutomationRig rig (3);
    rig.link (2);
    rig.mode (2, 7);
    rig.mode (3, 7);
    rig.ops.values[{ ChannelParameter::volume, 2 }] = 0.2f;
    rig.ops.values[{ ChannelParameter::volume, 3 }] = 0.9f;

    rig.engine.transportStopSequence().start();
    for (int call = 0; call < 34; ++call)
        rig.engine.consoleToDaw();

    ASSERT_EQ (rig.ops.faderData.size(), 2u);
    // On type 3 the linked TRIM READ pair is not shared, so channel 3 sends its own volume of 0.9.
    EXPECT_EQ (rig.ops.faderData[1].wordA & 1023, rig.law.dataToDB (0.9f)) << "each channel reads its own V";
}

TEST (TransportStopSequence, NewStopRestartsTheSequence)
{
    AutomationRig rig (3);
    rig.mode (0, 3);
    stopTransport (rig);
    for (int call = 0; call < 20; ++call)
        rig.engine.consoleToDaw();

    // A second stop after 20 calls starts the count again from the beginning, so 33 more calls
    // still give nothing.
    stopTransport (rig);
    for (int call = 0; call < 33; ++call)
        rig.engine.consoleToDaw();
    EXPECT_TRUE (rig.ops.faderData.empty());
    rig.engine.consoleToDaw();
    EXPECT_EQ (rig.ops.faderData.size(), 1u);
}

TEST (TransportStopSequence, ReadBackAboutHalfASecondAfterTheStopInMilliseconds)
{
    AutomationRig rig (3);
    rig.mode (0, 3);
    rig.s.timerStep = 5;

    // 1 ms ticks: the message-thread timer every tick, console to DAW at the
    // two console slots of each 30 ms cycle.
    int stoppedAt = -1, readBackAt = -1;
    for (int ms = 0; ms < 2000 && readBackAt < 0; ++ms)
    {
        const bool playing = ms < 100;
        rig.engine.timerCallback (playing);
        if (! playing && stoppedAt < 0)
            stoppedAt = ms;

        // Slot 29 comes at ms % 30 == 0 and slot 15 at ms % 30 == 14, so console-to-DAW runs about
        // every 15 ms.
        const int slot = 29 - ms % 30;
        if (slot == 15 || slot == 29)
            rig.engine.consoleToDaw();

        if (stoppedAt >= 0 && ! rig.ops.faderData.empty())
            readBackAt = ms;
    }

    ASSERT_GE (readBackAt, 0);
    // The read-back comes on the 34th call at about 15 ms apart, so it is due 495 to 510 ms after
    // the stop.
    EXPECT_GE (readBackAt - stoppedAt, 33 * 15);
    EXPECT_LE (readBackAt - stoppedAt, 34 * 15);
}

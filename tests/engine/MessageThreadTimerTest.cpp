/*
 * Drives the engine's message-thread timer through AutomationRig and checks the register writes,
 * gesture calls and queue entries it produces, read back as text lines by take(). Each test sets
 * console fields, channel modes and pending requests, then calls timerCallback with the host's
 * playing flag. A main pass runs on only one tick in thirty-one, counted by timerStep. Tests that
 * check per-tick work set timerStep to 5 so they fall between main passes, and mainPasses(n,
 * playing) advances whole passes. parameterChanged only stores its work, and the next tick carries
 * it out.
 */
#include <gtest/gtest.h>
#include "engine/support/AutomationRig.h"

namespace
{
// Loads the three bytes the editor would post; the casts keep only the low 8 bits of each int, so
// values above 255 wrap.
void request (AutomationRig& rig, int command, int value, int channel)
{
    rig.s.commandRegister = { (uint8_t) command, (uint8_t) value, (uint8_t) channel };
}
} // namespace

TEST (MessageThreadTimer, MainPassRunsOnOneTickInThirtyOne)
{
    AutomationRig rig (3);
    request (rig, 32, 0, 0);
    rig.engine.timerCallback (false);   // timerStep starts at 0: a main pass now
    EXPECT_EQ (rig.take(), (Trace { "reg 32 0" }));

    // The second request has to wait: ticks 1 to 30 of the cycle are not main passes, so it comes
    // out only on the thirty-first.
    request (rig, 32, 0, 0);
    for (int tick = 0; tick < 30; ++tick)
        rig.engine.timerCallback (false);
    EXPECT_EQ (rig.take(), Trace {});

    rig.engine.timerCallback (false);
    EXPECT_EQ (rig.take(), (Trace { "reg 32 0" }));
}

TEST (MessageThreadTimer, EditorCommandsBecomeTheirRegisters)
{
    struct Case { const char* what; int command, value, channel; Trace expected; };
    // Each case runs on a fresh rig, so the queue and console start empty. The channel byte goes
    // out unchanged as the first register's value and the editor value as the second's: command 98
    // with channel 6 and value 2 gives reg 98 6, then reg 99 2.
    const Case cases[] = {
        { "MIX ignores the value",     32, 77, 9, { "reg 32 0" } },
        { "global mode",               96, 5, 0, { "reg 96 5" } },
        { "large strip 5, type 0",     98, 2, 6, { "reg 98 6", "reg 99 2" } },
        { "small strip 0",             100, 3, 1, { "reg 100 1", "reg 101 3" } },
        { "unknown command discarded", 97, 1, 1, {} },
    };

    for (const auto& c : cases)
    {
        AutomationRig rig (0);
        request (rig, c.command, c.value, c.channel);
        rig.engine.timerCallback (false);
        EXPECT_EQ (rig.take(), c.expected) << c.what;
        // Whether it is handled or discarded, the command byte is cleared to 0 afterwards.
        EXPECT_EQ (rig.s.commandRegister.command, 0) << c.what;
    }
}

TEST (MessageThreadTimer, AcceptedRegistersAreRemembered)
{
    AutomationRig rig (0);
    // Room for one register lets only the first of the large-strip pair through. Only accepted
    // registers are stored in registerValues, so entry 99 keeps the -7 planted here.
    rig.ops.registerRoom = 1;
    rig.console.registerValues[99] = -7;
    request (rig, 98, 2, 6);
    rig.engine.timerCallback (false);

    EXPECT_EQ (rig.take(), (Trace { "reg 98 6" })) << "the second entry finds the queue full";
    EXPECT_EQ (rig.console.registerValues[98], 6);
    EXPECT_EQ (rig.console.registerValues[99], -7);
}

TEST (MessageThreadTimer, WriteChannelsAreResentWhilePlaying)
{
    AutomationRig rig (3);
    // Channels 1 and 4 are WRITE and channel 5 is TOUCH; only the WRITE ones are queued, each with
    // flags 3.
    rig.mode (1, 1);
    rig.mode (4, 1);
    rig.mode (5, 2);
    rig.s.timerStep = 5;
    rig.engine.timerCallback (true);   // the transport starts between main passes
    rig.mainPasses (1, true);          // countdown 0: the pass queues both WRITE channels

    ChannelChangeEntry e;
    std::vector<std::pair<int, int>> queued;
    while (rig.engine.channelChangeQueue.pop (e))
        queued.emplace_back (e.flags, e.channel);
    EXPECT_EQ (queued, (std::vector<std::pair<int, int>> { { 3, 1 }, { 3, 4 } }));

    // Applying them reloads the countdown: the next pair comes 331 passes later.
    for (auto [flags, channel] : queued)
        rig.engine.manageFaderDataToDaw ((uint8_t) channel, (uint8_t) flags);
    // After the reload, 330 passes leave the queue empty and the 331st refills it with both
    // channels.
    rig.mainPasses (330, true);
    EXPECT_TRUE (rig.engine.channelChangeQueue.isEmpty());
    rig.mainPasses (1, true);
    EXPECT_EQ (rig.engine.channelChangeQueue.size(), 2u);
}

TEST (MessageThreadTimer, NoResendWhileStoppedOrWithoutTheWrapper)
{
    AutomationRig rig (3);
    rig.mode (1, 1);
    // While stopped, a WRITE channel is never resent, however many passes go by.
    rig.mainPasses (100, false);
    EXPECT_TRUE (rig.engine.channelChangeQueue.isEmpty());

    // While stopped the countdown keeps restarting at 30: playing, the next run-out sends.
    rig.s.writeRefreshCountdown = 0;
    rig.mainPasses (1, false);
    EXPECT_EQ (rig.s.writeRefreshCountdown, 30);
    rig.mainPasses (30, true);
    EXPECT_TRUE (rig.engine.channelChangeQueue.isEmpty());
    // Thirty playing passes after the restart at 30 are not enough; the one WRITE channel is sent
    // on the thirty-first.
    rig.mainPasses (1, true);
    EXPECT_EQ (rig.engine.channelChangeQueue.size(), 1u);

    AutomationRig plain (3);
    // With auWrapper false there is no resend, even while playing and past a full countdown.
    plain.s.auWrapper = false;
    plain.mode (1, 1);
    plain.mainPasses (40, true);
    EXPECT_TRUE (plain.engine.channelChangeQueue.isEmpty());
}

TEST (MessageThreadTimer, LinkToggleSendsBothChannelsOnTheNextPass)
{
    AutomationRig rig (0);
    rig.s.faderDataChanged[4] = 3;
    rig.s.faderDataChanged[5] = 1;
    rig.s.dawCut[4] = 1;
    rig.s.txDawAbs[4] = 500;
    rig.s.txDawTrim[5] = 77;

    // Linking channel 4 also links its partner 5 and asks for two passes of link handling.
    rig.engine.toggleLink (4);
    EXPECT_EQ (rig.console.linkFlag[4], 1);
    EXPECT_EQ (rig.console.linkFlag[5], 1);
    EXPECT_EQ (rig.s.linkChangePasses, 2);

    rig.engine.timerCallback (false);
    // Each fader value packs the change flags from bit 11, the DAW cut at bit 10 and the absolute
    // level below them. For channel 4: 3<<11 is 6144, 1<<10 is 1024, plus 500 gives 7668, with
    // trim 0. Channel 5 has only flags 1, which gives 2048, with trim 77.
    EXPECT_EQ (rig.take(), (Trace { "fader 4 " + std::to_string (3 << 11 | 1 << 10 | 500) + " 0",
                                    "fader 5 " + std::to_string (1 << 11) + " 77" }));
    EXPECT_EQ (rig.s.faderDataChanged[4], 0);
    EXPECT_EQ (rig.s.faderDataChanged[5], 0);
    EXPECT_EQ (rig.s.linkChangePasses, 1);

    // The second link pass finds both change flags already cleared, so it sends nothing and only
    // uses up the count.
    rig.mainPasses (1, false);
    EXPECT_EQ (rig.take(), Trace {});
    EXPECT_EQ (rig.s.linkChangePasses, 0);

    // A second toggle on 4 unlinks the pair again.
    rig.engine.toggleLink (4);
    EXPECT_EQ (rig.console.linkFlag[5], 0);
    rig.engine.toggleLink (7);   // the last channel has no partner to take along
    EXPECT_EQ (rig.console.linkFlag[7], 1);
    EXPECT_EQ (rig.console.linkFlag[8], 0);
}

TEST (MessageThreadTimer, MixOnSendsGlobalModeZeroFifteenPassesLater)
{
    AutomationRig rig (0);
    rig.mode (2, 3);
    rig.s.dawCut[2] = 1;
    // Switching MIX on clears the channel's plugin auto mode and DAW cut at once. Global mode 0 is
    // then sent on the fifteenth main pass, and only once.
    rig.engine.mixSwitchedOn();
    EXPECT_EQ (rig.console.pluginAutoMode[2], 0);
    EXPECT_EQ (rig.s.dawCut[2], 0);

    rig.mainPasses (14, false);
    EXPECT_EQ (rig.take(), Trace {});
    rig.mainPasses (1, false);
    EXPECT_EQ (rig.take(), (Trace { "reg 96 0" }));
    rig.mainPasses (20, false);
    EXPECT_EQ (rig.take(), Trace {});
}

TEST (MessageThreadTimer, TransportStartByMode)
{
    AutomationRig rig (0);
    rig.mode (0, 0);
    rig.mode (1, 1);   // WRITE
    rig.mode (2, 2);   // TOUCH, switch held
    rig.mode (3, 3);   // READ
    rig.mode (4, 5);   // TRIM WRITE
    rig.mode (5, 7);   // TRIM READ
    rig.console.channelSwitch[2] = 1;
    rig.console.consolePosition[4] = 400;
    rig.console.consoleCut[4] = 1;
    rig.s.timerStep = 5;

    // On a start each mode acts on its own. WRITE 1 gets both point calls, and TOUCH 2, READ 3 and
    // TRIM READ 5 start cut reads. TRIM WRITE 4 takes the console's position 400 and cut 1.
    // Register 1 goes to 2, and the held switch on TOUCH 2 adds a switch cut. Mode-0 channel 0
    // gets nothing.
    rig.engine.timerCallback (true);
    EXPECT_EQ (rig.take(), (Trace { "pointV 1", "pointC 1", "cutRead 2", "cutRead 3", "trimWrite 4 400", "cutWrite 4 1",
                                    "cutRead 5", "reg 1 2", "switchCut 2 1" }));
    // The reading channels 2, 3 and 5 are marked changed with 1; WRITE channel 1 is not.
    for (int c : { 2, 3, 5 })
        EXPECT_EQ (rig.s.faderDataChanged[(size_t) c], 1) << c;
    EXPECT_EQ (rig.s.faderDataChanged[1], 0);

    rig.engine.timerCallback (true);
    EXPECT_EQ (rig.take(), Trace {}) << "only a change of the transport acts";
}

TEST (MessageThreadTimer, TransportChangeFollowsTheSwitchesAndTypeTwo)
{
    AutomationRig rig (0);
    rig.mode (1, 1);
    rig.mode (2, 3);
    // With the write-volume, write-cut and read-cut switches off, a start only sets register 1 to
    // 2.
    rig.s.writeVolSwitch = 0;
    rig.s.writeCutSwitch = 0;
    rig.s.readCutSwitch = 0;
    rig.s.timerStep = 5;
    rig.engine.timerCallback (true);
    EXPECT_EQ (rig.take(), (Trace { "reg 1 2" }));

    AutomationRig two (2);
    two.mode (0, 0);
    two.mode (1, 1);
    two.mode (2, 3);
    two.mode (3, 3);
    two.mode (4, 5);
    for (int c : { 0, 1, 2, 4 })
        two.console.cutWriteEnable[(size_t) c] = 1;
    two.s.writeCutSwitch = 0;   // type 2 follows the console's enable instead
    two.s.timerStep = 5;
    // On type 2 every channel with the enable set gets a pointC, including mode-0 channel 0 and
    // READ channel 2, which then gets no cutRead. READ channel 3 has no enable and keeps its
    // cutRead. TRIM WRITE 4 sends position 1000 because this test sets no position.
    two.engine.timerCallback (true);
    EXPECT_EQ (two.take(), (Trace { "pointC 0", "pointV 1", "pointC 1", "pointC 2", "cutRead 3",
                                    "trimWrite 4 1000", "cutWrite 4 0", "pointC 4", "reg 1 2" }));
}

TEST (MessageThreadTimer, TransportStopEndsCutGesturesAndStartsTheSequence)
{
    AutomationRig rig (3, 3);
    rig.mode (0, 1);
    rig.s.switchCutActive.fill (1);
    rig.s.timerStep = 5;
    rig.engine.timerCallback (true);
    rig.take();

    // The stop calls pointV and pointC for WRITE channel 0 and ends the switch cut on each channel
    // below the system size. It then sets register 1 to 0 and arms the stop sequence at state 1
    // with a countdown of 100.
    rig.engine.timerCallback (false);
    EXPECT_EQ (rig.take(), (Trace { "pointV 0", "pointC 0", "endC 0", "endC 1", "endC 2", "reg 1 0" }));
    EXPECT_EQ (rig.s.switchCutActive[0], 0);
    EXPECT_EQ (rig.s.switchCutActive[2], 0);
    EXPECT_EQ (rig.s.switchCutActive[3], 1) << "beyond the system size nothing is touched";
    EXPECT_EQ (rig.s.stopSequenceState, 1);
    EXPECT_EQ (rig.s.stopSequenceCountdown, 100);
}

TEST (MessageThreadTimer, SwitchParametersPushRegisterThirtySixAndMoveGestures)
{
    AutomationRig rig (0, 4);
    rig.mode (0, 1);   // WRITE
    rig.mode (1, 2);   // TOUCH
    rig.mode (2, 3);   // READ
    rig.mode (3, 5);   // TRIM WRITE
    rig.s.timerStep = 5;

    rig.s.readVolSwitch = 0;
    rig.engine.parameterChanged ("RWS1", 0.0f);
    EXPECT_EQ (rig.take(), Trace {}) << "handed to the next tick";
    // With every switch on the value is 15; read-volume off takes 2 from it, giving 13, which is
    // pushed as register 36 and kept in globalRwAutoState.
    rig.engine.timerCallback (false);
    EXPECT_EQ (rig.take(), (Trace { "reg 36 13" }));
    EXPECT_EQ (rig.s.globalRwAutoState, 13);

    // Write-cut on starts cut gestures on WRITE, TOUCH and TRIM WRITE channels 0, 1 and 3 but not
    // on READ channel 2. The value stays 13 because that switch was already on.
    rig.engine.parameterChanged ("RWS4", 1.0f);
    rig.engine.timerCallback (false);
    EXPECT_EQ (rig.take(), (Trace { "reg 36 13", "startC 0", "startC 1", "startC 3" }));

    rig.s.writeVolSwitch = 0;
    // Write-volume off takes 8, giving 5. It ends volume gestures only on WRITE and TRIM WRITE
    // channels 0 and 3 and leaves TOUCH channel 1 alone.
    rig.engine.parameterChanged ("RWS2", 0.0f);
    rig.engine.timerCallback (false);
    EXPECT_EQ (rig.take(), (Trace { "reg 36 5", "endV 0", "endV 3" }));

    rig.s.readCutSwitch = 0;
    rig.s.dawCut.fill (1);
    // Read-cut off takes 1, giving 4. It silences the DAW cut on each channel below the system
    // size of 4 and clears dawCut there, so entry 4 stays 1.
    rig.engine.parameterChanged ("RWS3", 0.0f);
    rig.engine.timerCallback (false);
    EXPECT_EQ (rig.take(), (Trace { "reg 36 4", "silentC 0 0", "silentC 1 0", "silentC 2 0", "silentC 3 0" }));
    EXPECT_EQ (rig.s.dawCut[3], 0);
    EXPECT_EQ (rig.s.dawCut[4], 1);
}

TEST (MessageThreadTimer, CutWriteSwitchOnTypeTwoHonoursTheConsoleEnable)
{
    AutomationRig rig (2, 2);
    rig.mode (0, 1);
    rig.mode (1, 1);
    rig.console.cutWriteEnable[1] = 1;
    rig.s.timerStep = 5;

    // On type 2, write-cut on starts a cut gesture only where the console enable is set and ends
    // it on WRITE channel 0, which has no enable. Switching it off takes 4 from 15, giving 11, and
    // ends both.
    rig.engine.parameterChanged ("RWS4", 1.0f);
    rig.engine.timerCallback (false);
    EXPECT_EQ (rig.take(), (Trace { "reg 36 15", "endC 0", "startC 1" }));

    rig.s.writeCutSwitch = 0;
    rig.engine.parameterChanged ("RWS4", 0.0f);
    rig.engine.timerCallback (false);
    EXPECT_EQ (rig.take(), (Trace { "reg 36 11", "endC 0", "endC 1" }));
}

TEST (MessageThreadTimer, StatusPresetAndOtherParameters)
{
    AutomationRig rig (0);
    rig.s.timerStep = 5;
    rig.engine.parameterChanged ("STATUSPRESET", 5.0f);
    rig.engine.parameterChanged ("A3", 1.0f);
    rig.engine.parameterChanged ("MIXONOFFSTATE", 1.0f);
    // Of the three parameters, only STATUSPRESET yields a register write on this tick; A3 and
    // MIXONOFFSTATE add nothing to the trace.
    rig.engine.timerCallback (false);
    EXPECT_EQ (rig.take(), (Trace { "reg 34 5" }));
    EXPECT_EQ (rig.console.registerValues[34], 5);
}

TEST (MessageThreadTimer, ParameterCallbacksFromAHostThreadActOnTheTimersThread)
{
    AutomationRig rig (0);
    rig.mode (0, 1);
    rig.s.timerStep = 5;

    // The host thread only stores the changes, so nothing is traced before the next tick. That
    // tick runs them in call order, and callingThreads shows each operation ran on the thread that
    // called timerCallback.
    std::thread host ([&rig] {
        rig.engine.parameterChanged ("RWS2", 1.0f);
        rig.engine.parameterChanged ("STATUSPRESET", 3.0f);
    });
    host.join();
    EXPECT_TRUE (rig.ops.trace.empty());

    rig.engine.timerCallback (false);
    EXPECT_EQ (rig.take(), (Trace { "reg 36 15", "startV 0", "reg 34 3" }));
    for (auto id : rig.ops.callingThreads)
        EXPECT_EQ (id, std::this_thread::get_id());
}

TEST (MessageThreadTimer, StatusPresetKeepsTheIntegerPartModulo256)
{
    struct Case { float value; Trace expected; };
    // 7.9 is cut to 7 and 259 wraps to 259 - 256 = 3; NaN and infinity send nothing.
    const Case cases[] = {
        { 7.9f, { "reg 34 7" } },
        { 259.0f, { "reg 34 3" } },
        { std::numeric_limits<float>::quiet_NaN(), {} },
        { std::numeric_limits<float>::infinity(), {} },
    };

    for (const auto& c : cases)
    {
        AutomationRig rig (0);
        rig.s.timerStep = 5;
        rig.engine.parameterChanged ("STATUSPRESET", c.value);
        rig.engine.timerCallback (false);
        EXPECT_EQ (rig.take(), c.expected) << c.value;
    }
}

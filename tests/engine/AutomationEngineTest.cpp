/*
 * Drives the automation engine through an AutomationRig built from a type and a system size, then
 * compares the rig's recorded call trace and its console and shared state with exact expectations.
 * The tests cover resetting every channel and the editor, switching the mix off, reinitialising
 * channels, applying queued console changes to the host, and feeding a parsed console block into
 * the change queue. Each take() empties the trace, so later checks see only calls made after it.
 * The order of the trace entries is checked as well as their content.
 */
#include <gtest/gtest.h>
#include "engine/support/AutomationRig.h"

TEST (AutomationEngine, ResetPutsEveryChannelToOffAndTellsTheEditor)
{
    // System size 2 limits the reset to channels 0 and 1, which is why channel 2's mode 3
    // survives.
    AutomationRig rig (0, 2);
    rig.mode (0, 1);
    rig.console.consoleCut[0] = 1;
    rig.console.consolePosition[0] = 123;
    rig.console.consoleTouch[0] = 1;
    rig.s.consoleValue[0] = 0.4f;
    rig.mode (2, 3);   // beyond the system size: untouched

    rig.engine.resetAllChannelParamtersAndEditorUi();
    // Each channel gives eight entries in a fixed order: mode 0, cut 0, dB position 1000 and float
    // 0.0 to the tree, three end entries, then touch state 0. Channel 0 finishes before channel 1
    // starts.
    EXPECT_EQ (rig.take(), (Trace {
        "tree pluginAutoMode 0 0", "tree consoleCutState 0 0", "tree consoleFaderDbValue 0 1000",
        "tree consoleFaderFloatValue 0 0.0", "endV 0", "endC 0", "endT 0", "tree touchState 0 0",
        "tree pluginAutoMode 1 0", "tree consoleCutState 1 0", "tree consoleFaderDbValue 1 1000",
        "tree consoleFaderFloatValue 1 0.0", "endV 1", "endC 1", "endT 1", "tree touchState 1 0" }));

    EXPECT_EQ (rig.console.pluginAutoMode[0], 0);
    EXPECT_EQ (rig.console.consoleCut[0], 0);
    EXPECT_EQ (rig.console.consolePosition[0], 1000);
    EXPECT_EQ (rig.console.consoleTouch[0], 0);
    EXPECT_EQ (rig.s.consoleValue[0], 0.0f);
    EXPECT_EQ (rig.console.pluginAutoMode[2], 3);
}

TEST (AutomationEngine, MixOffResetsAndReappliesOffOnEveryChannel)
{
    AutomationRig rig (0, 2);
    rig.mode (0, 1);
    rig.mode (1, 3);
    // Every host cut starts set, so the checks below show that mixSwitchedOff clears them.
    rig.s.dawCut.fill (1);

    rig.engine.mixSwitchedOff();

    // The reset, every mode to OFF, then each channel's OFF entry with a full
    // re-application (the manager's silent cut, then the console's cut).
    Trace expected;
    // Builds the same eight-entry reset block per channel that the reset test expects.
    for (int c = 0; c < 2; ++c)
    {
        const auto n = std::to_string (c);
        expected.insert (expected.end(), { "tree pluginAutoMode " + n + " 0", "tree consoleCutState " + n + " 0",
                                           "tree consoleFaderDbValue " + n + " 1000", "tree consoleFaderFloatValue " + n + " 0.0",
                                           "endV " + n, "endC " + n, "endT " + n, "tree touchState " + n + " 0" });
    }
    // After both resets the modes are written again for both channels before any per-channel OFF
    // handling. Each channel then gets two silent cut entries with value 0.
    expected.insert (expected.end(), { "tree pluginAutoMode 0 0", "tree pluginAutoMode 1 0",
                                       "endV 0", "endC 0", "endT 0", "silentC 0 0", "silentC 0 0",
                                       "endV 1", "endC 1", "endT 1", "silentC 1 0", "silentC 1 0" });
    EXPECT_EQ (rig.take(), expected);
    EXPECT_EQ (rig.console.pluginAutoMode[0], 0);
    EXPECT_EQ (rig.s.dawCut[0], 0);
    EXPECT_EQ (rig.s.dawCut[1], 0);
}

TEST (AutomationEngine, InitChannelsEndsGesturesAndForgetsTheConsole)
{
    AutomationRig rig (0, 2);
    rig.mode (1, 5);
    // Each field is set to a non-default value, so every check below shows whether initChannels
    // cleared it or kept it.
    rig.console.lastChannelWord[1] = 0x1234;
    rig.console.linkFlag[0] = 1;
    rig.console.cutWriteEnable[1] = 1;
    rig.console.consolePosition[1] = 5;
    rig.s.touchLatchHold[1] = 1;
    rig.s.txDawAbs[1] = 9;
    rig.s.dawCut[1] = 1;
    rig.s.faderDataChanged[1] = 3;
    rig.s.switchCutActive[1] = 1;
    rig.s.cutResend[1] = 1;
    rig.s.isPlaying = rig.s.wasPlaying = 1;
    rig.s.timerStep = 3;

    rig.engine.initChannels();
    // initChannels ends three gestures per channel but writes nothing to the tree.
    EXPECT_EQ (rig.take(), (Trace { "endV 0", "endC 0", "endT 0", "endV 1", "endC 1", "endT 1" }));
    EXPECT_EQ (rig.console.lastChannelWord[1], 0);
    EXPECT_EQ (rig.console.pluginAutoMode[1], 0);
    EXPECT_EQ (rig.console.linkFlag[0], 0);
    EXPECT_EQ (rig.console.cutWriteEnable[1], 0);
    EXPECT_EQ (rig.console.consolePosition[1], 1000);
    EXPECT_EQ (rig.s.touchLatchHold[1], 0);
    EXPECT_EQ (rig.s.txDawAbs[1], 0);
    EXPECT_EQ (rig.s.dawCut[1], 0);
    EXPECT_EQ (rig.s.faderDataChanged[1], 0);
    // switchCutActive and cutResend keep their values, unlike the other per-channel fields set
    // above.
    EXPECT_EQ (rig.s.switchCutActive[1], 1) << "kept";
    EXPECT_EQ (rig.s.cutResend[1], 1) << "kept";
    // timerStep becomes 30 and wasPlaying is cleared, even though isPlaying was left at 1.
    EXPECT_EQ (rig.s.timerStep, 30);
    EXPECT_EQ (rig.s.wasPlaying, 0);

    // A playing transport is taken as a new start on the next tick.
    rig.s.timerStep = 5;
    // Because wasPlaying was cleared, a tick with the transport playing gives a single reg entry,
    // even with timerStep set back to 5.
    rig.engine.timerCallback (true);
    EXPECT_EQ (rig.take(), (Trace { "reg 1 2" }));
}

TEST (AutomationEngine, ConsoleToDawAppliesQueuedChangesInOrder)
{
    AutomationRig rig (3);
    rig.mode (1, 1);
    rig.mode (2, 0);
    rig.console.consoleCut[2] = 1;
    rig.console.consolePosition[1] = 250;
    // takeConsolePosition turns the console position into consoleValue through the fader law.
    // Position 250 gives law.dBToData(250).
    rig.engine.takeConsolePosition (1);
    EXPECT_FLOAT_EQ (rig.s.consoleValue[1], rig.law.dBToData (250));

    // Entries are {channel, flags}. Channel 2 is pushed first and is applied first, as the trace
    // shows.
    rig.engine.channelChangeQueue.push ({ 2, 2 });
    rig.engine.channelChangeQueue.push ({ 1, 1 });
    rig.engine.consoleToDaw();

    std::ostringstream v;
    v << rig.law.dBToData (250);
    // Channel 2 in mode 0 gives a silent cut carrying the console's cut 1. Channel 1 in mode 1
    // writes its stored value, which v turns into text for the comparison.
    EXPECT_EQ (rig.take(), (Trace { "silentC 2 1", "writeV 1 " + v.str() }));
    EXPECT_TRUE (rig.engine.channelChangeQueue.isEmpty());
}

TEST (AutomationEngine, ParsedChannelFeedsValueTrimBasesAndQueue)
{
    AutomationRig rig (3);
    ConsoleDataBlock block;
    // Only channel 2 carries a word, with position 300 and mode 5. The change flags mark the
    // channel words as changed.
    block.setChannelWord (2, ChannelWord { 300, 0, 5, 0, 0 }.encode());
    block.setChangeFlags (LinkProtocol::flagChannelWords);
    // The host trim for channel 2 becomes the trim base, converted to dB.
    rig.ops.values[{ ChannelParameter::trim, 2 }] = 0.4f;

    // The block is parsed for 8 channels. Every channel's record, unchanged ones included, is then
    // handed to the engine.
    const auto changes = ConsoleDataParser::parse (block, rig.console, { 8, true, false, false });
    for (int c = 0; c < 8; ++c)
        rig.engine.consoleChannelChanged (c, changes.channels[(size_t) c]);

    EXPECT_FLOAT_EQ (rig.s.consoleValue[2], rig.law.dBToData (300));
    EXPECT_EQ (rig.s.trimBasePosition[2], rig.law.dataToDB (0.4f));
    EXPECT_EQ (rig.s.trimBaseConsolePosition[2], 300);

    ChannelChangeEntry e;
    ASSERT_TRUE (rig.engine.channelChangeQueue.pop (e));
    EXPECT_EQ (e.channel, 2);
    // The flag value 11 (8 + 2 + 1) is what the parser reports for this word. It is checked
    // exactly, so a lost or extra bit fails.
    EXPECT_EQ (e.flags, 11);
    // The seven unchanged channels queued nothing.
    EXPECT_FALSE (rig.engine.channelChangeQueue.pop (e));

    rig.engine.consoleChannelChanged (96, changes.channels[2]);   // out of range: ignored
    EXPECT_TRUE (rig.engine.channelChangeQueue.isEmpty());
}

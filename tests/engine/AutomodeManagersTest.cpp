/*
 * Checks the per-type automode managers. One runAutomodeManager call for a channel and mode must
 * give an exact trace of gesture calls and set the resend and switch-cut flags the type expects.
 * runCases builds a fresh rig for each row, so no state carries over. A setUp lambda fixes the
 * links, holds and switches shared by a table. Types 0 and 1 treat a linked even/odd pair as one
 * unit driven from the even channel. Type 2 ties its cut to the console's cut write enable. Types
 * 3 to 7 share one table and ignore links.
 */
#include <gtest/gtest.h>
#include "engine/support/AutomationRig.h"

namespace
{
// One table row: a label for failure output, the rig type, the channel, the mode passed to the
// manager, and the full trace expected.
struct ManagerCase
{
    const char* what;
    int type;
    int channel;
    int mode;
    Trace expected;
};

// Each row gets its own rig, so flags set by one row never reach the next. Failures name the row
// by its label.
void runCases (std::initializer_list<ManagerCase> cases, const std::function<void (AutomationRig&)>& setUp)
{
    for (const auto& c : cases)
    {
        AutomationRig rig (c.type);
        setUp (rig);
        rig.engine.runAutomodeManager (c.channel, c.mode);
        EXPECT_EQ (rig.take(), c.expected) << c.what;
    }
}
} // namespace

// Odd channel 5 gives nothing; even channel 4 drives both, and pointV is made for channel 4 alone.
// Mode 12 has bit 3 set and is ignored. Mode 17 (binary 10001) has bit 3 clear, and its low three
// bits give 1, so it runs as WRITE.
TEST (AutomodeManagers, TypeZeroLinkedPairFollowsItsTable)
{
    // Channels 4 and 5 linked; both write switches on; the even channel is not held.
    runCases ({
        { "odd channel of the pair", 0, 5, 1, {} },
        { "WRITE", 0, 4, 1, { "startV 4", "startC 4", "startV 5", "startC 5", "endT 4", "endT 5", "pointV 4" } },
        { "OFF", 0, 4, 0, { "endV 4", "endC 4", "endV 5", "endC 5", "endT 4", "endT 5", "silentC 4 0", "silentC 5 0" } },
        { "TOUCH", 0, 4, 2, { "endV 4", "endC 4", "endV 5", "endC 5", "endT 4", "endT 5" } },
        { "READ", 0, 4, 3, { "endV 4", "endC 4", "endV 5", "endC 5", "endT 4", "endT 5" } },
        { "TRIM WRITE", 0, 4, 5, { "endV 4", "endC 4", "endV 5", "endC 5", "startT 4", "startT 5", "pointT 4", "pointT 5" } },
        { "TRIM TOUCH", 0, 4, 6, { "endV 4", "endC 4", "endV 5", "endC 5", "endT 4", "endT 5" } },
        { "bit 3 set", 0, 4, 12, {} },
        { "unassigned 4", 0, 4, 4, {} },
        { "17 acts as WRITE", 0, 4, 17, { "startV 4", "startC 4", "startV 5", "startC 5", "endT 4", "endT 5", "pointV 4" } },
        { "type 1 like type 0", 1, 4, 1, { "startV 4", "startC 4", "startV 5", "startC 5", "endT 4", "endT 5", "pointV 4" } },
    }, [] (AutomationRig& rig) { rig.link (4); });
}

// With the even channel held, WRITE ends the cut on both channels instead of starting it. A write
// switch turned off removes that gesture's start, and for the fader its point too.
TEST (AutomodeManagers, TypeZeroWriteDecidesTheCutByTheEvenChannelsHoldAndTheSwitches)
{
    runCases ({
        { "even channel held", 0, 4, 1, { "startV 4", "endC 4", "startV 5", "endC 5", "endT 4", "endT 5", "pointV 4" } },
    }, [] (AutomationRig& rig) { rig.link (4); rig.s.touchLatchHold[4] = 1; rig.s.touchLatchHold[5] = 0; });

    runCases ({
        { "fader write off: no point", 0, 2, 1, { "endV 2", "startC 2", "endT 2" } },
    }, [] (AutomationRig& rig) { rig.s.writeVolSwitch = 0; });

    runCases ({
        { "cut write off", 0, 2, 1, { "startV 2", "endC 2", "endT 2", "pointV 2" } },
    }, [] (AutomationRig& rig) { rig.s.writeCutSwitch = 0; });
}

// TOUCH on pair 4/5 marks level resend on both channels but cut resend only on channel 4, and
// keeps both switch cuts.
TEST (AutomodeManagers, TypeZeroFlagsForPairsAndSingles)
{
    AutomationRig rig (0);
    rig.link (4);
    rig.s.switchCutActive.fill (1);

    rig.engine.runAutomodeManager (4, 2);   // TOUCH on the pair
    EXPECT_EQ (rig.s.levelResend[4], 1);
    EXPECT_EQ (rig.s.levelResend[5], 1);
    EXPECT_EQ (rig.s.cutResend[4], 1);
    EXPECT_EQ (rig.s.cutResend[5], 0);
    EXPECT_EQ (rig.s.switchCutActive[4], 1) << "a pair keeps its switch cut in TOUCH";
    EXPECT_EQ (rig.s.switchCutActive[5], 1);

    rig.engine.runAutomodeManager (4, 5);   // TRIM WRITE clears the even channel's only
    EXPECT_EQ (rig.s.switchCutActive[4], 0);
    EXPECT_EQ (rig.s.switchCutActive[5], 1);

    // WRITE on the pair then clears the odd channel's switch cut, which TRIM WRITE had left set.
    rig.engine.runAutomodeManager (4, 1);
    EXPECT_EQ (rig.s.switchCutActive[5], 0);

    rig.engine.runAutomodeManager (2, 3);   // READ on a single channel
    EXPECT_EQ (rig.s.levelResend[2], 1);
    EXPECT_EQ (rig.s.cutResend[2], 1);
    // On a single channel READ marks both resends and clears the switch cut.
    EXPECT_EQ (rig.s.switchCutActive[2], 0);
}

// System size 7: channel 6 is linked, but its partner 7 lies outside, so OFF treats channel 6 as
// single.
TEST (AutomodeManagers, PairNeedsBothChannelsBelowTheSystemSize)
{
    AutomationRig rig (0, 7);
    rig.console.linkFlag[6] = 1;

    rig.engine.runAutomodeManager (6, 0);
    // Single OFF on type 0 ends all three gestures and sends a silent cut of 0 for that channel
    // alone.
    EXPECT_EQ (rig.take(), (Trace { "endV 6", "endC 6", "endT 6", "silentC 6 0" }));

    // No parameters at or above the system size: nothing is touched there.
    rig.engine.runAutomodeManager (7, 1);
    rig.engine.runAutomodeManager (96, 1);
    // The FF manager, called directly with channel 200, must also do nothing.
    rig.engine.automodeManagers().doFFAutomodeManager (200, 1);
    EXPECT_EQ (rig.take(), Trace {});
}

// On type 2, with the enable and both switches on, every known mode starts a cut gesture and
// writes a cut point. Without the enable, or with both switches off, the cut ends instead. TRIM
// WRITE starts the trim gesture but writes no trim point. Mode 9 (binary 1001) runs nothing here,
// while types 3 to 7 run 9 as WRITE.
TEST (AutomodeManagers, TypeTwoFollowsItsTable)
{
    // Channel 3: cut write enabled on the console, both write switches on.
    runCases ({
        { "OFF opens the cut", 2, 3, 0, { "endV 3", "endT 3", "startC 3", "pointC 3" } },
        { "WRITE", 2, 3, 1, { "startV 3", "pointV 3", "endT 3", "startC 3", "pointC 3" } },
        { "TOUCH", 2, 3, 2, { "endV 3", "endT 3", "startC 3", "pointC 3" } },
        { "READ", 2, 3, 3, { "endV 3", "endT 3", "startC 3", "pointC 3" } },
        { "TRIM WRITE: no trim point", 2, 3, 5, { "endV 3", "startT 3", "startC 3", "pointC 3" } },
        { "TRIM READ", 2, 3, 7, { "endV 3", "endT 3", "startC 3", "pointC 3" } },
        { "unassigned 4", 2, 3, 4, {} },
        { "above 7 is not masked", 2, 3, 9, {} },
    }, [] (AutomationRig& rig) { rig.console.cutWriteEnable[3] = 1; });

    runCases ({
        { "OFF without cut write", 2, 3, 0, { "endV 3", "endT 3", "endC 3" } },
        { "WRITE without cut write", 2, 3, 1, { "startV 3", "pointV 3", "endT 3", "endC 3" } },
    }, [] (AutomationRig&) {});

    // With both switches off, even WRITE loses its fader start and point and ends every gesture.
    runCases ({
        { "cut write switch off", 2, 3, 0, { "endV 3", "endT 3", "endC 3" } },
        { "fader write switch off", 2, 3, 1, { "endV 3", "endT 3", "endC 3" } },
    }, [] (AutomationRig& rig) { rig.console.cutWriteEnable[3] = 1; rig.s.writeCutSwitch = rig.s.writeVolSwitch = 0; });

    // Type 2 ignores links: odd channel 5 runs as an ordinary channel, where type 0 would do
    // nothing.
    runCases ({
        { "no pairs on type 2", 2, 5, 0, { "endV 5", "endT 5", "endC 5" } },
    }, [] (AutomationRig& rig) { rig.link (4); });
}

// Type 2 marks both resends in TOUCH and clears the switch cut, even for the unassigned mode 4.
TEST (AutomodeManagers, TypeTwoAndOtherFlags)
{
    AutomationRig two (2);
    two.s.switchCutActive.fill (1);
    two.engine.runAutomodeManager (1, 2);
    two.engine.runAutomodeManager (2, 4);
    EXPECT_EQ (two.s.levelResend[1], 1);
    EXPECT_EQ (two.s.cutResend[1], 1);
    EXPECT_EQ (two.s.switchCutActive[1], 0);
    EXPECT_EQ (two.s.switchCutActive[2], 0) << "mode 4 still clears the switch cut";

    // On type 3 only READ marks the level resend; TOUCH and TRIM READ (mode 7) mark only the cut.
    AutomationRig three (3);
    three.engine.runAutomodeManager (1, 2);   // TOUCH marks only the cut
    three.engine.runAutomodeManager (2, 3);
    three.engine.runAutomodeManager (3, 7);
    EXPECT_EQ (three.s.levelResend[1], 0);
    EXPECT_EQ (three.s.cutResend[1], 1);
    EXPECT_EQ (three.s.levelResend[2], 1);
    EXPECT_EQ (three.s.cutResend[2], 1);
    EXPECT_EQ (three.s.levelResend[3], 0);
    EXPECT_EQ (three.s.cutResend[3], 1);
}

// These types write no trim point in TRIM WRITE; they only start the trim gesture. Linked channels
// run singly.
TEST (AutomodeManagers, TypesThreeToSevenFollowTheirTable)
{
    runCases ({
        { "OFF", 3, 3, 0, { "endV 3", "endC 3", "endT 3" } },
        { "WRITE", 3, 3, 1, { "startV 3", "pointV 3", "startC 3", "endT 3" } },
        { "9 acts as WRITE", 5, 3, 9, { "startV 3", "pointV 3", "startC 3", "endT 3" } },
        { "TOUCH", 4, 3, 2, { "endV 3", "endC 3", "endT 3" } },
        { "READ", 6, 3, 3, { "endV 3", "endC 3", "endT 3" } },
        { "unassigned 4", 7, 3, 4, {} },
        { "TRIM WRITE: no trim point", 3, 3, 5, { "endV 3", "endC 3", "startT 3" } },
        { "TRIM TOUCH", 3, 3, 6, { "endV 3", "endC 3", "endT 3" } },
        { "no pairs", 3, 5, 1, { "startV 5", "pointV 5", "startC 5", "endT 5" } },
    }, [] (AutomationRig& rig) { rig.link (4); });

    // A held channel ends its cut in WRITE instead of starting it.
    runCases ({
        { "held channel keeps its cut closed", 3, 3, 1, { "startV 3", "pointV 3", "endC 3", "endT 3" } },
    }, [] (AutomationRig& rig) { rig.s.touchLatchHold[3] = 1; });

    runCases ({
        { "fader write off", 3, 3, 1, { "endV 3", "startC 3", "endT 3" } },
    }, [] (AutomationRig& rig) { rig.s.writeVolSwitch = 0; });
}

// automationBlockChanged runs the manager for each channel below the system size, in channel
// order, with its stored mode. Channel 1 was never set, so it gets the OFF sequence.
TEST (AutomodeManagers, AutomationBlockRerunsEveryChannelWithItsMode)
{
    AutomationRig rig (3, 3);
    rig.mode (0, 1);
    rig.mode (2, 1);

    rig.engine.automationBlockChanged();
    EXPECT_EQ (rig.take(), (Trace { "startV 0", "pointV 0", "startC 0", "endT 0",
                                    "endV 1", "endC 1", "endT 1",
                                    "startV 2", "pointV 2", "startC 2", "endT 2" }));
}

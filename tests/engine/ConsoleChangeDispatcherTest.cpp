/*
 * Exercises manageFaderDataToDaw, which takes one channel and a set of change flags and turns them
 * into host writes by the channel's mode, the rig type and the write and read switches. The flag
 * constants are single bits, so cases combine them with |. The tests cover the single-channel
 * table, the type 2 cut conditions, a mode change that runs the manager before the writes, the
 * write refresh countdown, linked pairs on type 0, the touch latch hold, and channels outside the
 * system size.
 */
#include <gtest/gtest.h>
#include "engine/support/AutomationRig.h"

namespace
{
// Bit values of the flags argument. Their sum 15 sets position, cut, touch and mode at once.
constexpr uint8_t pos = 1, cut = 2, touchFlag = 4, modeFlag = 8, sw = 16;

// One row: a label, the rig type, the channel's mode, the flags to dispatch and the exact trace
// expected.
struct DispatchCase
{
    const char* what;
    int type;
    int mode;
    uint8_t flags;
    Trace expected;
};
} // namespace

TEST (ConsoleChangeDispatcher, SingleChannelWritesByModeAndType)
{
    // Channel 3, console cut on, position 300 (value 0.25 stored), switch held,
    // cut write enabled, every switch on.
    const DispatchCase cases[] = {
        { "OFF move writes nothing",        0, 0, pos, {} },
        { "OFF cut type 0: silent",         0, 0, cut, { "silentC 3 1" } },
        { "OFF cut type 2: written",        2, 0, cut, { "writeC 3 1" } },
        { "OFF cut type 5: silent",         5, 0, cut, { "silentC 3 1" } },
        { "OFF cut type 7: silent",         7, 0, cut, { "silentC 3 1" } },
        { "WRITE move and cut",             3, 1, pos | cut, { "writeV 3 0.25", "cutWrite 3 1" } },
        { "TOUCH cut type 0",               0, 2, cut, { "silentC 3 1" } },
        { "TOUCH cut type 2",               2, 2, cut, { "writeC 3 1" } },
        { "TOUCH cut type 3: nothing",      3, 2, cut, {} },
        { "TRIM TOUCH cut type 1",          1, 6, cut, { "silentC 3 1" } },
        { "READ cut type 2",                2, 3, cut, { "writeC 3 1" } },
        { "READ cut type 0: nothing",       0, 3, cut, {} },
        { "TRIM WRITE move and cut",        3, 5, pos | cut, { "trimWrite 3 300", "cutWrite 3 1" } },
        { "TRIM READ: nothing",             0, 7, pos | cut, {} },
        { "touch alone: nothing",           3, 2, touchFlag, {} },
        { "switch in TOUCH on type 4",      4, 2, sw, { "switchCut 3 1" } },
        { "switch in TRIM TOUCH on type 4", 4, 6, sw, { "switchCut 3 1" } },
        { "switch in TOUCH on type 3",      3, 2, sw, {} },
        { "switch in READ on type 4",       4, 3, sw, {} },
    };

    // Every row gets a fresh rig with the same console state on channel 3, so only type, mode and
    // flags differ.
    for (const auto& c : cases)
    {
        AutomationRig rig (c.type);
        rig.mode (3, c.mode);
        rig.console.consoleCut[3] = 1;
        rig.console.consolePosition[3] = 300;
        rig.console.channelSwitch[3] = 1;
        rig.console.cutWriteEnable[3] = 1;
        rig.s.consoleValue[3] = 0.25f;

        // WRITE writes the stored consoleValue 0.25, while TRIM WRITE writes the console position
        // 300 itself.
        rig.engine.manageFaderDataToDaw (3, c.flags);
        EXPECT_EQ (rig.take(), c.expected) << c.what;
    }
}

// Type 2 writes an OFF cut only when both the console enable and the cut write switch are set. The
// other three combinations write nothing.
TEST (ConsoleChangeDispatcher, TypeTwoCutNeedsEnableAndSwitch)
{
    for (int enable = 0; enable < 2; ++enable)
        for (int sw = 0; sw < 2; ++sw)
        {
            AutomationRig rig (2);
            rig.console.consoleCut[3] = 1;
            rig.console.cutWriteEnable[3] = (uint8_t) enable;
            rig.s.writeCutSwitch = (uint8_t) sw;

            rig.engine.manageFaderDataToDaw (3, cut);
            EXPECT_EQ (rig.take(), enable && sw ? Trace { "writeC 3 1" } : Trace {}) << enable << sw;
        }
}

// With the mode bit set, the manager's trace comes first and then the writes. The cut write
// carries 0 because the console cut was never set.
TEST (ConsoleChangeDispatcher, ModeChangeRunsTheManagerBeforeTheWrites)
{
    AutomationRig rig (3);
    rig.mode (3, 1);
    rig.s.consoleValue[3] = 0.5f;

    rig.engine.manageFaderDataToDaw (3, pos | cut | modeFlag);
    EXPECT_EQ (rig.take(), (Trace { "startV 3", "pointV 3", "startC 3", "endT 3", "writeV 3 0.5", "cutWrite 3 0" }));

    // READ on type 2 with a mode change: the manager's cut rule handles the cut.
    AutomationRig two (2);
    two.mode (3, 3);
    two.console.consoleCut[3] = 1;
    two.console.cutWriteEnable[3] = 1;
    // Here the position and cut flags add nothing to the manager's own entries.
    two.engine.manageFaderDataToDaw (3, pos | cut | modeFlag);
    EXPECT_EQ (two.take(), (Trace { "endV 3", "endT 3", "startC 3", "pointC 3" }));
}

// A WRITE-mode change reloads writeRefreshCountdown from 4 to 330. No manager entries appear,
// because the mode bit is clear.
TEST (ConsoleChangeDispatcher, WriteRefreshReloadsTheCountdownWithoutRunningTheManager)
{
    AutomationRig rig (0);
    rig.mode (2, 1);
    rig.s.consoleValue[2] = 0.75f;
    rig.s.writeRefreshCountdown = 4;

    rig.engine.manageFaderDataToDaw (2, pos | cut);
    EXPECT_EQ (rig.take(), (Trace { "writeV 2 0.75", "cutWrite 2 0" }));
    EXPECT_EQ (rig.s.writeRefreshCountdown, 330);

    // With the fader write switch off nothing is written, yet the countdown is still reloaded.
    rig.s.writeVolSwitch = 0;
    rig.s.writeRefreshCountdown = 4;
    rig.engine.manageFaderDataToDaw (2, pos);
    EXPECT_EQ (rig.take(), Trace {});
    EXPECT_EQ (rig.s.writeRefreshCountdown, 330) << "the countdown restarts whatever the switch";
}

// Channels 4 and 5 hold different values, so the trace shows which one is written for the pair.
TEST (ConsoleChangeDispatcher, TypeZeroLinkedPair)
{
    AutomationRig rig (0);
    rig.link (4);
    rig.s.consoleValue[4] = 0.6f;
    rig.s.consoleValue[5] = 0.2f;
    rig.console.consoleCut[4] = 1;

    // WRITE: the odd channel's move writes nothing; the even one writes both.
    rig.mode (4, 1);
    rig.mode (5, 1);
    rig.engine.manageFaderDataToDaw (5, pos);
    EXPECT_EQ (rig.take(), Trace {});
    // The even channel's 0.6 goes to both channels; channel 5's own 0.2 is never used.
    rig.engine.manageFaderDataToDaw (4, pos);
    EXPECT_EQ (rig.take(), (Trace { "writeV 4 0.6", "writeV 5 0.6" }));

    // OFF: the partner takes the even fader's position; the cut is set on both silently.
    rig.mode (4, 0);
    rig.mode (5, 0);
    rig.console.consolePosition[4] = 200;
    rig.engine.manageFaderDataToDaw (4, pos | cut);
    EXPECT_EQ (rig.take(), (Trace { "silentC 4 1", "silentC 5 1" }));
    // Channel 5 copies position 200, and its value is recomputed through the fader law, not
    // copied.
    EXPECT_EQ (rig.console.consolePosition[5], 200);
    EXPECT_FLOAT_EQ (rig.s.consoleValue[5], rig.law.dBToData (200));
    // A cut change on the odd channel alone writes nothing.
    rig.engine.manageFaderDataToDaw (5, cut);
    EXPECT_EQ (rig.take(), Trace {});

    // TOUCH: the silent cut follows the cut-read switch.
    rig.mode (4, 2);
    rig.engine.manageFaderDataToDaw (4, cut);
    EXPECT_EQ (rig.take(), (Trace { "silentC 4 1", "silentC 5 1" }));
    rig.s.readCutSwitch = 0;
    rig.engine.manageFaderDataToDaw (4, cut);
    EXPECT_EQ (rig.take(), Trace {});
}

TEST (ConsoleChangeDispatcher, TouchLatchHoldAcrossModes)
{
    AutomationRig rig (3);
    rig.mode (3, 2);
    // A touch flag in TOUCH sets the hold.
    rig.engine.manageFaderDataToDaw (3, touchFlag);
    EXPECT_EQ (rig.s.touchLatchHold[3], 1);

    // TOUCH to WRITE while touched: the hold stays and keeps the cut gesture closed.
    rig.console.consoleTouch[3] = 1;
    rig.mode (3, 1);
    rig.take();
    rig.engine.manageFaderDataToDaw (3, pos | cut | modeFlag);
    EXPECT_EQ (rig.s.touchLatchHold[3], 1);
    // While held, the cut gesture ends instead of starting. The fader write carries 0 because
    // channel 3's consoleValue was never set.
    EXPECT_EQ (rig.take(), (Trace { "startV 3", "pointV 3", "endC 3", "endT 3", "writeV 3 0", "cutWrite 3 0" }));

    // Released: the next change of the channel clears it.
    rig.console.consoleTouch[3] = 0;
    rig.engine.manageFaderDataToDaw (3, touchFlag);
    EXPECT_EQ (rig.s.touchLatchHold[3], 0);

    rig.s.touchLatchHold[3] = 1;
    rig.mode (3, 3);
    rig.engine.manageFaderDataToDaw (3, touchFlag);
    EXPECT_EQ (rig.s.touchLatchHold[3], 0) << "any other mode drops the hold";
}

// System size 8: channel 8, even in WRITE, and channel 255 with flags 15 both give no trace.
TEST (ConsoleChangeDispatcher, ChannelsAtOrAboveTheSystemSizeAreIgnored)
{
    AutomationRig rig (0, 8);
    rig.mode (8, 1);
    rig.engine.manageFaderDataToDaw (8, pos | cut | modeFlag);
    rig.engine.manageFaderDataToDaw (255, 15);
    EXPECT_EQ (rig.take(), Trace {});
}

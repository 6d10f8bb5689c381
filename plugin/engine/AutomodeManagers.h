#pragma once

#include "engine/AutomationContext.h"

/** Brings the DAW side of a channel into the state its automation mode
    needs when the mode becomes known or changes: opens and closes the change
    gestures on V, C and T, forces starting points where the mode writes and
    marks values for resending where it reads. Holds no state of its own. */
class AutomodeManagers
{
public:
    explicit AutomodeManagers (AutomationContext context) noexcept : ctx (context) {}

    /** The manager of the console type: types 0 and 1, type 2, the rest. */
    void run (int channel, int mode);

    /** Types 0 and 1: linked pairs, cut follows the cut-write switch. */
    void doSSLAutomodeManager (int channel, int mode);
    /** Type 2: no pairs; cut automation enabled per channel by the console. */
    void doFFAutomodeManager (int channel, int mode);
    /** Types 3 to 7: no pairs. */
    void doOtherConsoleAutomodeManager (int channel, int mode);

private:
    /** Parameters exist only below the system size. */
    bool isManagedChannel (int channel) const noexcept { return channel >= 0 && channel < ctx.state.channelCount(); }

    AutomationContext ctx;
};

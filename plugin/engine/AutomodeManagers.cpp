/*
 * Runs the automation-mode manager that fits the console type for one channel below the system
 * size. It opens or closes the V, C and T gestures through the processor ops, forces starting
 * points where a write mode begins, and sets the level and cut resend flags where the DAW side
 * reads. Its only state is the shared context: the AutomationState arrays and switches, the
 * console mirror and the ops. Each manager checks the channel range itself, so it can also be
 * called without going through run.
 */
#include "engine/AutomodeManagers.h"

namespace Mode = AutomationMode;

void AutomodeManagers::run (int channel, int mode)
{
    if (! isManagedChannel (channel))
        return;

    const auto type = ctx.consoleType();

    // Types 0 and 1 share the manager that handles linked pairs; type 2 has its own; every other
    // value goes to the generic manager.
    if (type < 2)
        doSSLAutomodeManager (channel, mode);
    else if (type == 2)
        doFFAutomodeManager (channel, mode);
    else
        doOtherConsoleAutomodeManager (channel, mode);
}

void AutomodeManagers::doSSLAutomodeManager (int channel, int mode)
{
    if (! isManagedChannel (channel))
        return;

    // Only the low four bits carry the mode, so for example 0x13 becomes 3 (READ).
    const int m = mode & 15;

    // Bit 3 set or the unassigned mode 4: not a mode this console reports.
    if (m >= 8 || m == 4)
        return;

    const auto pair = ctx.pairOf (channel);

    // The odd partner of a linked pair is handled by its even channel, so a call for it changes
    // nothing; for an even channel, last is d + 1, so both channels are covered.
    if (pair == AutomationContext::Pair::odd)
        return;

    auto& s = ctx.state;
    auto& ops = ctx.ops;
    const int d = channel;
    const int last = pair == AutomationContext::Pair::even ? d + 1 : d;
    const auto i = (size_t) d;

    const bool volumeOn = m == Mode::write && s.writeVolSwitch != 0;
    // The even channel's hold governs the pair: a hold latched in TOUCH keeps the cut gesture
    // closed in WRITE until the console reports the fader untouched.
    const bool cutOn = m == Mode::write && s.writeCutSwitch != 0 && s.touchLatchHold[i] == 0;
    const bool trimOn = m == Mode::trimWrite;

    // Every V and C gesture of the pair changes before any T gesture does.
    for (int c = d; c <= last; ++c)
    {
        if (volumeOn) ops.startVolumeGestureOnChannel (c); else ops.endVolumeGestureOnChannel (c);
        if (cutOn)    ops.startCutGestureOnChannel (c);    else ops.endCutGestureOnChannel (c);
    }

    for (int c = d; c <= last; ++c)
    {
        if (trimOn) ops.startTrimGestureOnChannel (c); else ops.endTrimGestureOnChannel (c);
    }

    switch (m)
    {
        case Mode::off:
            // Cut is cleared without telling the host.
            for (int c = d; c <= last; ++c)
                ops.setParameterSilently (ChannelParameter::cut, c, 0.0f);
            break;

        case Mode::write:
            // The point operation takes the partner of a linked pair along.
            if (volumeOn)
                ops.forceWriteFaderPoint ((uint8_t) d);
            break;

        case Mode::trimWrite:
            // Unlike WRITE, each channel of the pair gets its own trim point, the odd one
            // included.
            for (int c = d; c <= last; ++c)
                ops.forceTrimFaderPoint ((uint8_t) c);
            break;

        default:
            break;
    }

    // An example for even channel 4 in TOUCH: levelResend[4] and levelResend[5] become 1, only
    // cutResend[4] is set, and switchCutActive stays as it was on both channels, because it is
    // cleared in these modes only for a single channel.
    switch (m)
    {
        case Mode::touch:
        case Mode::read:
            for (int c = d; c <= last; ++c)
                s.levelResend[(size_t) c] = 1;
            s.cutResend[i] = 1;
            if (pair == AutomationContext::Pair::single)
                s.switchCutActive[i] = 0;
            break;

        case Mode::trimWrite:
            s.switchCutActive[i] = 0;
            break;

        default:
            for (int c = d; c <= last; ++c)
                s.switchCutActive[(size_t) c] = 0;
            break;
    }
}

void AutomodeManagers::doFFAutomodeManager (int channel, int mode)
{
    if (! isManagedChannel (channel))
        return;

    auto& s = ctx.state;
    auto& ops = ctx.ops;
    const auto i = (size_t) channel;

    // This is cleared before the mode is checked, so even a rejected mode clears it.
    s.switchCutActive[i] = 0;

    // The mode is not masked here: a negative value, 4 or anything above 7 returns with the
    // gestures left as they were.
    if (mode < 0 || mode == 4 || mode > Mode::trimRead)
        return;

    if (mode == Mode::write && s.writeVolSwitch != 0)
    {
        ops.startVolumeGestureOnChannel (channel);
        ops.forceWriteFaderPoint ((uint8_t) channel);
    }
    else
    {
        ops.endVolumeGestureOnChannel (channel);
    }

    if (mode == Mode::trimWrite)
        ops.startTrimGestureOnChannel (channel);   // no trim point on this console
    else
        ops.endTrimGestureOnChannel (channel);

    // Cut automation follows the console's per-channel enable, whatever the fader mode.
    if (ctx.console.cutWriteEnable[i] != 0 && s.writeCutSwitch != 0)
    {
        // This runs on every manager call while the channel's cut write is enabled, so a cut point
        // is forced in OFF and READ as well.
        ops.startCutGestureOnChannel (channel);
        ops.forceWriteCutPoint ((uint8_t) channel);
    }
    else
    {
        ops.endCutGestureOnChannel (channel);
    }

    if (mode == Mode::touch || mode == Mode::read)
    {
        s.levelResend[i] = 1;
        s.cutResend[i] = 1;
    }
}

void AutomodeManagers::doOtherConsoleAutomodeManager (int channel, int mode)
{
    if (! isManagedChannel (channel))
        return;

    auto& s = ctx.state;
    auto& ops = ctx.ops;
    const auto i = (size_t) channel;
    // Bit 3 is dropped here rather than rejected, so for example 9 is handled as WRITE.
    const int m = mode & 7;

    // Cleared before the check for mode 4, so an unassigned mode still clears it.
    s.switchCutActive[i] = 0;

    if (m == 4)
        return;

    if (m == Mode::write && s.writeVolSwitch != 0)
    {
        ops.startVolumeGestureOnChannel (channel);
        ops.forceWriteFaderPoint ((uint8_t) channel);
    }
    else
    {
        ops.endVolumeGestureOnChannel (channel);
    }

    if (m == Mode::write && s.touchLatchHold[i] == 0 && s.writeCutSwitch != 0)
        ops.startCutGestureOnChannel (channel);
    else
        ops.endCutGestureOnChannel (channel);

    if (m == Mode::trimWrite)
        ops.startTrimGestureOnChannel (channel);
    else
        ops.endTrimGestureOnChannel (channel);

    // Level resend applies only in READ, while cut resend applies in all four read-side modes.
    if (m == Mode::read)
        s.levelResend[i] = 1;

    if (m == Mode::touch || m == Mode::read || m == Mode::trimTouch || m == Mode::trimRead)
        s.cutResend[i] = 1;
}

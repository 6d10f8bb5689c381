/*
 * Turns one queued console change of a channel into DAW-side actions. It first updates the
 * touch-latch hold and, on a mode change, reruns the mode manager. Then, depending on the mirrored
 * mode, it applies position and cut changes as host-notifying writes, silent sets or write-point
 * operations, which differ by console type and by linked pair. Besides the ops calls, it writes
 * only the hold, the partner's console position and value in OFF, and the WRITE re-send countdown.
 */
#include "engine/ConsoleChangeDispatcher.h"

namespace Mode = AutomationMode;

void ConsoleChangeDispatcher::updateTouchLatchHold (int channel) noexcept
{
    const auto i = (size_t) channel;
    auto& hold = ctx.state.touchLatchHold[i];
    const auto m = ctx.console.pluginAutoMode[i];

    // TOUCH sets the hold. WRITE clears it once the console reports no touch, but never sets it,
    // so entering WRITE from any mode other than TOUCH leaves it at 0. Every other mode clears it.
    if (m == Mode::touch)
        hold = 1;
    else if (m == Mode::write)
    {
        if (hold != 0 && ctx.console.consoleTouch[i] == 0)
            hold = 0;
    }
    else
        hold = 0;
}

void ConsoleChangeDispatcher::setCutSilentlyHonouringPairs (int channel, float cut)
{
    switch (ctx.pairOf (channel))
    {
        // The odd partner is skipped because its even channel already set both.
        case AutomationContext::Pair::odd:
            break;
        case AutomationContext::Pair::even:
            ctx.ops.setParameterSilently (ChannelParameter::cut, channel, cut);
            ctx.ops.setParameterSilently (ChannelParameter::cut, channel + 1, cut);
            break;
        case AutomationContext::Pair::single:
            ctx.ops.setParameterSilently (ChannelParameter::cut, channel, cut);
            break;
    }
}

void ConsoleChangeDispatcher::writeCutWhenEnabled (int channel, float cut)
{
    // Both the channel's console enable and the global cut-write switch must be on.
    if (ctx.console.cutWriteEnable[(size_t) channel] != 0 && ctx.state.writeCutSwitch != 0)
        ctx.ops.writeParameter (ChannelParameter::cut, channel, cut);
}

void ConsoleChangeDispatcher::manageFaderDataToDaw (uint8_t channel, uint8_t flags)
{
    // The channel is unsigned, so only the upper bound needs checking.
    if (channel >= ctx.state.channelCount())
        return;

    auto& s = ctx.state;
    auto& console = ctx.console;
    auto& ops = ctx.ops;
    const int ch = channel;
    const auto i = (size_t) ch;
    const auto m = console.pluginAutoMode[i];
    const auto c = console.consoleCut[i];
    const auto cut = c != 0 ? 1.0f : 0.0f;
    const auto type = ctx.consoleType();
    const auto pair = ctx.pairOf (ch);

    // The hold is updated before the manager runs because the managers' cut-gesture rule reads
    // touchLatchHold.
    updateTouchLatchHold (ch);

    if ((flags & modeChanged) != 0)
        managers.run (ch, m);

    const bool position = (flags & positionChanged) != 0;
    const bool cutFlag = (flags & cutChanged) != 0;

    switch (m)
    {
        case Mode::off:
            // In OFF, the odd partner takes the even channel's position and its fader-law value,
            // so the pair stays aligned without writing to the DAW.
            if (position && pair == AutomationContext::Pair::even)
            {
                // The partner follows the even fader without writing to the DAW.
                console.consolePosition[i + 1] = console.consolePosition[i];
                s.consoleValue[i + 1] = ctx.law.dBToData (console.consolePosition[i]);
            }

            if (cutFlag)
            {
                // Type 2 writes the cut when enabled; types 0, 1 and 7 set it silently across a
                // pair; every other type sets it silently on this channel alone.
                if (type == 2)
                    writeCutWhenEnabled (ch, cut);
                else if (type < 2 || type == 7)
                    setCutSilentlyHonouringPairs (ch, cut);
                else
                    ops.setParameterSilently (ChannelParameter::cut, ch, cut);
            }
            break;

        case Mode::write:
            if (position)
            {
                // The countdown is reloaded on every WRITE position change, even when the volume
                // write switch is off.
                s.writeRefreshCountdown = writeRefreshReload;

                // The odd partner writes nothing; the even channel writes the same value to both
                // channels.
                if (s.writeVolSwitch != 0 && pair != AutomationContext::Pair::odd)
                {
                    const auto value = s.consoleValue[i];
                    ops.writeParameter (ChannelParameter::volume, ch, value);
                    if (pair == AutomationContext::Pair::even)
                        ops.writeParameter (ChannelParameter::volume, ch + 1, value);
                }
            }

            if (cutFlag)
                ops.manageCutDataAutoWRITE (channel, c);
            break;

        case Mode::touch:
        case Mode::trimTouch:
            if (cutFlag)
            {
                // In the touch modes, types 0 and 1 take the console cut silently only while the
                // read-cut switch is on, type 2 writes it when enabled, and every other type
                // ignores it.
                if (type < 2)
                {
                    if (s.readCutSwitch != 0)
                        setCutSilentlyHonouringPairs (ch, cut);
                }
                else if (type == 2)
                {
                    writeCutWhenEnabled (ch, cut);
                }
            }
            break;

        case Mode::read:
            // With a mode change the manager's cut rule has handled the cut.
            if (cutFlag && (flags & modeChanged) == 0 && type == 2)
                writeCutWhenEnabled (ch, cut);
            break;

        case Mode::trimWrite:
            // The raw console position goes to the trim point, not the fader-law value.
            if (position)
                ops.trimWriteFaderPoint (channel, console.consolePosition[i]);
            if (cutFlag)
                ops.manageCutDataAutoWRITE (channel, c);
            break;

        default:
            break;
    }

    // Switch changes matter only to type 4 in the two touch modes.
    if ((flags & switchChanged) != 0 && (m == Mode::touch || m == Mode::trimTouch) && type == 4)
        ops.manageVSKCutFromSwitchInAutoTOUCH (channel, console.channelSwitch[i]);
}

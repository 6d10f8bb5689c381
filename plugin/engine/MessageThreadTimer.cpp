/*
 * Runs the message-thread half of the automation engine. Each 1 ms timerCallback first applies
 * parameter changes posted from other threads. On one tick in 31 it then runs the main pass: WRITE
 * re-send, link-change fader data, editor command registers, the mode-reset countdown and the
 * settings watch. Last, it compares the host's playing flag with the previous tick and reacts to a
 * transport edge. Parameter callbacks only set atomic bits or a pending byte, so the switch bytes,
 * gestures and queues are reached only from timerCallback's call chain, and every register write
 * passes through pushRegister.
 */
#include "engine/MessageThreadTimer.h"
#include "engine/FaderDataMessage.h"
#include <cmath>

namespace Mode = AutomationMode;

namespace
{
// Register numbers written from this file, and the two values the transport register takes.
constexpr uint8_t registerTransport = 1;
constexpr uint8_t registerStatusPreset = 34;
constexpr uint8_t registerReadWriteSwitches = 36;
constexpr uint8_t registerAllAutoModes = 96;
constexpr uint8_t transportPlaying = 2, transportStopped = 0;

// Switch numbers as they arrive from "RWS<n>": in switchChanged, switch 4 drives cut-write
// gestures and switch 2 drives fader-write gestures.
constexpr int cutWriteSwitchNumber = 4, faderWriteSwitchNumber = 2;
}

void MessageThreadTimer::pushRegister (uint8_t reg, uint8_t value)
{
    // The mirror is updated only after the queue accepted the write, so a refused write leaves the
    // old value recorded; the size check keeps a register number beyond the mirror from indexing
    // out of range.
    if (ctx.ops.pushControlRegister (reg, value) && reg < ctx.console.registerValues.size())
        ctx.console.registerValues[reg] = value;
}

//==============================================================================
void MessageThreadTimer::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID.startsWith ("RWS"))
    {
        // getIntValue of the text after "RWS": "RWS3" gives 3 and sets bit 3, while "RWS9" or
        // "RWSx" falls into bit 0.
        const auto n = parameterID.substring (3).getIntValue();
        const auto bit = (n >= 1 && n <= 4) ? n : 0;
        // fetch_or lets several changes between two ticks accumulate rather than overwrite each
        // other; each set bit is acted on once at the next tick.
        postedSwitchChanges.fetch_or (1u << bit, std::memory_order_acq_rel);
    }
    else if (parameterID == "STATUSPRESET" && std::isfinite (newValue))
    {
        // The integer part, modulo 256, as the register byte carries it.
        const auto whole = (int) std::fmod (std::trunc (newValue), 256.0f);
        // Example: 259.7 truncates to 259 and fmod gives 3; a negative value keeps its sign
        // through fmod (-3.2 gives -3) and the mask turns it into 253, so the stored value is
        // always 0..255 and never the -1 that means nothing pending.
        postedStatusPreset.store (whole & 0xff, std::memory_order_release);
    }
}

void MessageThreadTimer::applyPostedParameterChanges()
{
    // The exchange takes every bit posted so far and clears them in one step, so a change posted
    // while the loop runs waits for the next tick instead of being lost.
    const auto switches = postedSwitchChanges.exchange (0, std::memory_order_acq_rel);

    // Bits 0 to 4 are walked, so bit 0 (an unrecognised RWS number) also reaches switchChanged.
    for (int n = 0; n <= 4; ++n)
        if ((switches & (1u << n)) != 0)
            switchChanged (n);

    // -1 marks no pending preset; only the latest value posted since the last tick is pushed.
    const auto preset = postedStatusPreset.exchange (-1, std::memory_order_acq_rel);

    if (preset >= 0)
        pushRegister (registerStatusPreset, (uint8_t) preset);
}

void MessageThreadTimer::switchChanged (int switchNumber)
{
    auto& s = ctx.state;
    auto& ops = ctx.ops;

    // The switch bytes are the source; the editor changed one before setting the parameter.
    s.globalRwAutoState = s.switchRegisterValue();
    // The global byte is rebuilt and pushed for every switch change, bit 0 included, before any
    // gesture is touched.
    pushRegister (registerReadWriteSwitches, s.globalRwAutoState);

    for (int c = 0; c < s.channelCount(); ++c)
    {
        const auto m = ctx.console.pluginAutoMode[(size_t) c];

        if (switchNumber == cutWriteSwitchNumber && (m == Mode::write || m == Mode::touch || m == Mode::trimWrite || m == Mode::trimTouch))
        {
            // On console type 2 the channel's own cut-write enable also gates the gesture; every
            // other type treats each channel as enabled.
            const bool enabledHere = ctx.consoleType() != 2 || ctx.console.cutWriteEnable[(size_t) c] != 0;

            if (s.writeCutSwitch != 0 && enabledHere)
                ops.startCutGestureOnChannel (c);
            else
                ops.endCutGestureOnChannel (c);
        }
        else if (switchNumber == faderWriteSwitchNumber && (m == Mode::write || m == Mode::trimWrite))
        {
            // Fader-write gestures concern only WRITE and trim WRITE channels, not the touch
            // modes.
            if (s.writeVolSwitch != 0)
                ops.startVolumeGestureOnChannel (c);
            else
                ops.endVolumeGestureOnChannel (c);
        }
    }

    // With cut read off, every channel's DAW cut is cleared and its cut parameter set to 0 through
    // the silent setter, so the host is not told of these changes.
    if (s.readCutSwitch == 0)
    {
        for (int c = 0; c < s.channelCount(); ++c)
        {
            s.dawCut[(size_t) c] = 0;
            ops.setParameterSilently (ChannelParameter::cut, c, 0.0f);
        }
    }
}

//==============================================================================
void MessageThreadTimer::timerCallback (bool hostPlaying)
{
    auto& s = ctx.state;

    // Posted changes are applied on every tick, not only on main-pass ticks, so a switch change
    // takes effect within one tick.
    applyPostedParameterChanges();

    // timerStep counts down from 30 after each pass, so the pass runs on ticks 0, 31, 62 and so
    // on.
    if (s.timerStep == 0)
    {
        mainPass();
        s.timerStep = ticksBetweenMainPasses;
    }
    else
    {
        --s.timerStep;
    }

    // The transport is sampled every tick; only a change against the previous tick's value calls
    // transportChanged, once per edge.
    s.isPlaying = hostPlaying ? 1 : 0;

    if (s.isPlaying == s.wasPlaying)
        return;

    s.wasPlaying = s.isPlaying;
    transportChanged();
}

void MessageThreadTimer::mainPass()
{
    auto& s = ctx.state;

    if (s.auWrapper)
        writeResend();

    // linkChangePasses counts the passes still owed; each pass sends every flagged channel and
    // lowers the count by one.
    if (s.linkChangePasses != 0)
        sendLinkChanges();

    if (s.commandRegister.command != 0)
        takeEditorCommand();

    // Countdown in main passes: a value n pushes the all-modes register with 0 on the n-th pass
    // from now (n = 1 pushes at once, 3 waits two passes); 0 means idle.
    if (s.modeResetCountdown != 0)
    {
        if (s.modeResetCountdown == 1)
        {
            s.modeResetCountdown = 0;
            pushRegister (registerAllAutoModes, 0);
        }
        else
        {
            --s.modeResetCountdown;
        }
    }

    // The settings watch is checked last, so initAll runs after this pass's own sends are queued.
    if (settings.hasChanged())
        ctx.ops.initAll();
}

void MessageThreadTimer::writeResend()
{
    auto& s = ctx.state;

    // The re-send fires when the countdown reaches 0 and restarts it at 30, so it runs on one main
    // pass in 31.
    if (s.writeRefreshCountdown != 0)
    {
        --s.writeRefreshCountdown;
        return;
    }

    s.writeRefreshCountdown = writeRefreshInterval;

    // The countdown has already restarted, so a stopped transport keeps the spacing between
    // re-sends intact.
    if (s.isPlaying == 0)
        return;

    // A full queue skips the channel; the next re-send tries again.
    for (int c = 0; c < s.channelCount(); ++c)
        if (ctx.console.pluginAutoMode[(size_t) c] == Mode::write)
            channelChangeQueue.push ({ (uint8_t) (ConsoleChangeDispatcher::positionChanged | ConsoleChangeDispatcher::cutChanged),
                                       (uint8_t) c });
}

void MessageThreadTimer::sendLinkChanges()
{
    auto& s = ctx.state;

    for (int c = 0; c < s.channelCount(); ++c)
    {
        const auto i = (size_t) c;

        // Only the value 1 marks a pending link change; the flag is cleared before the send so a
        // channel goes at most once per pass.
        if (s.linkChanged[i] != 1)
            continue;

        s.linkChanged[i] = 0;
        // The change flags are taken and cleared with the link flag, so the record reports them
        // exactly once.
        const auto flags = s.faderDataChanged[i];
        s.faderDataChanged[i] = 0;

        ctx.ops.pushFaderData ({ (uint8_t) c,
                                 FaderDataMessage::wordA (flags, s.dawCut[i] != 0, s.txDawAbs[i]),
                                 FaderDataMessage::wordB (s.txDawTrim[i]) });
    }

    // Lowered once per pass however many channels were flagged, none included.
    --s.linkChangePasses;
}

void MessageThreadTimer::takeEditorCommand()
{
    auto& request = ctx.state.commandRegister;
    // The command is turned into registers.count register writes, pushed in order below.
    const auto registers = EditorCommandRegisters::of (request);

    // The second register is tried whatever became of the first.
    for (int k = 0; k < registers.count; ++k)
        pushRegister (registers.writes[k].reg, registers.writes[k].value);

    // Clearing the command marks it handled even when a push was refused.
    request.command = 0;
}

void MessageThreadTimer::transportChanged()
{
    auto& s = ctx.state;
    auto& ops = ctx.ops;
    const auto type = ctx.consoleType();
    // On type 2 each channel's cut-write enable takes the place of the cut-read and cut-write
    // switches in the choices below.
    const bool typeTwo = type == 2;

    for (int c = 0; c < s.channelCount(); ++c)
    {
        const auto i = (size_t) c;
        const auto ch = (uint8_t) c;
        const bool cutWriteEnabled = ctx.console.cutWriteEnable[i] != 0;

        switch (ctx.console.pluginAutoMode[i])
        {
            case Mode::touch:
            case Mode::read:
            case Mode::trimTouch:
            case Mode::trimRead:
                // Read and touch modes flag the channel's fader data as changed so the next send
                // reports it.
                s.faderDataChanged[i] = 1;
                if (typeTwo)
                {
                    if (cutWriteEnabled)
                        ops.forceWriteCutPoint (ch);
                    else
                        ops.cutReadManager (ch);
                }
                else if (s.readCutSwitch == 1)
                {
                    ops.cutReadManager (ch);
                }
                break;

            case Mode::write:
                // WRITE leaves a fader point when fader write is on, and a cut point when cut
                // writing applies: the channel's enable on type 2, the cut-write switch otherwise.
                if (s.writeVolSwitch == 1)
                    ops.forceWriteFaderPoint (ch);
                if (typeTwo ? cutWriteEnabled : s.writeCutSwitch == 1)
                    ops.forceWriteCutPoint (ch);
                break;

            case Mode::trimWrite:
                // Trim WRITE writes the trim from the console position and passes on the console's
                // cut state.
                ops.trimWriteFaderPoint (ch, ctx.console.consolePosition[i]);
                ops.manageCutDataAutoWRITE (ch, ctx.console.consoleCut[i]);
                if (typeTwo && cutWriteEnabled)
                    ops.forceWriteCutPoint (ch);
                break;

            default:
                // OFF and every other mode only get the type 2 cut point.
                if (typeTwo && cutWriteEnabled)
                    ops.forceWriteCutPoint (ch);
                break;
        }
    }

    if (s.isPlaying != 0)
    {
        // Playing: the transport register goes out after the per-channel points, then TOUCH
        // channels whose switch is pressed get their switch cut.
        pushRegister (registerTransport, transportPlaying);

        for (int c = 0; c < s.channelCount(); ++c)
            if (ctx.console.pluginAutoMode[(size_t) c] == Mode::touch && ctx.console.channelSwitch[(size_t) c] == 1)
                ops.manageVSKCutFromSwitchInAutoTOUCH ((uint8_t) c, 1);
    }
    else
    {
        // Stopping ends every channel's cut gesture and clears the switch-cut state before the
        // stop sequence starts and the stopped value is pushed.
        for (int c = 0; c < s.channelCount(); ++c)
        {
            ops.endCutGestureOnChannel (c);
            s.switchCutActive[(size_t) c] = 0;
        }

        stop.start();
        pushRegister (registerTransport, transportStopped);
    }
}

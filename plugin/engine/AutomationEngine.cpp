/*
 * Coordinates the automation logic. The constructor gives one shared context (operations, state,
 * console mirror, fader law) to the managers, the change dispatcher, the stop sequence and the
 * message-thread timer, and links them to each other. Console changes come in through
 * consoleChannelChanged, which updates positions and trim bases and queues change flags.
 * consoleToDaw later drains that queue into the dispatcher, unless the stop sequence is running.
 * The other methods reset, set the mode of, or link channels across the state's channel count.
 */
#include "engine/AutomationEngine.h"

namespace
{
// The console position written to every channel, and to the value tree, on a reset.
constexpr uint16_t resetPosition = 1000;
}

AutomationEngine::AutomationEngine (AutomationEngineOps& ops, ConsoleMirror& console, const FaderLawTable& law) noexcept
    : context { ops, state, console, law },
      managers (context),
      dispatcher (context, managers),
      stopSequence (context, dispatcher),
      timer (context, channelChangeQueue, stopSequence, settingsWatch)
{
}

void AutomationEngine::consoleToDaw()
{
    if (stopSequence.isRunning())
    {
        // Console changes wait in the queue until the read-back is done.
        stopSequence.onStopAutomationStateSequence();
        return;
    }

    ChannelChangeEntry entry;
    // Drains every entry pushed by consoleChannelChanged, in order.
    while (channelChangeQueue.pop (entry))
        dispatcher.manageFaderDataToDaw (entry.channel, entry.flags);
}

void AutomationEngine::automationBlockChanged()
{
    // Each channel's manager runs with that channel's current plug-in mode from the mirror.
    for (int c = 0; c < state.channelCount(); ++c)
        managers.run (c, context.console.pluginAutoMode[(size_t) c]);
}

void AutomationEngine::takeConsolePosition (int channel)
{
    // Bounded by the array size rather than channelCount, so any slot in the array may be updated.
    if (channel >= 0 && channel < AutomationState::channels)
        state.consoleValue[(size_t) channel] = context.law.dBToData (context.console.consolePosition[(size_t) channel]);
}

void AutomationEngine::consoleChannelChanged (int channel, const ConsoleDataChanges::Channel& change)
{
    // Channels outside the current channel count are ignored.
    if (channel < 0 || channel >= state.channelCount())
        return;

    const auto i = (size_t) channel;

    if ((change.fields & ConsoleDataChanges::positionChanged) != 0)
        takeConsolePosition (channel);

    if (change.enteredTrimWrite)
    {
        // The trim moves by the console fader's travel from here.
        state.trimBasePosition[i] = context.law.dataToDB (context.ops.readParameter (ChannelParameter::trim, channel));
        // Both bases are taken at the same moment, so the trim and the console travel are measured
        // from one point.
        state.trimBaseConsolePosition[i] = context.console.consolePosition[i];
    }

    // A full queue loses the change; the mirror already holds it.
    if (change.queueFlags != 0)
        channelChangeQueue.push ({ change.queueFlags, (uint8_t) channel });
}

void AutomationEngine::resetAllChannelParamtersAndEditorUi()
{
    auto& console = context.console;
    auto& ops = context.ops;

    for (int c = 0; c < state.channelCount(); ++c)
    {
        const auto i = (size_t) c;

        console.pluginAutoMode[i] = 0;
        ops.updateValueTree (ChannelStateTree::pluginAutoMode, c, 0);
        console.consoleCut[i] = 0;
        ops.updateValueTree (ChannelStateTree::consoleCutState, c, 0);
        console.consolePosition[i] = resetPosition;
        ops.updateValueTree (ChannelStateTree::consoleFaderDbValue, c, (int) resetPosition);
        state.consoleValue[i] = 0.0f;
        ops.updateValueTree (ChannelStateTree::consoleFaderFloatValue, c, 0.0);

        ops.endVolumeGestureOnChannel (c);
        ops.endCutGestureOnChannel (c);
        ops.endTrimGestureOnChannel (c);

        console.consoleTouch[i] = 0;
        ops.updateValueTree (ChannelStateTree::touchState, c, false);
    }
}

void AutomationEngine::setAllAutoMode (uint8_t mode)
{
    for (int c = 0; c < state.channelCount(); ++c)
    {
        context.console.pluginAutoMode[(size_t) c] = mode;
        context.ops.updateValueTree (ChannelStateTree::pluginAutoMode, c, (int) mode);
    }
}

void AutomationEngine::mixSwitchedOn()
{
    for (int c = 0; c < state.channelCount(); ++c)
    {
        context.console.pluginAutoMode[(size_t) c] = 0;
        state.dawCut[(size_t) c] = 0;
    }

    // The mode reset begins a countdown of the timer's passes.
    state.modeResetCountdown = MessageThreadTimer::mixOnModeResetPasses;
}

void AutomationEngine::mixSwitchedOff()
{
    resetAllChannelParamtersAndEditorUi();
    setAllAutoMode (0);

    // After the modes are zeroed, each channel is dispatched with full reapplication. Mode and DAW
    // cut are then cleared again, so every channel ends at 0 whatever the dispatch left.
    for (int c = 0; c < state.channelCount(); ++c)
        dispatcher.manageFaderDataToDaw ((uint8_t) c, ConsoleChangeDispatcher::fullReapplication);

    for (int c = 0; c < state.channelCount(); ++c)
    {
        context.console.pluginAutoMode[(size_t) c] = 0;
        state.dawCut[(size_t) c] = 0;
    }
}

void AutomationEngine::initChannels()
{
    for (int c = 0; c < state.channelCount(); ++c)
    {
        context.ops.endVolumeGestureOnChannel (c);
        context.ops.endCutGestureOnChannel (c);
        context.ops.endTrimGestureOnChannel (c);
    }

    state.faderDataChanged.fill (0);
    state.consoleValue.fill (0.0f);
    state.touchLatchHold.fill (0);
    state.txDawAbs.fill (0);
    state.txDawTrim.fill (0);
    state.dawCut.fill (0);

    // Forgetting the words makes the next block refresh every channel's mode and state.
    context.console.resetChannels();
    context.console.lastChannelWord.fill (0);

    state.timerStep = MessageThreadTimer::ticksBetweenMainPasses;
    state.isPlaying = 0;
    state.wasPlaying = 0;
}

void AutomationEngine::toggleLink (int channel)
{
    if (channel < 0 || channel >= state.channelCount())
        return;

    auto& link = context.console.linkFlag;
    const auto i = (size_t) channel;
    // Only the given channel toggles. Its next channel copies the new state, whatever the parity:
    // channel 3 linked with 4 unlinked leaves both unlinked.
    link[i] = link[i] != 0 ? 0 : 1;
    state.linkChanged[i] = 1;

    if (channel + 1 < state.channelCount())
    {
        link[i + 1] = link[i];
        state.linkChanged[i + 1] = 1;
    }

    // Adds two passes for each toggle, so several toggles before the counter runs down add up.
    state.linkChangePasses += 2;
}

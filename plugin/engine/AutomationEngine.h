#pragma once

#include "engine/ChannelStateTree.h"
#include "engine/MessageThreadTimer.h"

/** The automation logic: mode managers, the console-change dispatcher, the
    transport-stop sequence, the channel reset and the message-thread timer,
    all acting on the processor through AutomationEngineOps.

    Threads: every call but parameterChanged must come from one thread, and
    since a host may drop gestures and notifying writes made elsewhere, that
    thread is the message thread. parameterChanged may come from any thread;
    it is handed to the next timerCallback. */
class AutomationEngine
{
public:
    AutomationEngine (AutomationEngineOps& ops, ConsoleMirror& console, const FaderLawTable& law) noexcept;

    AutomationState state;
    ChannelChangeQueue channelChangeQueue;

    //==============================================================================
    /** Console to DAW, slots 15 and 29: one step of a running stop sequence,
        or else every queued console change in order. */
    void consoleToDaw();

    void manageFaderDataToDaw (uint8_t channel, uint8_t flags) { dispatcher.manageFaderDataToDaw (channel, flags); }
    void runAutomodeManager (int channel, int mode)             { managers.run (channel, mode); }
    void onStopAutomationStateSequence()                        { stopSequence.onStopAutomationStateSequence(); }

    /** After a block of automation bytes: every channel's manager with its
        unchanged mode. */
    void automationBlockChanged();

    /** The console's position of a channel changed: its parameter value follows. */
    void takeConsolePosition (int channel);

    /** What the engine takes from one parsed channel: the parameter value of
        a new position, the trim bases on entering TRIM WRITE, and the queued
        change for the DAW side. */
    void consoleChannelChanged (int channel, const ConsoleDataChanges::Channel& change);

    /** Link lost or mix switched off: every channel to OFF, no cut, no touch,
        position 1000, gestures ended, and the editor told through the tree. */
    void resetAllChannelParamtersAndEditorUi();

    /** Every channel's mode (array and tree). */
    void setAllAutoMode (uint8_t mode);

    /** Register 10 switched the console's MIX on or off. */
    void mixSwitchedOn();
    void mixSwitchedOff();

    /** The per-channel part of initAll: gestures still open are ended, the
        channel state starts again, the console words are forgotten so the next
        block refreshes every channel, and the timer and transport restart. */
    void initChannels();

    //==============================================================================
    void timerCallback (bool hostPlaying) { timer.timerCallback (hostPlaying); }
    void parameterChanged (const juce::String& id, float value) { timer.parameterChanged (id, value); }

    /** The editor's link indicator on channel ch: both channels of the pair
        toggle together and are sent on the next main pass. */
    void toggleLink (int channel);

    /** The settings file to watch (initAll resolves it); see SettingsFileWatch. */
    void watchSettingsFile (const juce::File& file) { settingsWatch.watch (file); }

    AutomodeManagers& automodeManagers() noexcept { return managers; }
    TransportStopSequence& transportStopSequence() noexcept { return stopSequence; }

private:
    AutomationContext context;
    AutomodeManagers managers;
    ConsoleChangeDispatcher dispatcher;
    TransportStopSequence stopSequence;
    SettingsFileWatch settingsWatch;
    MessageThreadTimer timer;

    JUCE_DECLARE_NON_COPYABLE (AutomationEngine)
};

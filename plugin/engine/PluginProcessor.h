#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_osc/juce_osc.h>

#include <array>
#include <atomic>
#include <cstdint>

#include "common/DebugLogger.h"
#include "common/TickCatchUp.h"
#include "common/MillisecondTicker.h"
#include "common/TimerThreadSleep.h"
#include "engine/ArkbaseParameters.h"
#include "engine/AutomationEngine.h"
#include "engine/ChannelStateTree.h"
#include "engine/ConsoleConfiguration.h"
#include "engine/ConsoleDataParser.h"
#include "engine/CorvalaLink.h"
#include "engine/FaderLawTable.h"
#include "engine/HostNotifier.h"
#include "engine/LinkEvents.h"
#include "engine/StateChunk.h"

/** The QuonArkbase processor: the one object the host creates per inserted
    instance. It passes audio and MIDI through untouched, publishes the
    console as parameters, keeps the channel-state tree the editor follows,
    saves its view settings with the project, and owns the engine's state and
    its two 1 ms ticks.

    Threads: the high-resolution tick owns the link to Corvala (pipes, link
    state machine, outgoing images and sends) and hands what it receives to
    the message thread through `linkEvents`. The message thread owns every
    other piece of engine state: it parses the console data, writes the
    channel-state tree, runs the automation engine (mode managers, console
    changes to the DAW, transport, stop sequence, editor commands), whose
    gestures and parameter writes reach the host through `hostNotifier` (at
    once, or with the next audio block where the message thread is not the
    host's), and does the DAW read-back, whose records go back to the link
    through `faderDataQueue`. Host parameter callbacks may come from any
    thread; the engine takes them on its next tick. */
class PluginProcessor : public juce::AudioProcessor,
                        public juce::AudioProcessorValueTreeState::Listener,
                        public AutomationEngineOps,
                        private juce::HighResolutionTimer
{
public:
    static constexpr int maxChannels = ConsoleConfiguration::maxChannels;
    template <typename T> using PerChannel = std::array<T, (size_t) maxChannels>;

    struct Options
    {
        /** Hosts always get running timers; tests step the ticks by hand. */
        bool startTimers = true;

        /** Building the LV2 bundle's parameter list: the superset
            configuration, and nothing touches the user's files, logs or pipes. */
        bool manifestGeneration = isGeneratingManifest();

        /** Tests may put an in-memory Corvala behind the link; it must outlive
            the processor. Null: the real pipes. */
        LinkPipes* linkPipes = nullptr;
    };

    PluginProcessor() : PluginProcessor (Options {}) {}
    explicit PluginProcessor (Options options);
    ~PluginProcessor() override;

    /** True inside JUCE's LV2 manifest helper, which instantiates the
        processor while the bundle is built, or when ARKBASE_GENERATING_MANIFEST
        is set. */
    static bool isGeneratingManifest();

    //==============================================================================
    const juce::String getName() const override { return "QuonArkbase"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 0; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    void updateTrackProperties (const TrackProperties&) override {}
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** Parameter callbacks from the host or the editor (the "A", switch,
        small-mode and master parameters), on any thread: the read/write
        switches and the status preset act on the next message-thread tick,
        the others are ignored. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    //==============================================================================
    /** The message-thread pass, run every 1 ms by the timer: the engine's
        timer (main pass, transport changes), then what the link handed over.
        Tests call it step by step. */
    void messageThreadTick();

    /** The high-resolution pass, run every 1 ms on the timer's own thread.
        Tests call it step by step. */
    void highResolutionTick();

    /** Resets the per-channel engine state, the switches and titles, and
        loads the fader law. Runs at construction and when the settings file
        changes; never rebuilds the parameters. */
    void initAll() override;

    /** Where one of Corvala's default files is: the shared "Default files"
        folder when the file is there, else the user-library fallback. */
    static juce::File defineTmpFilePath (const juce::String& fileName);

    /** Reads the configuration and builds the parameter list (also fills the
        channel-state tree). Called once, while `parameters` is constructed. */
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    static juce::String getTypeName (int consoleType, int faderType) { return ArkbaseParameters::getTypeName (consoleType, faderType); }

    /** Sets one property of one "ChannelState" child when it differs.
        Listeners run synchronously on the calling thread: message thread only. */
    void updateValueTree (const juce::Identifier& property, int channel, const juce::var& value) override;

    uint16_t DataToDB (float value) const noexcept { return faderLaw.dataToDB (value); }
    float DBToData (uint16_t position) const noexcept { return faderLaw.dBToData (position); }

    /** Whether the host reported a playing transport in its last block. */
    bool hostIsPlaying() const noexcept { return hostPlaying.load (std::memory_order_acquire); }

    /** Writes a line to "console.log" (no log while the manifest is generated). */
    void logMessage (const juce::String& message);

    //==============================================================================
    // What the link hands over, applied on the message thread.

    /** The link-lost handling: mix off, register 10's mix bit forgotten, every
        channel's mode OFF, the channel reset. */
    void disconnectManager();

    /** Applies one console-data block as the link decided: the mirror, the
        tree, the change queue, the mode managers, the registers, the hello. */
    void applyConsoleData (const ConsoleDataBlock& block, const ParseDecision& decision);

    /** Applies one register from Corvala (10 console type and mix, 14 global
        mode buttons, 96 every channel's mode; others are only stored). */
    void configRegMsgParser (std::uint8_t reg, std::uint8_t value);

    /** Every channel below the system size to one mode, in the array and the tree. */
    void setAllAutoMode (std::uint8_t mode);

    /** Slots 15 and 29, run on the message thread: console changes to the DAW
        (or the stop sequence), then the DAW read-back; the link sends the
        records on its next tick. */
    void runConsoleToDawPass();

    /** The DAW read-back by automation mode, queueing changed records. */
    void readBackDaw();

    /** The channel's current record as the read-back builds it. */
    FaderDataEntry faderRecord (int channel) const noexcept;

    //==============================================================================
    // Gestures and write points. Message thread only: the host hears of every
    // gesture and notifying write through `hostNotifier`. Channels at or above
    // the system size have no parameters and are ignored.
    void startVolumeGestureOnChannel (int channel) override;
    void endVolumeGestureOnChannel (int channel) override;
    void startCutGestureOnChannel (int channel) override;
    void endCutGestureOnChannel (int channel) override;
    void startTrimGestureOnChannel (int channel) override;
    void endTrimGestureOnChannel (int channel) override;

    bool getCutStateFromDAW (uint8_t channel) override;
    void forceWriteFaderPoint (uint8_t channel) override;
    void forceTrimFaderPoint (uint8_t channel) override;
    void forceWriteCutPoint (uint8_t channel) override;
    void trimWriteFaderPoint (uint8_t channel, uint16_t position) override;
    void manageCutDataAutoWRITE (uint8_t channel, uint8_t cut) override;
    void manageVSKCutFromSwitchInAutoTOUCH (uint8_t channel, uint8_t switchState) override;
    void cutReadManager (uint8_t channel) override;

    // Plain parameter access and the queues, for the automation engine.
    void writeParameter (ChannelParameter which, int channel, float value) override;
    void setParameterSilently (ChannelParameter which, int channel, float value) override;
    float readParameter (ChannelParameter which, int channel) override;
    bool pushControlRegister (uint8_t reg, uint8_t value) override;
    bool pushFaderData (const FaderDataEntry& entry) override;

    /** Linked pairs: the even channel leads when its link flag is set and both
        channels are below the system size; its odd partner then follows. */
    bool leadsLinkedPair (int channel) const noexcept;
    bool followsLinkedPair (int channel) const noexcept;

    //==============================================================================
    // The automation engine behind the mode managers, the console-change
    // dispatcher, the channel reset and the transport-stop sequence.

    /** A console change of one channel (the change queue's flags) to the DAW. */
    void manageFaderDataToDaw (int channel, std::uint8_t flags);
    /** An automation block arrived: the channel's mode manager runs. */
    void runAutomationModeManager (int channel, std::uint8_t mode);
    /** The channel reset after a lost link or the mix going off. */
    void resetChannels();
    bool isStopSequencePending() const noexcept { return stopSequenceState != 0; }
    void onStopAutomationStateSequence();

    /** The editor's link indicator of a channel: the pair toggles together
        and is sent on the next main pass. */
    void toggleLink (int channel) { engine.toggleLink (channel); }

    //==============================================================================
    // Engine state, owned by the message thread unless marked otherwise.

    /** The console as the console data reports it; the per-channel names below
        are its arrays. */
    ConsoleMirror consoleMirror;
    FaderLawTable faderLaw;

    /** Owns the engine-side automation state; the names below are its members. */
    AutomationEngine engine { *this, consoleMirror, faderLaw };

    AutomationState::PerChannel<uint8_t>& switchCutActive = engine.state.switchCutActive;
    CommandRegister& commandRegister = engine.state.commandRegister;
    AutomationState::PerChannel<uint8_t>& linkChanged = engine.state.linkChanged;
    int& linkChangePasses = engine.state.linkChangePasses;

    uint8_t& readVolSwitch = engine.state.readVolSwitch;
    uint8_t& readCutSwitch = engine.state.readCutSwitch;
    uint8_t& writeVolSwitch = engine.state.writeVolSwitch;
    uint8_t& writeCutSwitch = engine.state.writeCutSwitch;
    std::atomic<int> mixOn { 0 };
    uint8_t& wasPlaying = engine.state.wasPlaying;
    uint8_t& isPlaying = engine.state.isPlaying;
    AutomationState::PerChannel<uint8_t>& cutResend = engine.state.cutResend;
    AutomationState::PerChannel<uint8_t>& levelResend = engine.state.levelResend;

    // Copies of the link's state for the editor, refreshed by the high-resolution tick.
    std::atomic<uint8_t> blink { 0 };
    std::atomic<int> connectionState { 0 };

    std::atomic<int> mapChanged { 0 };

    ConsoleMirror::Channels<uint8_t>& mapFlags = consoleMirror.mapFlags;
    ConsoleMirror::Channels<uint8_t>& pluginAutoMode = consoleMirror.pluginAutoMode;
    ConsoleMirror::Channels<uint8_t>& linkFlag = consoleMirror.linkFlag;
    ConsoleMirror::Channels<uint8_t>& consoleCut = consoleMirror.consoleCut;
    ConsoleMirror::Channels<uint8_t>& consoleTouch = consoleMirror.consoleTouch;
    ConsoleMirror::Channels<uint8_t>& channelSwitch = consoleMirror.channelSwitch;
    ConsoleMirror::Channels<uint8_t>& cutWriteEnable = consoleMirror.cutWriteEnable;
    ConsoleMirror::Channels<uint16_t>& consolePosition = consoleMirror.consolePosition;
    std::array<int, ConsoleMirror::registers>& registerValues = consoleMirror.registerValues;

    AutomationState::PerChannel<float>& consoleValue = engine.state.consoleValue;
    AutomationState::PerChannel<uint16_t>& trimBasePosition = engine.state.trimBasePosition;
    AutomationState::PerChannel<uint16_t>& trimBaseConsolePosition = engine.state.trimBaseConsolePosition;
    AutomationState::PerChannel<int32_t>& touchLatchHold = engine.state.touchLatchHold;
    AutomationState::PerChannel<int32_t>& txDawAbs = engine.state.txDawAbs;
    AutomationState::PerChannel<int32_t>& txDawTrim = engine.state.txDawTrim;

    std::atomic<uint8_t> globalModeNibble { 0 }, globalButtonsChanged { 0 };
    std::atomic<uint8_t>& consoleType = engine.state.consoleType;
    uint8_t& systemSize = engine.state.systemSize;
    uint8_t bank = 0;
    uint8_t viewSize = 8;

    juce::ValueTree stateTree { ChannelStateTree::stateType };
    std::unique_ptr<DebugLogger> logger;
    /** Written by the audio thread each block; other threads use hostIsPlaying(). */
    juce::AudioPlayHead::PositionInfo lastPosition;
    AutomationState::PerChannel<uint8_t>& faderDataChanged = engine.state.faderDataChanged;
    juce::String loopbackAddress { "127.0.0.1" };
    juce::String settingsFilePath, mixConfigPath;
    bool& auWrapper = engine.state.auWrapper;

    uint16_t& writeRefreshCountdown = engine.state.writeRefreshCountdown;
    uint16_t& timerStep = engine.state.timerStep;
    uint16_t& modeResetCountdown = engine.state.modeResetCountdown;
    uint8_t& stopSequenceState = engine.state.stopSequenceState;
    uint16_t& stopSequenceCountdown = engine.state.stopSequenceCountdown;
    int pluginSize = 0;
    juce::StringArray panelLabels;
    juce::StringArray labelTitles;

    ChannelChangeQueue& channelChangeQueue = engine.channelChangeQueue;

    PerChannel<uint8_t> volumeGestureOpen {}, trimGestureOpen {}, cutGestureOpen {};
    AutomationState::PerChannel<uint8_t>& dawCut = engine.state.dawCut;
    uint8_t readTrimSwitch = 1;
    uint8_t& globalRwAutoState = engine.state.globalRwAutoState;

    /** Layout faders (type and title per channel), read with the settings. */
    juce::Array<int> faderTypes, faderTitles;

    const bool manifestGeneration;
    juce::OSCSender oscSender;

    juce::AudioProcessorValueTreeState parameters;

    /** How the engine's writes and gestures reach the host from its thread. */
    HostNotifier hostNotifier { *this, wrapperType == wrapperType_LV2 };

    /** The V, C and T parameters of each channel; null past the system size. */
    PerChannel<juce::RangedAudioParameter*> volumeParameters {}, cutParameters {}, trimParameters {};

    //==============================================================================
    // The link: pipes, state machine, queues and images. `link` and its images
    // belong to the high-resolution thread; its queues take pushes from any thread.
    LinkPipes& linkPipes() noexcept { return pipes; }
    CorvalaLink& corvalaLink() noexcept { return link; }
    ControlRegisterQueue& controlRegisterQueue() noexcept { return link.controlRegisterQueue; }
    FaderDataQueue& faderDataQueue() noexcept { return link.faderDataQueue; }

    /** The 1 ms ticks each real timer has run so far; readable from any thread. */
    long long messageThreadTicksRun() const noexcept     { return messageClock.ticksSoFar(); }
    long long highResolutionTicksRun() const noexcept    { return highResolutionClock.ticksSoFar(); }

private:
    // The real timers run every tick real time owes, so tick-counted
    // periods last what they say when a callback comes late.
    void timerCallback()
    {
        for (int due = messageClock.ticksDue (juce::Time::getMillisecondCounterHiRes()); due > 0; --due)
            messageThreadTick();
    }
    void hiResTimerCallback() override
    {
        for (int due = highResolutionClock.ticksDue (juce::Time::getMillisecondCounterHiRes()); due > 0; --due)
            highResolutionTick();

        // Ticks with nothing to do are slept through and run on waking.
        if (const int idle = ticksUntilHighResolutionWork(); idle > 1)
            highResolutionSleep.sleep (highResolutionClock.msUntilDue (idle, juce::Time::getMillisecondCounterHiRes()));
    }
    TickCatchUp messageClock, highResolutionClock;
    // The message tick without a timer thread: the message loop's own timer descriptor.
    MillisecondTicker messageTicker { [this] { timerCallback(); } };

    /** How many ticks from now the next one that may have work is (1: the
        next tick): a block to take, a hand-over, or a slot of the cycle. */
    int ticksUntilHighResolutionWork() const noexcept;
    static constexpr int maxIdleTicks = 32;

    /** The message thread queued fader data: the next tick sends it. */
    void markFaderDataReady() noexcept;

    void registerParameterListeners();
    void endOpenGestures();
    StateChunk::ViewSettings currentViewSettings() const;
    void takeLinkEvents();
    void takeDawCut (int channel);
    juce::RangedAudioParameter* parameterOf (ChannelParameter which, int channel) const noexcept;
    void publishMapFlags();
    juce::RangedAudioParameter* channelParameter (const PerChannel<juce::RangedAudioParameter*>& list, int channel) const noexcept;
    void write (juce::RangedAudioParameter* parameter, float value);
    void beginOnce (uint8_t& open, juce::RangedAudioParameter& parameter);
    void endOnce (uint8_t& open, juce::RangedAudioParameter& parameter);

    std::atomic<bool> hostPlaying { false };

    // Link members, destroyed first (in reverse order): the link before the pipes it uses.
    TimerThreadSleep highResolutionSleep;   // outlives the pipes' reading thread
    std::unique_ptr<LinkPipes> ownedPipes;
    LinkPipes& pipes;
    CorvalaLink link;
    LinkEventQueue linkEvents;
    std::atomic<bool> linkResetRequested { false };
    std::atomic<bool> faderDataReady { false };
    bool linkDropOwed = false;       // high-resolution thread: the event queue was full
    bool resyncOwed = false;         // high-resolution thread: a block was dropped
    /** The fader-map flags as the message thread last parsed them, for the
        fader map the link writes. */
    std::array<std::atomic<uint8_t>, (size_t) maxChannels> publishedMapFlags {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginProcessor)
};

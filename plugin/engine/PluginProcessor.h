#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_osc/juce_osc.h>

#include <array>
#include <atomic>
#include <cstdint>

#include "common/DebugLogger.h"
#include "engine/ArkbaseParameters.h"
#include "engine/ChannelStateTree.h"
#include "engine/ConsoleConfiguration.h"
#include "engine/FaderLawTable.h"
#include "engine/StateChunk.h"

/** One-slot mailbox from the editor to the processor; command 0 = empty.
    Both sides run on the message thread. */
struct CommandRegister
{
    uint8_t command = 0;
    uint8_t value = 0;
    uint8_t channel = 0;
};

/** The QuonArkbase processor: the one object the host creates per inserted
    instance. It passes audio and MIDI through untouched, publishes the
    console as parameters, keeps the channel-state tree the editor follows,
    saves its view settings with the project, and owns the engine's state and
    its two 1 ms ticks. */
class PluginProcessor : public juce::AudioProcessor,
                        public juce::AudioProcessorValueTreeState::Listener,
                        private juce::Timer,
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
        small-mode and master parameters). */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    //==============================================================================
    /** The message-thread pass, run every 1 ms by the timer: samples the
        host transport. Tests call it step by step. */
    void messageThreadTick();

    /** The high-resolution pass, run every 1 ms on the timer's own thread.
        Tests call it step by step. */
    void highResolutionTick();

    /** Resets the per-channel engine state, the switches and titles, and
        loads the fader law. Runs at construction and when the settings file
        changes; never rebuilds the parameters. */
    void initAll();

    /** Where one of Corvala's default files is: the shared "Default files"
        folder when the file is there, else the user-library fallback. */
    static juce::File defineTmpFilePath (const juce::String& fileName);

    /** Reads the configuration and builds the parameter list (also fills the
        channel-state tree). Called once, while `parameters` is constructed. */
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    static juce::String getTypeName (int consoleType, int faderType) { return ArkbaseParameters::getTypeName (consoleType, faderType); }

    /** Sets one property of one "ChannelState" child when it differs.
        Listeners run synchronously on the calling thread: message thread only. */
    void updateValueTree (const juce::Identifier& property, int channel, const juce::var& value);

    uint16_t DataToDB (float value) const noexcept { return faderLaw.dataToDB (value); }
    float DBToData (uint16_t position) const noexcept { return faderLaw.dBToData (position); }

    /** Whether the host reported a playing transport in its last block. */
    bool hostIsPlaying() const noexcept { return hostPlaying.load (std::memory_order_acquire); }

    /** Writes a line to "console.log" (no log while the manifest is generated). */
    void logMessage (const juce::String& message);

    //==============================================================================
    // Engine state. Members the editor reads from its timer and the engine
    // writes from the high-resolution thread are atomics.
    PerChannel<uint8_t> switchCutActive {};
    CommandRegister commandRegister;
    PerChannel<std::atomic<uint8_t>> linkFlag {};
    PerChannel<uint8_t> linkChanged {};
    int linkChangePasses = 0;

    uint8_t readVolSwitch = 1, readCutSwitch = 1, writeVolSwitch = 1, writeCutSwitch = 1;
    std::atomic<int> mixOn { 0 };
    uint8_t wasPlaying = 0, isPlaying = 0;
    PerChannel<uint8_t> cutResend {}, levelResend {};
    std::atomic<uint8_t> blink { 0 };
    std::atomic<int> mapChanged { 0 };
    std::atomic<int> connectionState { 0 };
    int silenceCount = 0;
    bool firstRunPending = false;

    PerChannel<uint8_t> mapFlags {};
    PerChannel<uint8_t> pluginAutoMode {};
    std::atomic<uint8_t> globalModeNibble { 0 }, globalButtonsChanged { 0 };
    std::atomic<uint8_t> consoleType { ConsoleConfiguration::notConfiguredType };
    uint8_t systemSize = ConsoleConfiguration::notConfiguredSize;
    uint8_t bank = 0;
    uint8_t viewSize = 8;
    std::array<int, 128> registerValues {};

    juce::ValueTree stateTree { ChannelStateTree::stateType };
    std::unique_ptr<DebugLogger> logger;
    /** Written by the audio thread each block; other threads use hostIsPlaying(). */
    juce::AudioPlayHead::PositionInfo lastPosition;
    PerChannel<uint8_t> faderDataChanged {};
    juce::String loopbackAddress { "127.0.0.1" };
    juce::String settingsFilePath, mixConfigPath;
    bool auWrapper = true;

    uint16_t writeRefreshCountdown = 0;
    uint16_t timerStep = 0;
    uint16_t modeResetCountdown = 0;
    int pluginSize = 0;
    juce::StringArray panelLabels;
    juce::StringArray labelTitles;

    PerChannel<uint8_t> volumeGestureOpen {}, trimGestureOpen {}, cutGestureOpen {};
    PerChannel<uint8_t> dawCut {}, consoleTouch {}, channelSwitch {}, cutWriteEnable {};
    FaderLawTable faderLaw;
    uint8_t readTrimSwitch = 1;
    uint8_t globalRwAutoState = 15;

    /** Layout faders (type and title per channel), read with the settings. */
    juce::Array<int> faderTypes, faderTitles;

    const bool manifestGeneration;
    juce::OSCSender oscSender;

    juce::AudioProcessorValueTreeState parameters;

    /** The V, C and T parameters of each channel; null past the system size. */
    PerChannel<juce::RangedAudioParameter*> volumeParameters {}, cutParameters {}, trimParameters {};

private:
    void timerCallback() override { messageThreadTick(); }
    void hiResTimerCallback() override { highResolutionTick(); }

    void registerParameterListeners();
    void endOpenGestures();
    StateChunk::ViewSettings currentViewSettings() const;

    std::atomic<bool> hostPlaying { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginProcessor)
};

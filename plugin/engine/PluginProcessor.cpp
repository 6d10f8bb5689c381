#include "engine/PluginProcessor.h"
#include "common/PlatformPaths.h"

namespace
{
constexpr const char* settingsFileName = "corvala.cfg";
constexpr const char* mixConfigFileName = "mixConfig.json";
constexpr const char* manifestHelperName = "juce_lv2_helper";
constexpr int oscPort = 9090;
constexpr float missingInputFill = 1.0e-5f;
}

PluginProcessor::PluginProcessor (Options options)
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      logger (options.manifestGeneration ? nullptr : std::make_unique<DebugLogger> ("console.log")),
      manifestGeneration (options.manifestGeneration),
      parameters (*this, nullptr, "PARAMETERS", createParameterLayout())
{
    // This deliverable stands for the one the text ships wrapped as an Audio
    // Unit: table B and the write re-send, unless built with table A.
    auWrapper = ARKBASE_FADER_LAW_TABLE_A == 0;

    initAll();

    for (int channel = 0; channel < systemSize; ++channel)
    {
        using namespace ArkbaseParameters;
        volumeParameters[(size_t) channel] = parameters.getParameter (channelID (ID::volume, channel));
        cutParameters[(size_t) channel] = parameters.getParameter (channelID (ID::cut, channel));
        trimParameters[(size_t) channel] = parameters.getParameter (channelID (ID::trim, channel));
    }

    registerParameterListeners();
    parameters.state = juce::ValueTree ("quonArkbasePlugin");

    if (manifestGeneration)
        return;

    if (options.startTimers)
    {
        juce::HighResolutionTimer::startTimer (1);
        juce::Timer::startTimer (1);
    }

    // Creates the data folder on a first run, when the log could not open yet.
    logger->clear();

    // Bound to a port of the system's choice; nothing is ever sent on it.
    oscSender.connect (loopbackAddress, oscPort);
}

PluginProcessor::~PluginProcessor()
{
    std::unique_ptr<DebugLogger> timingLog;
    if (! manifestGeneration)
        timingLog = std::make_unique<DebugLogger> ("timing.log");

    // The high-resolution tick must be finished before anything below runs.
    juce::HighResolutionTimer::stopTimer();
    juce::Timer::stopTimer();

    endOpenGestures();
    oscSender.disconnect();
}

bool PluginProcessor::isGeneratingManifest()
{
    if (PlatformPaths::environment ("ARKBASE_GENERATING_MANIFEST").isNotEmpty())
        return true;

    const auto host = juce::File::getSpecialLocation (juce::File::hostApplicationPath);
    return host.getFileNameWithoutExtension() == manifestHelperName;
}

//==============================================================================
juce::File PluginProcessor::defineTmpFilePath (const juce::String& fileName)
{
    const auto candidate = PlatformPaths::defaultFilesFolder().getChildFile (fileName);

    if (candidate.existsAsFile())
        return candidate;

    return PlatformPaths::userLibraryDefaultFilesFolder().getChildFile (fileName);
}

juce::AudioProcessorValueTreeState::ParameterLayout PluginProcessor::createParameterLayout()
{
    ConsoleConfiguration config;

    if (manifestGeneration)
    {
        config = ConsoleConfiguration::superset();
    }
    else
    {
        settingsFilePath = defineTmpFilePath (settingsFileName).getFullPathName();
        mixConfigPath = defineTmpFilePath (mixConfigFileName).getFullPathName();
        config.readSettingsFile (juce::File (settingsFilePath));
        config.readLayoutFile (juce::File (mixConfigPath));
    }

    // The tree holds exactly 96 channels, however often the layout is asked for.
    if (stateTree.getNumChildren() == 0)
        ChannelStateTree::addChannels (stateTree);

    systemSize = config.systemSize;
    consoleType = config.consoleType;
    faderTypes = config.faderTypes;
    faderTitles = config.faderTitles;

    return ArkbaseParameters::createLayout (config, [this] (float value) { return faderLaw.levelText (value); });
}

void PluginProcessor::initAll()
{
    if (! manifestGeneration)
    {
        settingsFilePath = defineTmpFilePath (settingsFileName).getFullPathName();
        mixConfigPath = defineTmpFilePath (mixConfigFileName).getFullPathName();
    }

    switchCutActive.fill (0);
    for (auto& flag : linkFlag)
        flag.store (0, std::memory_order_relaxed);
    linkChanged.fill (0);
    linkChangePasses = 0;
    cutResend.fill (0);
    levelResend.fill (0);
    mapFlags.fill (0);
    pluginAutoMode.fill (0);
    faderDataChanged.fill (0);
    dawCut.fill (0);
    consoleTouch.fill (0);
    channelSwitch.fill (0);
    cutWriteEnable.fill (0);
    registerValues.fill (0);

    readVolSwitch = readCutSwitch = writeVolSwitch = writeCutSwitch = 1;
    readTrimSwitch = 1;
    globalRwAutoState = 15;
    bank = 0;

    labelTitles.clearQuick();
    for (int channel = 0; channel < maxChannels; ++channel)
        labelTitles.add (juce::String (channel + 1));

    faderLaw.load (auWrapper ? FaderLawTable::Variant::tableB : FaderLawTable::Variant::tableA);
}

void PluginProcessor::registerParameterListeners()
{
    using namespace ArkbaseParameters;

    for (int channel = 0; channel < systemSize; ++channel)
        parameters.addParameterListener (channelID (ID::autoMode, channel), this);

    for (auto* id : { ID::faderReadSwitch, ID::faderWriteSwitch, ID::cutReadSwitch, ID::cutWriteSwitch,
                      ID::transport, ID::statusPreset, ID::configRegister, ID::mixOnOff })
        parameters.addParameterListener (id, this);

    if (consoleType.load() != 7)
        return;

    // Only the small faders that exist get a listener; the others have no parameter.
    for (int channel = 0; channel < systemSize; ++channel)
        if (parameters.getParameter (channelID (ID::smallAutoMode, channel)) != nullptr)
            parameters.addParameterListener (channelID (ID::smallAutoMode, channel), this);

    for (auto* id : { ID::masterVolume, ID::masterCut, ID::masterTrim })
        parameters.addParameterListener (id, this);
}

void PluginProcessor::endOpenGestures()
{
    for (size_t channel = 0; channel < (size_t) maxChannels; ++channel)
    {
        auto end = [] (uint8_t& open, juce::RangedAudioParameter* parameter)
        {
            if (open != 0 && parameter != nullptr)
                parameter->endChangeGesture();
            open = 0;
        };

        end (volumeGestureOpen[channel], volumeParameters[channel]);
        end (cutGestureOpen[channel], cutParameters[channel]);
        end (trimGestureOpen[channel], trimParameters[channel]);
    }
}

void PluginProcessor::logMessage (const juce::String& message)
{
    if (logger != nullptr)
        logger->logMessage (message);
}

//==============================================================================
void PluginProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedNoDenormals noDenormals;

    const int inputs = getTotalNumInputChannels();
    const int outputs = juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels());

    // Inputs pass through in place; an output without an input carries a
    // constant just above silence.
    for (int channel = inputs; channel < outputs; ++channel)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), missingInputFill, buffer.getNumSamples());

    juce::AudioPlayHead::PositionInfo position;
    if (auto* host = getPlayHead())
        if (const auto hostPosition = host->getPosition())
            position = *hostPosition;

    lastPosition = position;
    hostPlaying.store (lastPosition.getIsPlaying(), std::memory_order_release);
}

bool PluginProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();
    const auto input = layouts.getMainInputChannelSet();

    if (output.size() != 1 && output.size() != 2)
        return false;

    return input.isDisabled() || input == output;
}

juce::AudioProcessorEditor* PluginProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

//==============================================================================
StateChunk::ViewSettings PluginProcessor::currentViewSettings() const
{
    StateChunk::ViewSettings settings;
    settings.globalRwAutoState = globalRwAutoState;
    settings.bank = bank;
    settings.viewSize = viewSize;
    settings.readVolSwitch = readVolSwitch;
    settings.readCutSwitch = readCutSwitch;
    settings.writeVolSwitch = writeVolSwitch;
    settings.writeCutSwitch = writeCutSwitch;
    settings.readTrimSwitch = readTrimSwitch;
    settings.pluginSize = pluginSize;
    settings.labelTitles = labelTitles;
    settings.panelLabels = panelLabels;
    return settings;
}

void PluginProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    destData = StateChunk::write (currentViewSettings());
}

void PluginProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    auto settings = currentViewSettings();

    if (! StateChunk::restore (data, sizeInBytes, systemSize, settings))
    {
        logMessage ("State chunk not recognised (" + juce::String (sizeInBytes) + " bytes): ignored");
        return;
    }

    globalRwAutoState = settings.globalRwAutoState;
    bank = settings.bank;
    viewSize = settings.viewSize;
    readVolSwitch = settings.readVolSwitch;
    readCutSwitch = settings.readCutSwitch;
    writeVolSwitch = settings.writeVolSwitch;
    writeCutSwitch = settings.writeCutSwitch;
    readTrimSwitch = settings.readTrimSwitch;
    pluginSize = settings.pluginSize;
    labelTitles = settings.labelTitles;
    panelLabels = settings.panelLabels;
}

//==============================================================================
void PluginProcessor::updateValueTree (const juce::Identifier& property, int channel, const juce::var& value)
{
    ChannelStateTree::setChannelProperty (stateTree, property, channel, value);
}

void PluginProcessor::parameterChanged (const juce::String&, float)
{
}

void PluginProcessor::messageThreadTick()
{
    wasPlaying = isPlaying;
    isPlaying = hostIsPlaying() ? 1 : 0;
}

void PluginProcessor::highResolutionTick()
{
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new PluginProcessor();
}

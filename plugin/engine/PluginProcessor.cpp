/*
 * Hosts the plug-in's audio processor and ties it to the console link across three threads. The
 * audio callback passes audio through and publishes the host's playing flag. The 1 ms
 * high-resolution tick owns the link, turning taken console blocks, link drops and console-to-DAW
 * slots into events on linkEvents. The message-thread tick runs the engine's timer and then drains
 * those events: it parses blocks into the mirror and state tree, reads DAW parameters back into
 * fader data and flags faderDataReady for the high-resolution thread to send. Parameter writes and
 * gestures all go through channelParameter, bounded by systemSize, and hostNotifier.
 */
#include "engine/PluginProcessor.h"
#include "editor/PluginEditor.h"
#include "common/PlatformPaths.h"
#include "engine/CorvalaPipes.h"

namespace Mode = AutomationMode;

namespace
{
constexpr const char* settingsFileName = "corvala.cfg";
constexpr const char* mixConfigFileName = "mixConfig.json";
constexpr const char* manifestHelperName = "juce_lv2_helper";
constexpr int oscPort = 9090;
constexpr float missingInputFill = 1.0e-5f;

// Bits of faderDataChanged: a level change and a cut change.
constexpr uint8_t levelChangedFlag = 1, cutChangedFlag = 2;
// Upper bound of the trim position computed in trimWriteFaderPoint.
constexpr int trimWriteCeiling = 980;
// Size of the nudge the forced-point writers apply before restoring the value.
constexpr float forcedPointStep = 0.001f;
}

// pipes binds to options.linkPipes when one is given and otherwise to the processor's own pipes;
// link is built on whichever it is, and manifest generation gets no logger.
PluginProcessor::PluginProcessor (Options options)
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      logger (options.manifestGeneration ? nullptr : std::make_unique<DebugLogger> ("console.log")),
      manifestGeneration (options.manifestGeneration),
      parameters (*this, nullptr, "PARAMETERS", createParameterLayout()),
      ownedPipes (options.linkPipes != nullptr ? nullptr : std::make_unique<CorvalaPipes>()),
      pipes (options.linkPipes != nullptr ? *options.linkPipes : *ownedPipes),
      link (pipes)
{
    // This deliverable stands for the one the text ships wrapped as an Audio
    // Unit: table B and the write re-send, unless built with table A.
    auWrapper = ARKBASE_FADER_LAW_TABLE_A == 0;

    // initAll runs before the parameter pointers are cached; in manifest generation it stops
    // before any file watch or link reset.
    initAll();

    // Pointers are cached only for the first systemSize channels; channelParameter bounds every
    // later lookup to that same range.
    for (int channel = 0; channel < systemSize; ++channel)
    {
        using namespace ArkbaseParameters;
        volumeParameters[(size_t) channel] = parameters.getParameter (channelID (ID::volume, channel));
        cutParameters[(size_t) channel] = parameters.getParameter (channelID (ID::cut, channel));
        trimParameters[(size_t) channel] = parameters.getParameter (channelID (ID::trim, channel));
    }

    registerParameterListeners();
    parameters.state = juce::ValueTree ("quonArkbasePlugin");

    // Manifest generation stops here, with no timers, no log file and no sender.
    if (manifestGeneration)
        return;

    if (options.startTimers)
    {
        // The pipes get the sleep object before the timer starts, so arriving console data can
        // wake the high-resolution thread early.
        pipes.setConsoleDataWake (&highResolutionSleep);
        juce::HighResolutionTimer::startTimer (1);
    }

    // Creates the data folder on a first run, when the log could not open yet.
    logger->clear();

    // Bound to a port of the system's choice; nothing is ever sent on it.
    oscSender.connect (loopbackAddress, oscPort);

    // Last: where the message thread is not the host's (a VST3 on Linux
    // without its window) the ticks start at once, beside this constructor.
    if (options.startTimers)
        messageTicker.start();
}

PluginProcessor::~PluginProcessor()
{
    std::unique_ptr<DebugLogger> timingLog;
    if (! manifestGeneration)
        timingLog = std::make_unique<DebugLogger> ("timing.log");

    // The high-resolution tick must be finished before anything below runs;
    // pipes that outlive the processor stop waking its thread.
    pipes.setConsoleDataWake (nullptr);
    juce::HighResolutionTimer::stopTimer();
    // The message ticker stops after the high-resolution timer, so neither tick runs while
    // gestures are ended below.
    messageTicker.stop();

    // Visits all maxChannels channels; past systemSize the calls find no parameter and do nothing.
    endOpenGestures();

    // The fader-data pipe first, then one last queued register while the link
    // runs, then the rest.
    link.shutdown();
    oscSender.disconnect();
}

bool PluginProcessor::isGeneratingManifest()
{
    // Any non-empty value of the variable is enough; otherwise the host executable's name decides.
    if (PlatformPaths::environment ("ARKBASE_GENERATING_MANIFEST").isNotEmpty())
        return true;

    const auto host = juce::File::getSpecialLocation (juce::File::hostApplicationPath);
    return host.getFileNameWithoutExtension() == manifestHelperName;
}

//==============================================================================
juce::File PluginProcessor::defineTmpFilePath (const juce::String& fileName)
{
    // The default files folder wins when the file already exists there; otherwise the user library
    // folder's path is returned whether or not the file exists.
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
        // The superset configuration stands in for the files, so the layout holds every parameter
        // any configuration can have.
        config = ConsoleConfiguration::superset();
    }
    else
    {
        // The paths are resolved here as well because the layout is built in the member
        // initialisers, before initAll runs.
        settingsFilePath = defineTmpFilePath (settingsFileName).getFullPathName();
        mixConfigPath = defineTmpFilePath (mixConfigFileName).getFullPathName();
        config.readSettingsFile (juce::File (settingsFilePath));
        config.readLayoutFile (juce::File (mixConfigPath));
    }

    // The tree holds exactly 96 channels, however often the layout is asked for.
    if (stateTree.getNumChildren() == 0)
        ChannelStateTree::addChannels (stateTree);

    // systemSize and consoleType read here also govern registerParameterListeners and every
    // channelParameter lookup.
    systemSize = config.systemSize;
    consoleType = config.consoleType;
    faderTypes = config.faderTypes;
    faderTitles = config.faderTitles;

    // The text lambda captures this, so faderLaw is read when a text is asked for, not when the
    // layout is made.
    return ArkbaseParameters::createLayout (config, [this] (float value) { return faderLaw.levelText (value); });
}

void PluginProcessor::initAll()
{
    if (! manifestGeneration)
    {
        // Re-resolved on every call, so a file that has since appeared in the default folder is
        // picked up.
        settingsFilePath = defineTmpFilePath (settingsFileName).getFullPathName();
        mixConfigPath = defineTmpFilePath (mixConfigFileName).getFullPathName();
    }

    // The per-channel part: gestures ended, channel state and the last seen
    // console words forgotten, so the next block refreshes every channel.
    engine.initChannels();
    switchCutActive.fill (0);
    linkChanged.fill (0);
    linkChangePasses = 0;
    cutResend.fill (0);
    levelResend.fill (0);
    trimBasePosition.fill (0);
    trimBaseConsolePosition.fill (0);
    channelSwitch.fill (0);
    registerValues.fill (0);
    // Cleared relaxed, as the high-resolution thread reads them relaxed in writeFaderMap.
    for (auto& flag : publishedMapFlags)
        flag.store (0, std::memory_order_relaxed);

    engine.state.resetSwitches();
    readTrimSwitch = 1;
    bank = 0;

    // Titles restart as "1" up to maxChannels, one per channel.
    labelTitles.clearQuick();
    for (int channel = 0; channel < maxChannels; ++channel)
        labelTitles.add (juce::String (channel + 1));

    // Table B for the wrapped build, table A otherwise, matching auWrapper.
    faderLaw.load (auWrapper ? FaderLawTable::Variant::tableB : FaderLawTable::Variant::tableA);

    if (manifestGeneration)
        return;

    engine.watchSettingsFile (juce::File (settingsFilePath));

    // Blocks of the link before the reset are of no use any more.
    linkEvents.clear();

    // The link belongs to the high-resolution thread: while it runs, it
    // resets the link itself at its next tick.
    if (juce::HighResolutionTimer::isTimerRunning())
    {
        // highResolutionTick takes this flag with an exchange at its start; the wake cuts the
        // thread's sleep short so the reset is not delayed.
        linkResetRequested.store (true, std::memory_order_release);
        highResolutionSleep.wake();
    }
    else
        link.reset();
}

void PluginProcessor::registerParameterListeners()
{
    using namespace ArkbaseParameters;

    // Mode listeners exist only for the first systemSize channels.
    for (int channel = 0; channel < systemSize; ++channel)
        parameters.addParameterListener (channelID (ID::autoMode, channel), this);

    for (auto* id : { ID::faderReadSwitch, ID::faderWriteSwitch, ID::cutReadSwitch, ID::cutWriteSwitch,
                      ID::transport, ID::statusPreset, ID::configRegister, ID::mixOnOff })
        parameters.addParameterListener (id, this);

    // The master and small-fader listeners are added only on console type 7.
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
    for (int channel = 0; channel < maxChannels; ++channel)
    {
        endVolumeGestureOnChannel (channel);
        endCutGestureOnChannel (channel);
        endTrimGestureOnChannel (channel);
    }
}

void PluginProcessor::logMessage (const juce::String& message)
{
    // Manifest generation has no logger, so messages are dropped there.
    if (logger != nullptr)
        logger->logMessage (message);
}

//==============================================================================
void PluginProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedNoDenormals noDenormals;

    const int inputs = getTotalNumInputChannels();
    // Bounded by the buffer's channel count, so the fill below never writes past it.
    const int outputs = juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels());

    // Inputs pass through in place; an output without an input carries a
    // constant just above silence.
    for (int channel = inputs; channel < outputs; ++channel)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), missingInputFill, buffer.getNumSamples());

    // Without a play head or a position the defaults stay, and the host reads as not playing.
    juce::AudioPlayHead::PositionInfo position;
    if (auto* host = getPlayHead())
        if (const auto hostPosition = host->getPosition())
            position = *hostPosition;

    lastPosition = position;
    // Only the playing flag crosses to the message thread, through the atomic.
    hostPlaying.store (lastPosition.getIsPlaying(), std::memory_order_release);

    hostNotifier.deliver();
}

bool PluginProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();
    const auto input = layouts.getMainInputChannelSet();

    // One or two output channels; the input must be disabled or match the output set.
    if (output.size() != 1 && output.size() != 2)
        return false;

    return input.isDisabled() || input == output;
}

juce::AudioProcessorEditor* PluginProcessor::createEditor()
{
    return new PluginProcessorEditor (*this, parameters);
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
    // The current values seed the struct that restore fills; when restore fails nothing is
    // assigned.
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

void PluginProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    // Any thread: the engine hands the change to its next tick.
    engine.parameterChanged (parameterID, newValue);
}

void PluginProcessor::messageThreadTick()
{
    // The engine's tick runs before the link events, so its main pass sees the state from before
    // this tick's blocks are applied.
    engine.timerCallback (hostIsPlaying());
    takeLinkEvents();
    hostNotifier.handOver();
}

void PluginProcessor::highResolutionTick()
{
    if (manifestGeneration)
        return;

    // A reset asked for by initAll is done here on the link's own thread, before the link is used
    // this tick.
    if (linkResetRequested.exchange (false, std::memory_order_acq_rel))
        link.reset();

    // Pushes an event of the given kind; false when the queue is full.
    auto handOver = [this] (LinkEvent::Kind kind) -> bool
    {
        LinkEvent event;
        event.kind = kind;
        return linkEvents.push (event);
    };

    // A lost link owed to the message thread goes before anything newer.
    if (linkDropOwed && handOver (LinkEvent::Kind::linkDropped))
        linkDropOwed = false;

    const auto decision = link.intake();

    if (decision.parse)
    {
        LinkEvent event;
        event.decision = decision;
        event.block = link.consoleData();

        // After a dropped block the next one that may be is applied whole, so
        // the mirror catches up with everything the lost one said.
        if (resyncOwed && decision.wordsEnabled)
            event.decision.wholeBlock = true;

        // While a drop is still owed no block is queued, so the drop stays ahead of it; a skipped
        // or refused block sets resyncOwed so a later one is applied whole.
        if (! linkDropOwed && linkEvents.push (event))
        {
            // resyncOwed clears only once a whole block was actually queued; a block before words
            // are enabled leaves it set.
            if (event.decision.wholeBlock)
                resyncOwed = false;
        }
        else
        {
            resyncOwed = true;
        }

        // Change flags are cleared whether the block was queued or not; a lost block's changes are
        // recovered through the whole-block application.
        link.consoleData().clearChangeFlags();
    }

    const auto t = link.tick();

    // On the first running pass the fader map is written from the flags the message thread last
    // published.
    if (t.pass.writeFaderMap)
    {
        PerChannel<uint8_t> flags {};
        for (size_t c = 0; c < flags.size(); ++c)
            flags[c] = publishedMapFlags[c].load (std::memory_order_relaxed);
        link.writeFaderMap (flags, systemSize);
    }

    // A drop that cannot be queued is remembered and retried at the top of the next tick.
    if (t.pass.dropped && ! handOver (LinkEvent::Kind::linkDropped))
        linkDropOwed = true;

    // A message thread that has fallen behind skips passes rather than piling them up.
    if (t.slot == CycleSlot::consoleToDaw)
        handOver (LinkEvent::Kind::consoleToDaw);

    // The exchange clears the flag as it reads it, so every mark made before now leads to one
    // send.
    if (faderDataReady.exchange (false, std::memory_order_acq_rel))
        link.sendFaderData();

    // The state and blink are copied into atomics for readers on other threads.
    connectionState.store ((int) link.state(), std::memory_order_release);
    blink.store (link.stateMachine().blink() ? 1 : 0, std::memory_order_release);
}

void PluginProcessor::takeLinkEvents()
{
    LinkEvent event;

    // Drains every event in queue order, so a drop queued before a block is handled before it.
    while (linkEvents.pop (event))
    {
        switch (event.kind)
        {
            case LinkEvent::Kind::consoleData:  applyConsoleData (event.block, event.decision); break;
            case LinkEvent::Kind::linkDropped:  disconnectManager(); break;
            case LinkEvent::Kind::consoleToDaw: runConsoleToDawPass(); break;
        }
    }
}

//==============================================================================
void PluginProcessor::disconnectManager()
{
    // Mix is forced off in both the atomic and the mirror, so the next type-and-mix register with
    // mix on counts as a change.
    mixOn.store (0, std::memory_order_release);
    consoleMirror.forgetMixOn();
    // Every channel goes to OFF before the channel parameters and editor UI are reset.
    engine.setAllAutoMode (Mode::off);
    resetChannels();
    logMessage ("Link to Corvala lost");
}

void PluginProcessor::publishMapFlags()
{
    // Copies the message thread's map flags into the atomics that highResolutionTick reads for
    // writeFaderMap.
    for (size_t c = 0; c < publishedMapFlags.size(); ++c)
        publishedMapFlags[c].store (mapFlags[c], std::memory_order_relaxed);
}

void PluginProcessor::applyConsoleData (const ConsoleDataBlock& block, const ParseDecision& decision)
{
    using F = ConsoleDataChanges;
    namespace T = ChannelStateTree;

    ParseOptions options;
    options.systemSize = systemSize;
    options.wordsEnabled = decision.wordsEnabled;
    options.wholeBlock = decision.wholeBlock;
    options.isPlaying = isPlaying != 0;

    const auto changes = ConsoleDataParser::parse (block, consoleMirror, options);

    // A whole block rewrites every channel's console properties, so the tree
    // agrees with the mirror even where a reset left it behind.
    const bool all = decision.wholeBlock;
    // Channels past maxChannels are never touched, whatever systemSize says.
    const int size = juce::jmin ((int) systemSize, maxChannels);

    for (int c = 0; c < size; ++c)
    {
        const auto i = (size_t) c;
        const auto& change = changes.channels[i];

        // The parameter value of a new position, the trim bases, the queued change.
        engine.consoleChannelChanged (c, change);

        // A property is rewritten when its flag is set or the block is whole; a whole block with
        // no position change first takes the console position into the engine, then writes both
        // fader values.
        if ((change.fields & F::positionChanged) != 0 || all)
        {
            if ((change.fields & F::positionChanged) == 0)
                engine.takeConsolePosition (c);
            updateValueTree (T::consoleFaderDbValue, c, (int) consolePosition[i]);
            updateValueTree (T::consoleFaderFloatValue, c, (double) consoleValue[i]);
        }

        if ((change.fields & F::cutChanged) != 0 || all)
            updateValueTree (T::consoleCutState, c, (int) consoleCut[i]);

        if ((change.fields & F::touchChanged) != 0 || all)
            updateValueTree (T::consoleTouchState, c, (int) consoleTouch[i]);

        if ((change.fields & F::modeChanged) != 0 || all)
            updateValueTree (T::pluginAutoMode, c, (int) pluginAutoMode[i]);
    }

    if (changes.mapChanged)
        mapChanged.store (1, std::memory_order_release);

    // Republished after every block, changed or not.
    publishMapFlags();

    if (changes.automationBlock)
        engine.automationBlockChanged();

    // Register writes carried by the block are applied in their order.
    for (int r = 0; r < changes.numRegisterWrites; ++r)
        configRegMsgParser (changes.registerWrites[(size_t) r].reg, changes.registerWrites[(size_t) r].value);

    if (changes.helloNeeded)
        link.queueHello();
}

void PluginProcessor::configRegMsgParser (uint8_t reg, uint8_t value)
{
    switch (reg)
    {
        case LinkProtocol::registerAllAutoModes:
            setAllAutoMode (value);
            break;

        case LinkProtocol::registerGlobalModeButtons:
            // Only the low nibble is kept for the mode buttons; the changed flag is raised for
            // whoever reads it.
            globalModeNibble.store (value & 15, std::memory_order_release);
            globalButtonsChanged.store (1, std::memory_order_release);
            break;

        case LinkProtocol::registerConsoleTypeAndMix:
        {
            // The high nibble carries the type: 0 gives type 0, and 8 to 14 give types 1 to 7 (9
            // gives 2); 1 to 7 and 15 leave the type as it was.
            const int nibble = value >> 4;
            if (nibble == 0)
                consoleType.store (0, std::memory_order_release);
            else if (nibble >= 8 && nibble <= 14)
                consoleType.store ((uint8_t) (nibble - 7), std::memory_order_release);

            // The tree receives the type even when it did not change.
            updateValueTree (ChannelStateTree::quonType, 0, (int) consoleType.load());

            // Bit 0 is mix; the engine hears only a change, so repeated mix-on registers call
            // mixSwitchedOn once.
            const int mix = value & 1;
            if (mix == mixOn.load (std::memory_order_acquire))
                break;

            mixOn.store (mix, std::memory_order_release);

            if (mix != 0)
                engine.mixSwitchedOn();
            else
                engine.mixSwitchedOff();
            break;
        }

        default:
            break;
    }
}

void PluginProcessor::setAllAutoMode (uint8_t mode)
{
    engine.setAllAutoMode (mode);
}

//==============================================================================
void PluginProcessor::runConsoleToDawPass()
{
    // One step of a running stop sequence, or else every queued console change.
    engine.consoleToDaw();

    readBackDaw();

    // Fader data queued by the engine or readBackDaw wakes the high-resolution thread to send it.
    if (! link.faderDataQueue.isEmpty())
        markFaderDataReady();
}

void PluginProcessor::markFaderDataReady() noexcept
{
    // The flag is stored before the wake, so the woken thread finds it set.
    faderDataReady.store (true, std::memory_order_release);
    highResolutionSleep.wake();
}

int PluginProcessor::ticksUntilHighResolutionWork() const noexcept
{
    // A pending reset, an owed drop, fader data to send or console data in the pipe need the very
    // next tick.
    if (linkResetRequested.load() || linkDropOwed || faderDataReady.load() || pipes.hasConsoleData())
        return 1;

    // Otherwise only the cycle's slots have work: the register send, the two
    // console-to-DAW slots, and the link slot when its pass is due (the other
    // visits only count down).
    const auto& machine = link.stateMachine();
    // Treats the current position as the slot the next tick handles and steps down one slot per
    // tick, wrapping from the link slot to cycleSlots - 1; from position 10 the control-register
    // slot 7 is 4 ticks away.
    int n = machine.cyclePosition();
    for (int ticks = 1; ticks < maxIdleTicks; ++ticks)
    {
        if (n == LinkProtocol::slotControlRegister || n == LinkProtocol::slotConsoleToDawA
            || n == LinkProtocol::slotConsoleToDawB || (n == LinkProtocol::slotLink && machine.passAtNextLinkSlot()))
            return ticks;
        n = n == LinkProtocol::slotLink ? LinkProtocol::cycleSlots - 1 : n - 1;
    }
    return maxIdleTicks;
}

FaderDataEntry PluginProcessor::faderRecord (int channel) const noexcept
{
    const auto i = (size_t) channel;
    return { (uint8_t) channel,
             FaderDataMessage::wordA (faderDataChanged[i], dawCut[i] != 0, txDawAbs[i]),
             FaderDataMessage::wordB (txDawTrim[i]) };
}

void PluginProcessor::readBackDaw()
{
    // Linked pairs shape the read-back only on console type 0; other types treat each channel
    // alone in the WRITE and trim modes.
    const bool typeZero = consoleType.load (std::memory_order_acquire) == 0;
    const int size = juce::jmin ((int) systemSize, maxChannels);

    // Takes V and T of channel c (and of its partner) when they differ, or
    // every time when `always` is set.
    auto takeLevels = [this] (int c, int v, int t, bool toPartner, bool always)
    {
        const auto i = (size_t) c;
        // Unless always is set, unchanged values return without flagging anything.
        if (! always && v == txDawAbs[i] && t == txDawTrim[i])
            return;

        // Writes channel i and, with toPartner, i + 1 as well, marking each as level-changed.
        for (auto target : { i, i + 1 })
        {
            if (target == i + 1 && ! toPartner)
                break;
            txDawAbs[target] = v;
            txDawTrim[target] = t;
            faderDataChanged[target] |= levelChangedFlag;
        }
    };

    for (int c = 0; c < size; ++c)
    {
        const auto i = (size_t) c;
        const auto* volume = channelParameter (volumeParameters, c);
        const auto* trim = channelParameter (trimParameters, c);
        // A missing parameter keeps the last sent value, so that channel reads as unchanged.
        const int v = volume != nullptr ? DataToDB (volume->getValue()) : txDawAbs[i];
        const int t = trim != nullptr ? DataToDB (trim->getValue()) : txDawTrim[i];
        const bool leads = leadsLinkedPair (c), follows = followsLinkedPair (c);

        switch (pluginAutoMode[i])
        {
            case Mode::touch:
            case Mode::read:
                // Read and touch send the volume only, with trim 0, from any channel that is not a
                // follower, when it moved or a resend is pending; always is set so the resend goes
                // out even unchanged.
                if (readVolSwitch != 0 && ! follows && (v != txDawAbs[i] || levelResend[i] != 0))
                {
                    takeLevels (c, v, 0, leads, true);
                    levelResend[i] = 0;
                }
                cutReadManager ((uint8_t) c);
                break;

            case Mode::write:
            case Mode::trimWrite:
                // WRITE modes: a channel alone, or on a type other than 0, sends its own values; a
                // type 0 leader sends its values to both, and the follower sends nothing.
                if (! typeZero || ! (leads || follows))
                    takeLevels (c, v, t, false, false);
                else if (leads)
                    takeLevels (c, v, t, true, false);

                // A follower's cut is sent by its leader through takeDawCut.
                if (! follows)
                    takeDawCut (c);
                break;

            case Mode::trimTouch:
            case Mode::trimRead:
                if (! typeZero)
                    takeLevels (c, v, t, false, false);
                else if (! leads && ! follows)
                    takeLevels (c, v, t, false, true);   // every pass on type 0
                else if (leads)
                    takeLevels (c, v, t, true, false);

                cutReadManager ((uint8_t) c);
                break;

            default:   // OFF and the unassigned modes read nothing back
                break;
        }

        // The tree gets the levels to send on every pass, changed or not.
        updateValueTree (ChannelStateTree::txDawDbTrimValue, c, txDawTrim[i]);
        updateValueTree (ChannelStateTree::txDawDbAbsValue, c, txDawAbs[i]);

        // Any flagged change, level or cut, is queued once and the flags cleared.
        if (faderDataChanged[i] != 0)
        {
            link.faderDataQueue.push (faderRecord (c));
            faderDataChanged[i] = 0;
        }
    }
}

//==============================================================================
juce::RangedAudioParameter* PluginProcessor::channelParameter (const PerChannel<juce::RangedAudioParameter*>& list, int channel) const noexcept
{
    // Bounded to the smaller of systemSize and maxChannels; any channel outside gives null, and
    // every caller then does nothing.
    if (channel < 0 || channel >= juce::jmin ((int) systemSize, maxChannels))
        return nullptr;

    return list[(size_t) channel];
}

void PluginProcessor::write (juce::RangedAudioParameter* parameter, float value)
{
    if (parameter != nullptr)
        hostNotifier.write (*parameter, value);
}

bool PluginProcessor::leadsLinkedPair (int channel) const noexcept
{
    // A channel leads when the mirror says a linked pair starts at it.
    return consoleMirror.isLinkedPair (channel, systemSize);
}

bool PluginProcessor::followsLinkedPair (int channel) const noexcept
{
    // Only an odd channel can follow, and only when its even neighbour leads; channel 5 follows
    // when 4 leads.
    return (channel % 2) == 1 && consoleMirror.isLinkedPair (channel - 1, systemSize);
}

void PluginProcessor::beginOnce (uint8_t& open, juce::RangedAudioParameter& parameter)
{
    // The open flag pairs begin with end: a second begin, or an end with none open, does nothing.
    if (open != 0)
        return;
    hostNotifier.beginGesture (parameter);
    open = 1;
}

void PluginProcessor::endOnce (uint8_t& open, juce::RangedAudioParameter& parameter)
{
    if (open == 0)
        return;
    hostNotifier.endGesture (parameter);
    open = 0;
}

void PluginProcessor::startVolumeGestureOnChannel (int c) { if (auto* p = channelParameter (volumeParameters, c)) beginOnce (volumeGestureOpen[(size_t) c], *p); }
void PluginProcessor::endVolumeGestureOnChannel (int c)   { if (auto* p = channelParameter (volumeParameters, c)) endOnce (volumeGestureOpen[(size_t) c], *p); }
void PluginProcessor::startCutGestureOnChannel (int c)    { if (auto* p = channelParameter (cutParameters, c)) beginOnce (cutGestureOpen[(size_t) c], *p); }
void PluginProcessor::endCutGestureOnChannel (int c)      { if (auto* p = channelParameter (cutParameters, c)) endOnce (cutGestureOpen[(size_t) c], *p); }
void PluginProcessor::startTrimGestureOnChannel (int c)   { if (auto* p = channelParameter (trimParameters, c)) beginOnce (trimGestureOpen[(size_t) c], *p); }
void PluginProcessor::endTrimGestureOnChannel (int c)     { if (auto* p = channelParameter (trimParameters, c)) endOnce (trimGestureOpen[(size_t) c], *p); }

bool PluginProcessor::getCutStateFromDAW (uint8_t channel)
{
    const auto* cut = channelParameter (cutParameters, channel);
    // The cut reads as on from 0.5 up.
    return cut != nullptr && cut->getValue() >= 0.5f;
}

void PluginProcessor::forceWriteFaderPoint (uint8_t channel)
{
    auto* volume = channelParameter (volumeParameters, channel);
    if (volume == nullptr || followsLinkedPair (channel))
        return;

    const float v = volume->getValue();
    // Two writes, moving 0.001 towards the middle and back, so the value changes even when it
    // stays at v: 0.3 writes 0.301 then 0.3, 0.8 writes 0.799 then 0.8.
    const float d = v <= 0.5f ? forcedPointStep : -forcedPointStep;
    write (volume, v + d);
    write (volume, v);

    // A leader repeats the same pair of writes on its partner; a follower has already returned
    // above.
    if (leadsLinkedPair (channel))
    {
        auto* partner = channelParameter (volumeParameters, channel + 1);
        write (partner, v + d);
        write (partner, v);
    }
}

void PluginProcessor::forceTrimFaderPoint (uint8_t channel)
{
    auto* trim = channelParameter (trimParameters, channel);
    if (trim == nullptr)
        return;

    const float t = trim->getValue();
    // The same nudge and restore as the fader point, with no pair handling.
    write (trim, t + (t <= 0.5f ? forcedPointStep : -forcedPointStep));
    write (trim, t);
}

void PluginProcessor::forceWriteCutPoint (uint8_t channel)
{
    auto* cut = channelParameter (cutParameters, channel);
    if (cut == nullptr)
        return;

    const auto child = stateTree.getChild (channel);
    // The tree's console cut state chooses the direction; a missing child counts as not cut.
    const double state = child.isValid() ? (double) child[ChannelStateTree::consoleCutState] : 0.0;

    // Writes near the target, then the target: cut on writes 0.99 then 1, cut off writes 0.01 then
    // 0.
    if (state >= 0.5)
    {
        write (cut, 0.99f);
        write (cut, 1.0f);
    }
    else
    {
        write (cut, 0.01f);
        write (cut, 0.0f);
    }
}

void PluginProcessor::trimWriteFaderPoint (uint8_t channel, uint16_t position)
{
    if (channelParameter (trimParameters, channel) == nullptr || followsLinkedPair (channel))
        return;

    const auto i = (size_t) channel;
    // The trim base plus the console's travel since the base: base 500, with the console now at
    // 620 against a base of 600, gives 520, clamped to 0..980 before conversion.
    const auto moved = (int16_t) (trimBasePosition[i] + (int) position - trimBaseConsolePosition[i]);
    const auto t = (uint16_t) juce::jlimit (0, trimWriteCeiling, (int) moved);
    const float value = DBToData (t);

    write (trimParameters[i], value);

    // A leader's trim is copied to its partner.
    if (leadsLinkedPair (channel))
        write (channelParameter (trimParameters, channel + 1), value);
}

void PluginProcessor::manageCutDataAutoWRITE (uint8_t channel, uint8_t cutOn)
{
    auto* cut = channelParameter (cutParameters, channel);
    if (cut == nullptr)
        return;

    const auto i = (size_t) channel;
    const float value = cutOn != 0 ? 1.0f : 0.0f;

    switch (consoleType.load (std::memory_order_acquire))
    {
        case 0: case 1: case 7:
            // Types 0, 1 and 7 need the cut-write switch, skip followers, and write a leader's
            // value to both channels.
            if (writeCutSwitch == 0 || followsLinkedPair (channel))
                return;

            if (leadsLinkedPair (channel))
            {
                write (cut, value);
                write (channelParameter (cutParameters, channel + 1), value);
            }
            else if (touchLatchHold[i] == 0)
            {
                write (cut, value);
            }
            else
            {
                // Held by a touch in WRITE: follow the console without a new point.
                cut->setValue (value);
            }
            break;

        case 2:
            // Type 2 needs the channel's cut-write enable as well as the switch.
            if (cutWriteEnable[i] != 0 && writeCutSwitch != 0)
                write (cut, value);
            break;

        case 3: case 4: case 5: case 6:
            // Types 3 to 6 write only with the switch on and no touch hold; any other type writes
            // nothing.
            if (writeCutSwitch != 0 && touchLatchHold[i] == 0)
                write (cut, value);
            break;

        default:
            break;
    }
}

void PluginProcessor::manageVSKCutFromSwitchInAutoTOUCH (uint8_t channel, uint8_t switchState)
{
    auto* cut = channelParameter (cutParameters, channel);
    // A release (0) does nothing; each press toggles switchCutActive.
    if (cut == nullptr || switchState == 0)
        return;

    const auto i = (size_t) channel;
    const bool wasActive = switchCutActive[i] != 0;

    // The first press opens the cut gesture; the second ends it after the writes below.
    if (! wasActive)
    {
        switchCutActive[i] = 1;
        startCutGestureOnChannel (channel);
    }
    else
    {
        switchCutActive[i] = 0;
    }

    // Flips the cut to the opposite of the DAW's current state with a small bounce: on writes 0,
    // 0.1, 0 and off writes 1, 0.9, 1.
    if (getCutStateFromDAW (channel))
    {
        write (cut, 0.0f);
        write (cut, 0.1f);
        write (cut, 0.0f);
    }
    else
    {
        write (cut, 1.0f);
        write (cut, 0.9f);
        write (cut, 1.0f);
    }

    if (wasActive)
        endCutGestureOnChannel (channel);
}

void PluginProcessor::cutReadManager (uint8_t channel)
{
    if (readCutSwitch == 0)
        return;

    takeDawCut (channel);
}

void PluginProcessor::takeDawCut (int channel)
{
    if (channelParameter (cutParameters, channel) == nullptr || followsLinkedPair (channel))
        return;

    const auto i = (size_t) channel;
    const uint8_t cut = getCutStateFromDAW ((uint8_t) channel) ? 1 : 0;
    const bool pair = leadsLinkedPair (channel);

    // Sent when the cut differs from the last sent value or a resend is pending; a leader copies
    // it to its partner.
    if (cut != dawCut[i] || cutResend[i] != 0)
    {
        dawCut[i] = cut;
        faderDataChanged[i] |= cutChangedFlag;
        if (pair)
        {
            dawCut[i + 1] = cut;
            faderDataChanged[i + 1] |= cutChangedFlag;
        }
        cutResend[i] = 0;
    }

    // The tree is updated on every call, changed or not.
    updateValueTree (ChannelStateTree::consoleCutState, channel, (int) cut);
    if (pair)
        updateValueTree (ChannelStateTree::consoleCutState, channel + 1, (int) cut);
}

//==============================================================================
juce::RangedAudioParameter* PluginProcessor::parameterOf (ChannelParameter which, int channel) const noexcept
{
    switch (which)
    {
        case ChannelParameter::volume: return channelParameter (volumeParameters, channel);
        case ChannelParameter::cut:    return channelParameter (cutParameters, channel);
        case ChannelParameter::trim:   return channelParameter (trimParameters, channel);
    }
    // Reached only for a value outside the three enumerators.
    return nullptr;
}

void PluginProcessor::writeParameter (ChannelParameter which, int channel, float value)
{
    write (parameterOf (which, channel), value);
}

void PluginProcessor::setParameterSilently (ChannelParameter which, int channel, float value)
{
    // The plain value only: the host is not told and writes no automation.
    if (auto* parameter = parameterOf (which, channel))
        parameter->setValue (value);
}

float PluginProcessor::readParameter (ChannelParameter which, int channel)
{
    const auto* parameter = parameterOf (which, channel);
    return parameter != nullptr ? parameter->getValue() : 0.0f;
}

bool PluginProcessor::pushControlRegister (uint8_t reg, uint8_t value)
{
    // False when the control-register queue is full, and pushRegister then keeps the old mirror
    // value.
    return link.controlRegisterQueue.push ({ reg, value });
}

bool PluginProcessor::pushFaderData (const FaderDataEntry& entry)
{
    const bool queued = link.faderDataQueue.push (entry);
    // Only an entry that was queued wakes the sender.
    if (queued)
        markFaderDataReady();
    return queued;
}

void PluginProcessor::manageFaderDataToDaw (int channel, uint8_t flags)
{
    // The channel is bounds-checked before the narrowing cast to uint8_t.
    if (channel >= 0 && channel < maxChannels)
        engine.manageFaderDataToDaw ((uint8_t) channel, flags);
}

void PluginProcessor::runAutomationModeManager (int channel, uint8_t mode)
{
    engine.runAutomodeManager (channel, mode);
}

void PluginProcessor::resetChannels()
{
    engine.resetAllChannelParamtersAndEditorUi();
}

void PluginProcessor::onStopAutomationStateSequence()
{
    engine.onStopAutomationStateSequence();
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new PluginProcessor();
}

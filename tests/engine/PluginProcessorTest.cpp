/*
 * Tests PluginProcessor through TestHost, with ConfigFiles providing the settings files the
 * processor reads when it is constructed. The tests cover what the host sees (name, buses, MIDI,
 * layouts), audio and MIDI pass-through, and play-head copying with its handling on message-thread
 * ticks. They also cover the log files at creation and destruction, where default files are looked
 * up, ending gestures on destruction, the per-channel value tree and initAll. Every test except
 * the first-run one creates ConfigFiles before the host, so the files exist before construction.
 */
#include <gtest/gtest.h>
#include <sstream>

#include "engine/host/ConfigFiles.h"
#include "engine/host/TestHost.h"
#include "support/TestEnvironment.h"

using testhost::ConfigFiles;
using testhost::ParameterEvent;
using testhost::ScriptablePlayHead;
using testhost::TestHost;

namespace
{
// Builds a layout with one input bus and one output bus, for isBusesLayoutSupported and
// setBusesLayout.
juce::AudioProcessor::BusesLayout layoutOf (juce::AudioChannelSet in, juce::AudioChannelSet out)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (in);
    layout.outputBuses.add (out);
    return layout;
}

// Reads a file as lines and drops the blank ones, so a trailing newline is not counted as a line.
juce::StringArray linesOf (const juce::File& file)
{
    juce::StringArray lines;
    lines.addLines (file.loadFileAsString());
    lines.removeEmptyStrings();
    return lines;
}

/** Captures what is written to std::cerr while it lives. */
struct CerrCapture
{
    // Swaps std::cerr's buffer for the stringstream's and restores the old one in the destructor,
    // so capture lasts exactly as long as the object. captured is declared before previous, so it
    // is already built when the initializer uses it.
    CerrCapture() : previous (std::cerr.rdbuf (captured.rdbuf())) {}
    ~CerrCapture() { std::cerr.rdbuf (previous); }
    std::string text() const { return captured.str(); }

    std::stringstream captured;
    std::streambuf* previous;
};
}

TEST (PluginProcessor, HostFacingAnswers)
{
    ConfigFiles files;
    TestHost host;
    auto& p = host.processor();
    EXPECT_EQ (p.getName(), "QuonArkbase");
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_TRUE (p.producesMidi());
    EXPECT_EQ (p.getNumPrograms(), 0);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (0), "");
    EXPECT_TRUE (p.hasEditor());
    EXPECT_EQ (p.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (p.getTotalNumInputChannels(), 2);
    EXPECT_EQ (p.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (p.viewSize, 8);
    EXPECT_EQ (p.pluginSize, 0);
    EXPECT_EQ (p.labelTitles.size(), 96);
    EXPECT_EQ (p.loopbackAddress, "127.0.0.1");
    EXPECT_TRUE (p.auWrapper);
    EXPECT_EQ (p.faderLaw.gains[14], 0.004f);   // table B on these formats
    EXPECT_EQ (p.parameters.state.getType().toString(), "quonArkbasePlugin");
}

TEST (PluginProcessor, BusLayoutMatrix)
{
    ConfigFiles files;
    TestHost host;
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    const auto off = juce::AudioChannelSet::disabled();
    const auto three = juce::AudioChannelSet::createLCR();

    struct Case { juce::AudioChannelSet in, out; bool accepted; };
    // Accepted layouts have the same mono or stereo set on both sides, or a disabled input with
    // mono or stereo out. Three-channel sets, a disabled output and stereo against a two-channel
    // discrete set are refused, while discrete two on both sides is accepted.
    const Case cases[] = {
        { stereo, stereo, true }, { mono, mono, true }, { off, mono, true }, { off, stereo, true },
        { mono, stereo, false }, { stereo, mono, false }, { three, three, false }, { off, three, false },
        { stereo, off, false }, { off, off, false },
        { juce::AudioChannelSet::discreteChannels (2), juce::AudioChannelSet::discreteChannels (2), true },
        { stereo, juce::AudioChannelSet::discreteChannels (2), false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (host.processor().isBusesLayoutSupported (layoutOf (c.in, c.out)), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
}

TEST (PluginProcessor, StereoPassesThroughAndMidiIsUntouched)
{
    ConfigFiles files;
    TestHost host;
    host.prepare (48000.0, 64);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 64; ++i)
            host.buffer.setSample (ch, i, std::sin ((float) (i + 1) * (float) (ch + 1) * 0.1f) + 1.0e-30f);
    juce::AudioBuffer<float> original (host.buffer);
    host.midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 3);
    host.midi.addEvent (juce::MidiMessage::controllerEvent (2, 7, 99), 10);
    const juce::MidiBuffer originalMidi (host.midi);

    // After one block every sample must match bit for bit, and the MIDI buffer must keep each
    // event's position, size and bytes.
    host.processBlocks (1);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ (host.buffer.getSample (ch, i), original.getSample (ch, i)) << ch << "/" << i;

    ASSERT_EQ (host.midi.getNumEvents(), originalMidi.getNumEvents());
    auto a = host.midi.begin();
    for (const auto meta : originalMidi)
    {
        EXPECT_EQ ((*a).samplePosition, meta.samplePosition);
        EXPECT_EQ ((*a).getMessage().getRawDataSize(), meta.getMessage().getRawDataSize());
        EXPECT_EQ (std::memcmp ((*a).data, meta.data, (size_t) meta.numBytes), 0);
        ++a;
    }
}

TEST (PluginProcessor, OutputsWithoutInputCarryTheFill)
{
    ConfigFiles files;
    TestHost host;
    auto& p = host.processor();
    // With the input disabled, the outputs are not left silent: every sample of the cleared buffer
    // comes back as 1e-5.
    ASSERT_TRUE (p.setBusesLayout (layoutOf (juce::AudioChannelSet::disabled(), juce::AudioChannelSet::stereo())));
    host.prepare (44100.0, 32);
    host.buffer.clear();

    host.processBlocks (1);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 32; ++i)
            ASSERT_EQ (host.buffer.getSample (ch, i), 1.0e-5f);
}

TEST (PluginProcessor, PlayHeadIsCopiedEachBlock)
{
    ConfigFiles files;
    TestHost host;
    auto& p = host.processor();

    // The block copies the play head's position into lastPosition, including 96000 samples and a
    // tempo that reads back as 120.
    host.playHead.mode = ScriptablePlayHead::Mode::playing;
    host.playHead.timeInSamples = 96000;
    host.processBlocks (1);
    EXPECT_TRUE (p.lastPosition.getIsPlaying());
    EXPECT_EQ (p.lastPosition.getTimeInSamples().orFallback (-1), 96000);
    EXPECT_EQ (p.lastPosition.getBpm().orFallback (0.0), 120.0);
    host.tickMessageThread();
    EXPECT_EQ (p.isPlaying, 1);
    EXPECT_EQ (p.wasPlaying, 1);   // the start was handled on the tick that saw it

    host.playHead.mode = ScriptablePlayHead::Mode::stopped;
    host.processBlocks (1);
    EXPECT_FALSE (p.lastPosition.getIsPlaying());
    // Handling the stop on the tick starts the stop sequence at state 1.
    host.tickMessageThread();
    EXPECT_EQ (p.isPlaying, 0);
    EXPECT_EQ (p.wasPlaying, 0);
    EXPECT_EQ (p.stopSequenceState, 1);

    host.playHead.mode = ScriptablePlayHead::Mode::playing;
    host.processBlocks (1);
    // A play head in mode none leaves lastPosition not playing and without a time, and
    // hostIsPlaying reports false.
    host.playHead.mode = ScriptablePlayHead::Mode::none;
    host.processBlocks (1);
    EXPECT_FALSE (p.lastPosition.getIsPlaying());
    EXPECT_FALSE (p.lastPosition.getTimeInSamples().hasValue());
    EXPECT_FALSE (p.hostIsPlaying());

    // A host that gives no play head at all.
    host.playHead.mode = ScriptablePlayHead::Mode::playing;
    host.processBlocks (1);
    p.setPlayHead (nullptr);
    // With no play head at all, the next block also clears the time, and two ticks leave isPlaying
    // at 0.
    host.processBlocks (1);
    EXPECT_FALSE (p.lastPosition.getTimeInSamples().hasValue());
    host.tickMessageThread (2);
    EXPECT_EQ (p.isPlaying, 0);
}

TEST (PluginProcessor, RealTimersFollowTheTransport)
{
    ConfigFiles files;
    PluginProcessor::Options options;
    // Manifest generation is off for this processor; the real timers then run while pumpMessages
    // spins the message loop.
    options.manifestGeneration = false;
    TestHost host (options);
    host.playHead.mode = ScriptablePlayHead::Mode::playing;
    host.processBlocks (1);
    TestHost::pumpMessages (50);
    EXPECT_EQ (host.processor().isPlaying, 1);
}

TEST (PluginProcessor, LogFilesAfterConstructionAndDestruction)
{
    ConfigFiles files;
    const auto corvala = PlatformPaths::corvalaFolder();
    corvala.getChildFile ("console.log").replaceWithText ("old line\n");
    corvala.getChildFile ("timing.log").replaceWithText ("old line\n");

    // Construction rewrites console.log to a single "Log cleared." line, dropping the old line.
    // After destruction, timing.log holds only its "opened" line and console.log is still one
    // line.
    auto host = std::make_unique<TestHost>();
    auto console = linesOf (corvala.getChildFile ("console.log"));
    ASSERT_EQ (console.size(), 1);
    EXPECT_TRUE (console[0].endsWith (": Log cleared."));
    EXPECT_EQ (host->processor().logger->logFile, corvala.getChildFile ("console.log"));

    host.reset();
    const auto timing = linesOf (corvala.getChildFile ("timing.log"));
    ASSERT_EQ (timing.size(), 1);
    EXPECT_TRUE (timing[0].endsWith (": timing.log opened"));
    EXPECT_EQ (linesOf (corvala.getChildFile ("console.log")).size(), 1);
}

TEST (PluginProcessor, FirstRunWithoutTheDataFolderCreatesTheLog)
{
    const auto corvala = PlatformPaths::corvalaFolder();
    // With the data folder deleted, the first open of console.log fails and is reported on
    // std::cerr, yet the log still ends up with its one line and the console type reads 255.
    corvala.deleteRecursively();

    // The capture is created before the host so that construction's messages are caught.
    CerrCapture capture;
    TestHost host;
    EXPECT_NE (capture.text().find ("Failed to open log file: console.log"), std::string::npos);
    const auto console = linesOf (corvala.getChildFile ("console.log"));
    ASSERT_EQ (console.size(), 1);
    EXPECT_TRUE (console[0].endsWith (": Log cleared."));
    EXPECT_EQ (host.processor().consoleType.load(), 255);
}

TEST (PluginProcessor, DefaultFilesFallBackToTheUserLibrary)
{
    ConfigFiles files;
    testsupport::ScratchFolder config;
    // The user's library folder hangs off the home folder: point it at a scratch one.
    struct ScopedHome
    {
        // previous is initialised before the constructor body runs, so it holds the old HOME
        // before setenv replaces it. The destructor puts that value back, or removes HOME if it
        // was empty.
        explicit ScopedHome (const juce::File& dir) { setenv ("HOME", dir.getFullPathName().toRawUTF8(), 1); }
        ~ScopedHome() { if (previous.isEmpty()) unsetenv ("HOME"); else setenv ("HOME", previous.toRawUTF8(), 1); }
        juce::String previous = PlatformPaths::environment ("HOME");
    } home (config.dir);

    const auto fallback = PlatformPaths::userLibraryDefaultFilesFolder();
    ASSERT_TRUE (fallback.isAChildOf (config.dir));
    ASSERT_TRUE (fallback.createDirectory());
    ASSERT_TRUE (fallback.getChildFile ("corvala.cfg").replaceWithText (ConfigFiles::settingsXml (16, 2)));

    // A folder of the file's name in the shared folder does not count.
    ASSERT_TRUE (ConfigFiles::settingsFile().createDirectory());
    EXPECT_EQ (PluginProcessor::defineTmpFilePath ("corvala.cfg"), fallback.getChildFile ("corvala.cfg"));
    {
        TestHost host;
        // Settings come from the fallback file (size 16, type 2), and both the settings path and
        // the mixConfig.json path point into the fallback folder.
        EXPECT_EQ (host.processor().systemSize, 16);
        EXPECT_EQ (host.processor().consoleType.load(), 2);
        EXPECT_EQ (host.processor().settingsFilePath, fallback.getChildFile ("corvala.cfg").getFullPathName());
        EXPECT_EQ (host.processor().mixConfigPath, fallback.getChildFile ("mixConfig.json").getFullPathName());
    }
    // The directory has to go so the shared settings file can be written at that path.
    ConfigFiles::settingsFile().deleteRecursively();

    // The shared folder wins when the file is there.
    files.writeSettings (24, 0);
    EXPECT_EQ (PluginProcessor::defineTmpFilePath ("corvala.cfg"), ConfigFiles::settingsFile());
    {
        TestHost host;
        EXPECT_EQ (host.processor().systemSize, 24);
    }
}

TEST (PluginProcessor, DestructionEndsEveryOpenGestureInOrder)
{
    ConfigFiles files;
    files.writeSettings (16, 0);
    TestHost host;
    auto& p = host.processor();

    // Channel 9 gets no cut gesture. The end order shows only the open gestures: V, C, T for each
    // channel, with the channels in ascending order.
    for (int channel : { 3, 9 })
    {
        p.startVolumeGestureOnChannel (channel);
        if (channel != 9)
            p.startCutGestureOnChannel (channel);
        p.startTrimGestureOnChannel (channel);
    }
    // Clearing drops the start events, so only what destruction sends is checked.
    host.recorder.clear();

    host.destroy();

    juce::StringArray ended;
    for (const auto& e : host.recorder.events())
    {
        EXPECT_EQ (e.kind, ParameterEvent::Kind::gestureEnd);
        EXPECT_TRUE (e.onMessageThread);
        ended.add (e.id);
    }
    EXPECT_EQ (ended, juce::StringArray ({ "V3", "C3", "T3", "V9", "T9" }));
}

TEST (PluginProcessor, UpdateValueTreeNotifiesRealChangesOnly)
{
    ConfigFiles files;
    TestHost host;
    auto& p = host.processor();

    struct Counter : juce::ValueTree::Listener
    {
        // Records "index:property=value", using the child's index in its parent as the channel.
        void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override
        {
            changes.add (juce::String (tree.getParent().indexOf (tree)) + ":" + property.toString() + "=" + tree[property].toString());
        }
        juce::StringArray changes;
    } counter;
    p.stateTree.addListener (&counter);

    // Values equal as a juce::var make no notification, such as 1000.0 for 1000 and 0 for false,
    // and neither do channels outside 0 to 95.
    p.updateValueTree (ChannelStateTree::consoleFaderDbValue, 5, 1000);      // unchanged
    p.updateValueTree (ChannelStateTree::consoleFaderDbValue, 5, 1000.0);    // equal as a var
    p.updateValueTree (ChannelStateTree::consoleCutState, 5, 0);             // false equals 0
    p.updateValueTree (ChannelStateTree::consoleFaderDbValue, 96, 3);        // no such channel
    p.updateValueTree (ChannelStateTree::consoleFaderDbValue, -1, 3);
    EXPECT_TRUE (counter.changes.isEmpty());

    p.updateValueTree (ChannelStateTree::consoleFaderDbValue, 5, 512);
    // quonType is not among a child's initial properties, so this write adds it and also notifies.
    p.updateValueTree (ChannelStateTree::quonType, 0, 7);                    // created on first write
    p.updateValueTree (ChannelStateTree::consoleCutState, 95, 1);
    EXPECT_EQ (counter.changes, juce::StringArray ({ "5:consoleFaderDbValue=512", "0:quonType=7", "95:consoleCutState=1" }));
    p.stateTree.removeListener (&counter);
}

TEST (PluginProcessor, ChannelStateChildrenAtCreation)
{
    ConfigFiles files;
    files.writeSettings (8, 0);
    TestHost host;
    const auto& tree = host.processor().stateTree;
    EXPECT_EQ (tree.getType().toString(), "State");
    // The tree has 96 channel children even though the settings give a system size of 8.
    ASSERT_EQ (tree.getNumChildren(), 96);

    const juce::StringArray names { "pipeAbDataBuffer", "pluginAutoMode", "dawIsInAutoTouchMode", "consoleFaderDbValue",
                                    "consoleFaderFloatValue", "touchState", "txDawDbAbsValue", "txDawDbTrimValue",
                                    "smallLevelValue", "smallCutState", "smallAutoMode", "autoControlState", "consoleCutState" };
    // The order matters because property names are checked by index. The cut state starts as the
    // bool false. The other twelve start as ints: 1000 for the console fader and DAW absolute dB
    // values, and 0 elsewhere.
    const juce::var values[] { 0, 0, 0, 1000, 0, 0, 1000, 0, 0, 0, 0, 0, false };

    for (const auto& child : tree)
    {
        EXPECT_EQ (child.getType().toString(), "ChannelState");
        ASSERT_EQ (child.getNumProperties(), names.size());
        for (int i = 0; i < names.size(); ++i)
        {
            EXPECT_EQ (child.getPropertyName (i).toString(), names[i]);
            EXPECT_EQ (child[names[i]], values[i]);
        }
        EXPECT_TRUE (child["consoleCutState"].isBool());
    }
}

TEST (PluginProcessor, InitAllResetsTheSwitchesAndTitles)
{
    ConfigFiles files;
    TestHost host;
    auto& p = host.processor();
    p.readVolSwitch = 0;
    p.globalRwAutoState = 3;
    p.bank = 4;
    p.labelTitles.set (0, "x");
    p.linkFlag[2] = 1;
    // initAll turns the switches back on, sets the global state to 15 and the bank to 0, and
    // restores the titles, "1" for the first. It also clears the link flags.
    p.initAll();
    EXPECT_EQ (p.readVolSwitch, 1);
    EXPECT_EQ (p.globalRwAutoState, 15);
    EXPECT_EQ (p.bank, 0);
    EXPECT_EQ (p.labelTitles[0], "1");
    EXPECT_EQ (p.labelTitles.size(), 96);
    EXPECT_EQ (p.linkFlag[2], 0);
}

TEST (PluginProcessor, EditorOpensAndClosesBeforeTheProcessor)
{
    ConfigFiles files;
    files.writeSettings (96, 7);
    TestHost host;
    // The test owns the editor; destroying it while the host still lives sets getActiveEditor back
    // to null.
    std::unique_ptr<juce::AudioProcessorEditor> editor (host.processor().createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (host.processor().getActiveEditor(), editor.get());
    EXPECT_GT (editor->getWidth(), 0);
    editor.reset();
    EXPECT_EQ (host.processor().getActiveEditor(), nullptr);
}

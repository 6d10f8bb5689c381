#include <gtest/gtest.h>

#include "engine/host/ConfigFiles.h"
#include "engine/host/TestHost.h"
#include "engine/FaderLawTable.h"
#include "engine/support/FakeCorvala.h"
#include "engine/support/HostedBundle.h"
#include "engine/support/LinkedProcessor.h"
#include "support/TestEnvironment.h"

using testhost::ConfigFiles;

// Loads the VST3 bundle the build made, through JUCE's own hosting classes,
// as a DAW on this platform would.
TEST (BuiltBundle, Vst3LoadsAndPublishesTheParameterList)
{
    ConfigFiles files;
    files.writeSettings (16, 7);
    files.writeNumberedLayout (16);

    const juce::File bundle (ARKBASE_VST3_BUNDLE);
    ASSERT_TRUE (bundle.isDirectory()) << bundle.getFullPathName();

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundle.getFullPathName());
    ASSERT_EQ (types.size(), 1);
    EXPECT_EQ (types[0]->name, "QuonArkbase");

    juce::String error;
    auto instance = format.createInstanceFromDescription (*types[0], 48000.0, 512, error);
    ASSERT_NE (instance, nullptr) << error;

    // The same list the processor builds in this process, in the same order.
    testhost::TestHost local;
    const auto& expected = local.processor().getParameters();
    const auto& hosted = instance->getParameters();
    ASSERT_GE (hosted.size(), expected.size());
    ASSERT_EQ (expected.size(), 107);

    for (int i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (hosted[i]->getName (100), expected[i]->getName (100)) << i;
        EXPECT_EQ (hosted[i]->isAutomatable(), expected[i]->isAutomatable()) << i;
        EXPECT_NEAR (hosted[i]->getDefaultValue(), expected[i]->getDefaultValue(), 1e-6f) << i;
    }

    // Whatever else the wrapper adds is its own (bypass), not ours.
    for (int i = expected.size(); i < hosted.size(); ++i)
        EXPECT_FALSE (hosted[i]->getName (100).startsWith ("FADER")) << hosted[i]->getName (100);

    EXPECT_EQ (instance->getName(), "QuonArkbase");
    instance.reset();
}

// The LV2 bundle's parameter list is written at build time by JUCE's helper,
// which instantiates the processor. Run the helper again on a copy, with a
// small configuration in place, and check that the list is the superset and
// that nothing of the user's was touched.
TEST (BuiltBundle, Lv2ManifestIsTheSupersetAndLeavesNoTrace)
{
    ConfigFiles files;
    files.writeSettings (8, 0);
    const auto corvala = PlatformPaths::corvalaFolder();
    for (auto* log : { "console.log", "timing.log" })
        corvala.getChildFile (log).deleteFile();
    unsetenv ("ARKBASE_GENERATING_MANIFEST");

    testsupport::ScratchFolder scratch;
    const juce::File library (ARKBASE_LV2_LIBRARY);
    const auto copy = scratch.dir.getChildFile (library.getFileName());
    ASSERT_TRUE (library.copyFileTo (copy));

    juce::ChildProcess helper;
    ASSERT_TRUE (helper.start (juce::StringArray { ARKBASE_LV2_HELPER, copy.getFullPathName() }));
    ASSERT_TRUE (helper.waitForProcessToFinish (60000));
    EXPECT_EQ (helper.getExitCode(), 0u);

    const auto dsp = scratch.dir.getChildFile ("dsp.ttl").loadFileAsString();
    juce::StringArray labels;
    int parameters = 0;
    juce::StringArray lines;
    lines.addLines (dsp);
    for (int i = 0; i < lines.size(); ++i)
    {
        if (lines[i].trim() == "a lv2:Parameter ;")
        {
            ++parameters;
            labels.add (lines[i + 1].trim().fromFirstOccurrenceOf ("\"", false, false).upToLastOccurrenceOf ("\"", false, false));
        }
    }
    EXPECT_EQ (parameters, 747);
    EXPECT_EQ (labels[0], "FADER 1");
    EXPECT_EQ (labels[96], "CUT 1");
    EXPECT_EQ (labels[735], "SMALL TRIM 88");
    EXPECT_EQ (labels[743], "sA87");
    EXPECT_EQ (labels[746], "MasterTrim");

    // The plug-in's identity does not depend on where the bundle lies.
    EXPECT_TRUE (scratch.dir.getChildFile ("manifest.ttl").loadFileAsString().contains ("<urn:corvala:quonarkbase>"));

    EXPECT_FALSE (corvala.getChildFile ("console.log").exists());
    EXPECT_FALSE (corvala.getChildFile ("timing.log").exists());
    EXPECT_EQ (ConfigFiles::settingsFile().loadFileAsString(), ConfigFiles::settingsXml (8, 0));
}

//==============================================================================
// The bundle in a host that keeps its thread to itself until the plug-in's
// window joins the host's loop (JUCE's wrapper then runs the plug-in's
// messages there), as Ardour does: a console WRITE pass on channel 0 never
// reaches the host from a thread of the plug-in's. With the window open the
// host hears each move of the fader and the gesture around them.
namespace
{
using Kind = testhost::ParameterEvent::Kind;
using Origin = testhost::ParameterEvent::Origin;

/** The level the plug-in last read back from V0 and reported to Corvala, or -1. */
int readBackLevel (const testsupport::FakeCorvala& corvala)
{
    const auto sent = corvala.receivedFaderData();
    for (auto message = sent.rbegin(); message != sent.rend(); ++message)
    {
        const auto* m = static_cast<const std::uint8_t*> (message->getData());
        if (message->getSize() == 512 && (m[510] & 1) != 0)   // bank 0 carries records
            return (m[0] | (m[1] << 8)) & 1023;
    }
    return -1;
}

class BundleHostThreads : public ::testing::TestWithParam<bool> {};
} // namespace

TEST_P (BundleHostThreads, AConsoleWritePassReachesTheHostOnlyFromItsSide)
{
    const bool windowOpen = GetParam();
    ConfigFiles files;
    files.writeSettings (16, 0);
    testsupport::FakeCorvala corvala;
    ASSERT_TRUE (corvala.created);

    testsupport::HostedBundle bundle;
    ASSERT_NE (bundle.instance, nullptr);
    auto& plugin = *bundle.instance;
    testhost::ScriptablePlayHead playHead;
    playHead.mode = testhost::ScriptablePlayHead::Mode::playing;
    plugin.setPlayHead (&playHead);
    plugin.prepareToPlay (48000.0, 480);
    juce::AudioBuffer<float> buffer (2, 480);
    juce::MidiBuffer midi;

    testhost::ParameterRecorder recorder;
    recorder.attach (plugin);
    if (windowOpen)
    {
        ASSERT_NE (bundle.openEditor(), nullptr);
    }

    // The host's thread runs its loop and plays a 10 ms block.
    const auto playBlock = [&]
    {
        testhost::TestHost::pumpMessages (10);
        buffer.clear();
        const testhost::ParameterRecorder::AudioBlock inBlock;
        plugin.processBlock (buffer, midi);
        playHead.timeInSamples += 480;
    };

    FaderLawTable law;
    law.load (ARKBASE_FADER_LAW_TABLE_A != 0 ? FaderLawTable::Variant::tableA : FaderLawTable::Variant::tableB);
    std::vector<float> targets;
    for (const int position : { 300, 450, 600 })
    {
        targets.push_back (law.dBToData ((std::uint16_t) position));
        const auto readBack = law.dataToDB (targets.back());
        const auto block = testsupport::wordsBlock ({ { 0, testsupport::word (position, 1, 0, 1) } });
        EXPECT_TRUE (testsupport::keepSending (corvala, block, playBlock, [&] { return readBackLevel (corvala) == readBack; }))
            << position << ": the plug-in did not take the move";
    }
    bundle.closeEditor();
    recorder.detach();

    int gestures = 0;
    std::vector<float> heard;
    for (const auto& e : recorder.events())
    {
        if (e.kind == Kind::silentChange)
            continue;

        EXPECT_NE (e.origin, Origin::otherThread) << e.id;
        if (e.kind != Kind::notifiedChange)
            ++gestures;
        else if (e.id == "0")
            heard.push_back (e.value);
    }

    if (windowOpen)
    {
        EXPECT_GT (gestures, 0);
        for (const auto target : targets)
            EXPECT_NE (std::find_if (heard.begin(), heard.end(), [target] (float v) { return std::abs (v - target) < 1.0e-4f; }), heard.end())
                << target;
    }
    else
    {
        EXPECT_EQ (gestures, 0);
    }
}

INSTANTIATE_TEST_SUITE_P (BuiltBundle, BundleHostThreads, ::testing::Bool(),
                          [] (const ::testing::TestParamInfo<bool>& window) {
                              return std::string (window.param ? "WindowOpen" : "WindowClosed");
                          });

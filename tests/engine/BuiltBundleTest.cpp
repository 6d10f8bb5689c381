#include <gtest/gtest.h>

#include "engine/host/ConfigFiles.h"
#include "engine/host/TestHost.h"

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

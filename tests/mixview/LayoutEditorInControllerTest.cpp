#include <gtest/gtest.h>
#include "support/ControllerRig.h"

// The controller's side of the layout editor: a missing layout is rebuilt at
// start, a changed bank count rebuilds it, and other reports leave the
// editor's unsaved work alone.
TEST (LayoutEditorInController, RebuildsOnlyForAMissingLayoutOrNewBanks)
{
    testsupport::ControllerRig rig;
    auto& c = *rig.c;
    const auto file = c.mixEditor.layoutFile;
    ASSERT_TRUE (file.existsAsFile());
    const auto first = juce::JSON::parse (file.loadFileAsString());
    const auto banks = c.systemSize / 8;
    ASSERT_EQ (first["blocks"].size(), 14);
    for (int k = 0; k < 14; ++k)
        EXPECT_EQ (first["blocks"][k]["faders"].size(), k < banks ? 8 : 0) << k;
    EXPECT_EQ (c.mixEditor.getConsoleFamily(), (int) c.consoleType);

    // A report that changes nothing keeps the unsaved title and the file.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    const auto stored = file.loadFileAsString();
    c.mixEditor.blocks[1]->faders[2]->title = 99;
    c.relayoutForSystem();
    EXPECT_EQ (c.mixEditor.blocks[1]->faders[2]->title, 99);
    EXPECT_EQ (file.loadFileAsString(), stored);

    // Five banks on family 0: rebuilt with a long Group block, and the master
    // field bounded by the fader count.
    c.systemSize = 40;
    c.consoleType = 0;
    c.relayoutForSystem();
    const auto rebuilt = juce::JSON::parse (file.loadFileAsString());
    EXPECT_EQ (rebuilt["blocks"][4]["faders"].size(), 8);
    EXPECT_TRUE ((bool) rebuilt["blocks"][4]["isLong"]);
    EXPECT_EQ ((int) rebuilt["blocks"][4]["faders"][0]["type"], 2);
    EXPECT_EQ (c.mixEditor.masterFaderField.maximum, 40);
    EXPECT_EQ (c.mixEditor.blocks[0]->kindChooser.getNumItems(), 6); // PVCA listed on family 0
    c.mixEditor.stopTimer (0);
}

#include <gtest/gtest.h>
#include "mixview/MixViewPanel.h"
#include "support/ChangeCounter.h"
#include "support/TestEnvironment.h"

namespace
{
juce::String layoutWithBlocks (int count, int type)
{
    juce::String faders;
    for (int i = 0; i < 8; ++i)
        faders << (i ? "," : "") << "{\"title\":" << (i + 1) << ",\"type\":" << type << ",\"short\":\"Input (I)\"}";
    juce::String blocks;
    for (int n = 0; n < count; ++n)
        blocks << (n ? "," : "") << "{\"index\":" << n << ",\"position\":" << (n % 14)
               << ",\"isLong\":false,\"faders\":[" << faders << "]}";
    return "{\"description\":\"Mix fader config file\",\"blocks\":[" + blocks + "]}";
}
} // namespace

TEST (MixViewPanel, DisplayCurvePercentages)
{
    MixViewPanel panel;
    struct Case { int raw; float percent; };
    const Case cases[] = { { 0, 99.90f }, { 184, 56.45f }, { 500, 17.97f }, { 1001, 0.29f }, { 1023, 0.29f } };
    for (const auto& c : cases)
        EXPECT_NEAR (panel.percentOf (c.raw), c.percent, 0.01f) << "raw " << c.raw;

    // Out-of-range positions are held to the travel instead of reading past the table.
    EXPECT_FLOAT_EQ (panel.percentOf (5000), panel.percentOf (1023));
    EXPECT_FLOAT_EQ (panel.percentOf (-3), panel.percentOf (0));
}

TEST (MixViewPanel, SetFaderPositionStoresRawAndShowsPercent)
{
    MixViewPanel panel;
    panel.setFaderPosition (5, 500);
    EXPECT_EQ (panel.rawPosition[5], 500);
    EXPECT_NEAR (panel.sliders[5]->level, 17.97f, 0.01f);
    EXPECT_EQ (panel.sliders[4]->level, 0.0f);

    panel.setFaderPosition (200, 10); // no such strip: ignored
    panel.setFaderPosition (-1, 10);

    panel.smallFaders = true;
    panel.setFaderPosition (0, 184);
    EXPECT_NEAR (panel.masterSlider.level, 56.45f, 0.01f);
}

TEST (MixViewPanel, AutomationModeAndTouch)
{
    MixViewPanel panel;
    panel.setAutomationMode (3, 0x1F2);
    EXPECT_EQ (panel.automationMode[3], 0xF2);
    EXPECT_EQ (panel.autoLabels[3]->automationMode, 0xF2);
    EXPECT_EQ (panel.sliders[3]->automationMode, 0xF2);

    panel.setTouched (3, 7);
    EXPECT_TRUE (panel.sliders[3]->touched);
    panel.setTouched (3, 0);
    EXPECT_FALSE (panel.sliders[3]->touched);
}

TEST (MixViewPanel, GroupOperations)
{
    MixViewPanel panel;
    panel.setGroupMaster (0, true, 0x103); // low 8 bits count
    panel.setGroupSlave (1, true, 3);
    panel.setGroupSlave (2, true, 4);
    EXPECT_TRUE (panel.groupObjects[0]->isMaster);
    EXPECT_EQ (panel.groupObjects[0]->groupNumber, 3);

    panel.highlightGroup (3);
    EXPECT_TRUE (panel.sliders[0]->highlighted);
    EXPECT_TRUE (panel.sliders[1]->highlighted);
    EXPECT_FALSE (panel.sliders[2]->highlighted);
    panel.highlightGroup (0);
    EXPECT_FALSE (panel.sliders[0]->highlighted);

    panel.clearGroup (3);
    EXPECT_FALSE (panel.groupObjects[0]->isMaster);
    EXPECT_FALSE (panel.groupObjects[1]->isSlave);
    EXPECT_TRUE (panel.groupObjects[2]->isSlave);
    EXPECT_EQ (panel.groupObjects[0]->groupNumber, 3); // the number stays

    panel.clearAllGroups();
    EXPECT_FALSE (panel.groupObjects[2]->isSlave);

    // A master with group 0 is no master.
    panel.setGroupMaster (4, true, 0);
    EXPECT_FALSE (panel.groupObjects[4]->isMaster);
}

TEST (MixViewPanel, LinkOperations)
{
    MixViewPanel panel;
    panel.setLink (6, true, 2);
    panel.setLink (7, true, 2);
    panel.setLink (8, true, 258); // 258 & 0xFF == 2
    EXPECT_EQ (panel.linkObjects[8]->linkNumber, 2);
    EXPECT_TRUE (panel.sliders[6]->highlighted);

    panel.highlightLink (0);
    EXPECT_FALSE (panel.sliders[6]->highlighted);
    panel.highlightLink (2);
    EXPECT_TRUE (panel.sliders[7]->highlighted);
    EXPECT_FALSE (panel.sliders[9]->highlighted);

    panel.clearLink (0x102);
    EXPECT_FALSE (panel.linkObjects[6]->isLink);
    EXPECT_FALSE (panel.linkObjects[8]->isLink);

    panel.setLink (10, true, 5);
    panel.clearAllLinks();
    EXPECT_FALSE (panel.linkObjects[10]->isLink);
    EXPECT_EQ (panel.linkObjects[10]->linkNumber, 5);
}

TEST (MixViewPanel, IndicatorClicksSelectOnlyWhenSelectable)
{
    MixViewPanel panel;
    testsupport::ChangeCounter changes (panel);

    panel.groupObjects[9]->triggerClick();
    panel.linkObjects[9]->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (panel.selectedStrip, -1);
    EXPECT_EQ (panel.selectionKind, -1);

    panel.setLinksSelectable (true);
    panel.linkObjects[9]->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (panel.selectedStrip, 9);
    EXPECT_EQ (panel.selectionKind, 1);
    EXPECT_GE (changes.count, 1);
}

TEST (MixViewPanel, SavesGroupsAndLinks)
{
    testsupport::ScratchFolder scratch;
    MixViewPanel panel;
    panel.groupsFile = scratch.dir.getChildFile ("groupLoads.json");
    panel.setGroupMaster (2, true, 1);
    panel.setGroupSlave (3, true, 1);
    panel.setLink (5, true, 4);

    ASSERT_TRUE (panel.saveGroupsAndLinks());
    const auto text = panel.groupsFile.loadFileAsString();
    EXPECT_TRUE (text.contains ("\r\n"));
    const auto doc = juce::JSON::parse (text);
    const auto* groups = doc["groups"].getArray();
    const auto* links = doc["links"].getArray();
    ASSERT_NE (groups, nullptr);
    ASSERT_NE (links, nullptr);
    ASSERT_EQ (groups->size(), 2);
    EXPECT_EQ ((int) (*groups)[0]["faderNumber"], 2);
    EXPECT_TRUE ((bool) (*groups)[0]["isMaster"]);
    EXPECT_TRUE ((bool) (*groups)[1]["isSlave"]);
    ASSERT_EQ (links->size(), 1);
    EXPECT_EQ ((int) (*links)[0]["linkNumber"], 4);
    EXPECT_TRUE ((bool) (*links)[0]["isLink"]);

    // Without a file to write, the save reports failure.
    MixViewPanel unconfigured;
    EXPECT_FALSE (unconfigured.saveGroupsAndLinks());
}

TEST (MixViewPanel, LoadLayoutShowsStripsByType)
{
    testsupport::ScratchFolder scratch;
    MixViewPanel panel;
    panel.layoutFile = scratch.dir.getChildFile ("mixConfig.json");
    panel.layoutFile.replaceWithText (layoutWithBlocks (2, 5)
                                          .replaceFirstOccurrenceOf ("\"type\":5", "\"type\":1")); // first fader Input
    panel.setFaderPosition (0, 500);
    panel.cutShown[0] = 1;
    panel.loadLayout();
    EXPECT_EQ (panel.stripType[0], 1);
    EXPECT_EQ (panel.stripType[1], 5);
    EXPECT_TRUE (panel.sliders[0]->isVisible());
    EXPECT_FALSE (panel.sliders[1]->isVisible()); // Hidden has no strip
    EXPECT_TRUE (panel.muteLabels[0]->cutShown);
    EXPECT_EQ (panel.muteLabels[0]->titleNumber, 1);
    EXPECT_EQ (panel.firstColumn, 0);
}

TEST (MixViewPanel, LoadLayoutSurvivesBadFiles)
{
    testsupport::ScratchFolder scratch;
    MixViewPanel panel;
    panel.layoutFile = scratch.dir.getChildFile ("mixConfig.json");

    const juce::String bad[] = {
        "", "not json", "{\"blocks\":7}", "{\"blocks\":[1,2,\"x\"]}",
        "{\"blocks\":[{\"position\":999,\"faders\":[{\"type\":1}]}]}", // short faders array, position off the grid
        layoutWithBlocks (40, 1),                                      // more blocks than the panel has
    };
    for (const auto& text : bad)
    {
        panel.layoutFile.replaceWithText (text);
        panel.loadLayout();
        panel.bankCount = 16;
        panel.resized();
    }
    EXPECT_EQ (panel.sliders.size(), 128);
}

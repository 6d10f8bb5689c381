/*
 * Tests MixViewPanel through its public members. It covers the mapping from raw fader positions
 * (0..1023) to displayed percentages, and the per-strip setters for position, automation mode,
 * touch, groups and links. It also covers saving groups and links as JSON, loading a layout file
 * with the visibility and geometry that follows, and pixel checks on rendered PNG snapshots. Most
 * tests build the panel through PanelRig, which runs the delayed re-layout at once by calling
 * timerCallback. Rendering goes through Backdrop, and the panel is detached again afterwards so
 * the same panel can be rendered more than once.
 */
#include <gtest/gtest.h>
#include "mixview/MixViewPanel.h"
#include "mixview/LayoutFixtures.h"
#include "support/ChangeCounter.h"
#include "support/PngSnapshot.h"
#include "support/RepaintCounter.h"
#include "support/TestEnvironment.h"
#include <cmath>

namespace
{
// Builds a layout document of `count` blocks, each with the same eight faders of `type` titled
// 1..8. Block n sits on cell n % 14, so blocks past the fourteenth reuse cells; count 2 gives
// cells 0 and 1.
juce::String layoutWithBlocks (int count, int type)
{
    // The fader list is built once and pasted into every block; the ternary puts a comma before
    // every entry but the first.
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

// Known points of the raw-to-percent curve, checked to within 0.01. The percentage falls as the
// raw value rises, and 1001 and 1023 read the same.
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

// Each strip keeps two views of one move: the raw value in rawPosition and its percentOf result in
// the slider's level.
TEST (MixViewPanel, SetFaderPositionStoresRawAndShowsPercent)
{
    MixViewPanel panel;
    panel.setFaderPosition (5, 500);
    EXPECT_EQ (panel.rawPosition[5], 500);
    EXPECT_NEAR (panel.sliders[5]->level, 17.97f, 0.01f);
    // Only the addressed strip changes; strip 4 keeps its initial level of 0.
    EXPECT_EQ (panel.sliders[4]->level, 0.0f);

    // Indices outside the strips, both above and below, must return without touching anything.
    panel.setFaderPosition (200, 10); // no such strip: ignored
    panel.setFaderPosition (-1, 10);

    // With smallFaders set, strip 0 also drives masterSlider: raw 184 gives 56.45 % there.
    panel.smallFaders = true;
    panel.setFaderPosition (0, 184);
    EXPECT_NEAR (panel.masterSlider.level, 56.45f, 0.01f);
}

TEST (MixViewPanel, AutomationModeAndTouch)
{
    MixViewPanel panel;
    // Only the low 8 bits are kept (0x1F2 becomes 0xF2), and the same value reaches the strip's
    // label and its slider.
    panel.setAutomationMode (3, 0x1F2);
    EXPECT_EQ (panel.automationMode[3], 0xF2);
    EXPECT_EQ (panel.autoLabels[3]->automationMode, 0xF2);
    EXPECT_EQ (panel.sliders[3]->automationMode, 0xF2);

    // Any nonzero touch value counts as touched, and 0 releases.
    panel.setTouched (3, 7);
    EXPECT_TRUE (panel.sliders[3]->touched);
    panel.setTouched (3, 0);
    EXPECT_FALSE (panel.sliders[3]->touched);
}

TEST (MixViewPanel, GroupOperations)
{
    MixViewPanel panel;
    // Group numbers are masked to 8 bits: 0x103 & 0xFF is 3, so strips 0 and 1 share group 3 and
    // strip 2 is in group 4.
    panel.setGroupMaster (0, true, 0x103); // low 8 bits count
    panel.setGroupSlave (1, true, 3);
    panel.setGroupSlave (2, true, 4);
    EXPECT_TRUE (panel.groupObjects[0]->isMaster);
    EXPECT_EQ (panel.groupObjects[0]->groupNumber, 3);

    // Highlighting picks strips by group number, so strip 2 (group 4) stays dark. Group 0 clears
    // every mark.
    panel.highlightGroup (3);
    EXPECT_TRUE (panel.sliders[0]->highlighted);
    EXPECT_TRUE (panel.sliders[1]->highlighted);
    EXPECT_FALSE (panel.sliders[2]->highlighted);
    panel.highlightGroup (0);
    EXPECT_FALSE (panel.sliders[0]->highlighted);

    // Clearing a group drops the master and member flags of that number only. Strip 2 in group 4
    // keeps its flag, and the numbers stay stored.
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
    // Setting a link marks its strip highlighted at once. Strip 8's number 258 lands on link 2
    // after masking.
    panel.setLink (6, true, 2);
    panel.setLink (7, true, 2);
    panel.setLink (8, true, 258); // 258 & 0xFF == 2
    EXPECT_EQ (panel.linkObjects[8]->linkNumber, 2);
    EXPECT_TRUE (panel.sliders[6]->highlighted);

    // Link 0 clears all marks, and link 2 lights strips 6 and 7 again while strip 9, never linked,
    // stays dark.
    panel.highlightLink (0);
    EXPECT_FALSE (panel.sliders[6]->highlighted);
    panel.highlightLink (2);
    EXPECT_TRUE (panel.sliders[7]->highlighted);
    EXPECT_FALSE (panel.sliders[9]->highlighted);

    // clearLink masks its argument too: 0x102 clears link 2, including strip 8.
    panel.clearLink (0x102);
    EXPECT_FALSE (panel.linkObjects[6]->isLink);
    EXPECT_FALSE (panel.linkObjects[8]->isLink);

    panel.setLink (10, true, 5);
    // As with groups, clearing drops the flag but leaves linkNumber at 5.
    panel.clearAllLinks();
    EXPECT_FALSE (panel.linkObjects[10]->isLink);
    EXPECT_EQ (panel.linkObjects[10]->linkNumber, 5);
}

// Clicks on group or link indicators select nothing until that kind is made selectable.
// runDispatchLoopUntil lets queued click handling run before the checks.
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
    // A link selection reports kind 1 and the clicked strip, and announces a change to listeners.
    EXPECT_EQ (panel.selectionKind, 1);
    EXPECT_GE (changes.count, 1);
}

// Saving writes CRLF line endings. Only strips with a group or link flag appear, in strip order:
// strip 2 then strip 3 in groups, strip 5 alone in links.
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

// The only type-5 occurrence replaced is the first, so strip 0 is Input (type 1) and every other
// strip is type 5, which gets no visible strip.
TEST (MixViewPanel, LoadLayoutShowsStripsByType)
{
    testsupport::ScratchFolder scratch;
    MixViewPanel panel;
    panel.layoutFile = scratch.dir.getChildFile ("mixConfig.json");
    panel.layoutFile.replaceWithText (layoutWithBlocks (2, 5)
                                          .replaceFirstOccurrenceOf ("\"type\":5", "\"type\":1")); // first fader Input
    // The position and cutShown value are set before loading. The check on muteLabels[0] shows
    // that loading carries the stored cut state onto the rebuilt label.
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

    // The bad inputs are: empty text, text that is not JSON, blocks that are not an array, and
    // entries that are not objects. They also include one block whose faders array is short and
    // whose cell lies off the grid, and 40 blocks, more than the 16 banks hold.
    const juce::String bad[] = {
        "", "not json", "{\"blocks\":7}", "{\"blocks\":[1,2,\"x\"]}",
        "{\"blocks\":[{\"position\":999,\"faders\":[{\"type\":1}]}]}", // short faders array, position off the grid
        layoutWithBlocks (40, 1),                                      // more blocks than the panel has
    };
    for (const auto& text : bad)
    {
        panel.layoutFile.replaceWithText (text);
        panel.loadLayout();
        // The bank count is forced to 16 after each load, so resized lays out every bank over
        // whatever the bad load left.
        panel.bankCount = 16;
        panel.resized();
    }
    // The strip count stays 128 (16 banks of 8) whatever the file held.
    EXPECT_EQ (panel.sliders.size(), 128);
}

// ---------------------------------------------------------------------------
// The panel at the mix page's geometry: "Large Faders" is 1024 x 513 in a
// 1024 x 760 window.
namespace
{
using testsupport::eight;
using testsupport::LayoutBlock;

constexpr int panelW = 1024, panelH = 513;

/** A panel with its own layout file, sized as on the mix page. */
struct PanelRig
{
    // smallFaders is set before initializeObjects because visibility depends on it. timerCallback
    // is called directly so the bounds exist when the constructor returns.
    explicit PanelRig (const std::vector<LayoutBlock>& blocks, int banks = 12, bool small = false)
    {
        panel.smallFaders = small;
        panel.layoutFile = scratch.dir.getChildFile ("mixConfig.json");
        panel.layoutFile.replaceWithText (testsupport::layoutJson (blocks));
        panel.initializeObjects();
        panel.bankCount = banks;
        panel.setBounds (0, 0, panelW, panelH);
        panel.timerCallback();   // the re-layout 100 ms after a load
    }

    testsupport::ScratchFolder scratch;
    MixViewPanel panel;
};

/** Draws the panel on the mix page's black, as the page shows it. */
struct Backdrop : juce::Component
{
    // The backdrop adopts the panel as its only child, and resized stretches child 0 over the
    // whole backdrop.
    explicit Backdrop (juce::Component& c) { addAndMakeVisible (c); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
    void resized() override { getChildComponent (0)->setBounds (getLocalBounds()); }
};

// The backdrop lives only for this call, so the panel is removed from it before returning. That
// leaves the panel free to be added to the next backdrop.
juce::Image renderPanel (MixViewPanel& panel, const juce::String& name)
{
    Backdrop backdrop (panel);
    auto image = testsupport::renderToPng (backdrop, panelW, panelH, "MixViewPanel", name);
    backdrop.removeChildComponent (&panel);
    return image;
}

// Counts pixels of exactly 0xFFFFA500 across the full width, in the band from 20 % to 30 % of the
// height (rows 102 to 152 at 513 high). More than 100 of them is taken as the notice being drawn.
bool showsNotice (const juce::Image& image)
{
    int orange = 0;
    for (int y = (int) (0.2f * panelH); y < (int) (0.3f * panelH); ++y)
        for (int x = 0; x < panelW; ++x)
            if (image.getPixelAt (x, y).getARGB() == 0xFFFFA500)
                ++orange;
    return orange > 100;
}
} // namespace

// The table starts 0, 25 at raw 1 and 1020 at raw 1023, and no entry is below the one before it.
TEST (MixViewPanel, DisplayCurveTableAndEdgePoints)
{
    MixViewPanel panel;
    EXPECT_EQ (panel.displayCurve[0], 0);
    EXPECT_EQ (panel.displayCurve[1], 25);
    EXPECT_EQ (panel.displayCurve[1023], 1020);
    for (int r = 1; r < 1024; ++r)
        ASSERT_GE (panel.displayCurve[(size_t) r], panel.displayCurve[(size_t) r - 1]) << "raw " << r;

    struct Case { int raw; float percent; };
    for (const auto& c : { Case { 4, 96.78f }, Case { 1000, 0.39f }, Case { 1012, 0.29f } })
        EXPECT_NEAR (panel.percentOf (c.raw), c.percent, 0.01f) << "raw " << c.raw;
}

// The large panel shows every type but 0 and 5, while the small one shows type 1 only. The mute
// label and group indicator follow the slider, and stripType records the type read.
TEST (MixViewPanel, VisibilityByTypeOnBothPanels)
{
    // Fader i of block 0 has type i, fader i of block 1 type 8 + i (user kinds).
    const std::vector<LayoutBlock> blocks { { 0, false, { 0, 1, 2, 3, 4, 5, 6, 7 } }, { 1, false, eight (8) } };
    for (bool small : { false, true })
    {
        PanelRig rig (blocks, 2, small);
        for (int k = 0; k < 16; ++k)
        {
            // Block 1 uses type 8 for all its faders, so strips 8..15 expect type 8.
            const auto type = k < 8 ? k : 8;
            const auto expected = small ? type == 1 : (type != 0 && type != 5);
            EXPECT_EQ (rig.panel.sliders[k]->isVisible(), expected) << (small ? "small" : "large") << " type " << type;
            EXPECT_EQ (rig.panel.muteLabels[k]->isVisible(), expected);
            EXPECT_EQ (rig.panel.groupObjects[k]->isVisible(), expected);
            EXPECT_EQ (rig.panel.stripType[k], type);
        }
    }
}

// At 513 high, F = 0.24 × 513 = 123.12, U = 0.095 × F ≈ 11.70 and the strip pitch f = 0.13 × F ≈
// 16.01. A block on cell 9 covers strips 16..23 of the column range. Its strips sit at y = 51.3 +
// 1.82 × F ≈ 275.38, which is the second row.
TEST (MixViewPanel, BlockOnCellNineIsCentredInTheSecondRow)
{
    PanelRig rig ({ { 9, false, eight (1) } }, 1);
    auto& p = rig.panel;
    const auto F = 0.24f * panelH, U = 0.095f * F, f = 0.13f * F;

    EXPECT_EQ (p.firstColumn, 16);
    EXPECT_EQ (p.columnSpan, 8);
    EXPECT_NEAR (p.faderHeight, F, 1e-3f);
    EXPECT_NEAR (p.unitWidth, U, 1e-3f);
    for (int j = 0; j < 8; ++j)
    {
        EXPECT_NEAR (p.stripY[j], 0.1f * panelH + 1.82f * F, 1e-3f);
        EXPECT_NEAR (p.stripX[j] - p.stripX[0], (float) j * f, 1e-3f);
    }
    // Alone on the grid, the block sits in the middle of the panel.
    const auto left = p.stripX[0];
    const auto right = (float) panelW - (p.stripX[7] + f);
    // Left and right margins are compared within a pixel, so the block's width is centred in the
    // panel.
    EXPECT_NEAR (left, right, 1.0f);

    const auto X = p.stripX[3], Y = p.stripY[3];
    // The slider starts one unit below the strip's top and is U wide (11). Its height is
    // trunc(trunc(F) − 0.02F) = trunc(123 − 2.46) = 120.
    EXPECT_EQ (p.sliders[3]->getBounds(), juce::Rectangle<int> ((int) X, (int) (Y + U), (int) U, (int) ((float) (int) F - 0.02f * F)));
    // The mode label sits 25/500 of the panel height (25.65 px) above the strip's top and is
    // trunc(3U) = 35 high.
    EXPECT_EQ (p.autoLabels[3]->getBounds(), juce::Rectangle<int> ((int) X, (int) (Y - panelH * 25.0f / 500.0f), (int) U, (int) (3 * U)));
    // The mute label's float top is the slider's unrounded bottom, Y + U + trunc(F), and its
    // component y is the floor of that.
    EXPECT_NEAR (p.muteLabels[3]->labelBounds[1], Y + U + (float) (int) F, 1e-3f);
    EXPECT_EQ (p.muteLabels[3]->getBounds().getY(), (int) std::floor (Y + U + (float) (int) F));

    // The indicators: two squares of side trunc(U) right above the mode label, group on top.
    const auto side = (int) U;
    EXPECT_EQ (p.linkObjects[3]->getBounds(), juce::Rectangle<int> ((int) X, p.autoLabels[3]->getY() - side, side, side));
    EXPECT_EQ (p.groupObjects[3]->getBounds(), juce::Rectangle<int> ((int) X, p.autoLabels[3]->getY() - 2 * side, side, side));
}

// A long block's faders are scaled by 111/40: trunc(F × 111/40) = 341, minus 0.02F gives 338. The
// mute label's height runs from the floor of its float top to the ceil of its float bottom.
TEST (MixViewPanel, LongBlocksAndBanksBeyondTheGrid)
{
    std::vector<LayoutBlock> blocks { { 3, true, eight (2) } };
    PanelRig rig (blocks, 16);
    auto& p = rig.panel;
    const auto F = 0.24f * panelH;
    EXPECT_EQ (p.sliders[0]->getHeight(), (int) ((float) (int) (F * 111.0f / 40.0f) - 0.02f * F));
    EXPECT_EQ (p.muteLabels[0]->getHeight(), (int) std::ceil (p.muteLabels[0]->labelBounds[1] + p.muteLabels[0]->labelBounds[3])
                                                 - (int) std::floor (p.muteLabels[0]->labelBounds[1]));

    // Banks 14 and 15 have no place on the grid: their strips keep no bounds.
    for (int k = 112; k < 128; ++k)
        ASSERT_TRUE (p.sliders[k]->getBounds().isEmpty()) << k;

    // A bank count far above the strips available must neither index past strip 127 nor give it
    // bounds.
    p.bankCount = 1000;   // whatever the count holds
    p.resized();
    EXPECT_TRUE (p.sliders[127]->getBounds().isEmpty());
}

// Three cases are checked in turn: no banks and nothing drawn; banks without a file, where the
// notice appears; and blocks out of use, where the notice appears again. A block in use replaces
// the notice with strips.
TEST (MixViewPanel, NoticeByBankCountAndFile)
{
    testsupport::ScratchFolder scratch;
    MixViewPanel panel;
    panel.setBounds (0, 0, panelW, panelH);

    // No banks: fresh strips stay at the origin and nothing is drawn.
    panel.resized();
    EXPECT_FALSE (showsNotice (renderPanel (panel, "NoBanks")));

    // Banks but no layout file: the notice.
    panel.layoutFile = scratch.dir.getChildFile ("mixConfig.json");
    panel.bankCount = 4;
    // With the file missing, the callback stops the timer and the column range is left at the
    // asserted firstColumn 200 and columnSpan −199.
    panel.loadLayout();
    panel.timerCallback();
    EXPECT_FALSE (panel.isTimerRunning());
    EXPECT_EQ (panel.firstColumn, 200);
    EXPECT_EQ (panel.columnSpan, -199);
    EXPECT_TRUE (showsNotice (renderPanel (panel, "NoticeWithoutFile")));

    // Every block out of use: the notice.
    panel.layoutFile.replaceWithText (testsupport::layoutJson ({ { 0, false, {} }, { 1, false, {} } }));
    panel.loadLayout();
    panel.timerCallback();
    EXPECT_TRUE (showsNotice (renderPanel (panel, "NoticeAllBlocksOutOfUse")));

    // A block in use: strips, no notice.
    panel.layoutFile.replaceWithText (testsupport::layoutJson ({ { 0, false, eight (1) } }));
    panel.loadLayout();
    // A load that reads a block starts the timer; the direct timerCallback then performs the
    // re-layout.
    EXPECT_TRUE (panel.isTimerRunning());
    panel.timerCallback();
    EXPECT_FALSE (showsNotice (renderPanel (panel, "OneBlock")));
}

// Whether the notice shows depends only on whether the last load read a layout. It does not depend
// on where strip 0 ends up.
TEST (MixViewPanel, NoticeFollowsTheLayoutReadNotWhereStripZeroLies)
{
    // Seven banks, block 0 out of use or Hidden, the other six in use: the
    // shown blocks span six block columns, so strip 0 is placed left of the panel.
    std::vector<LayoutBlock> wide { { 0, false, {} } };
    for (int n = 1; n < 7; ++n)
        wide.push_back ({ n, false, eight (1), 8 * n + 1 });
    auto hiddenFirst = wide;
    hiddenFirst[0].types = eight (5);

    PanelRig rig (wide, 7);
    auto& p = rig.panel;
    struct Case { const char* name; std::vector<LayoutBlock> blocks; bool fileThere; bool notice; };
    const Case cases[] = {
        { "FirstBlockOutOfUse", wide, true, false },
        { "FirstBlockHidden", hiddenFirst, true, false },
        { "FileGoneAfterAConfiguredOne", {}, false, true },   // nothing read: the notice again
        { "ConfiguredAgain", wide, true, false },
    };
    for (const auto& c : cases)
    {
        if (c.fileThere)
            p.layoutFile.replaceWithText (testsupport::layoutJson (c.blocks));
        else
            p.layoutFile.deleteFile();
        p.loadLayout();
        p.timerCallback();
        if (c.fileThere)
        {
            // Because blocks 1..6 centre on the grid without block 0, strip 0 lands at negative x
            // while strip 8 (bank 1) is the first column and on screen.
            EXPECT_LT (p.sliders[0]->getX(), 0) << c.name;
            EXPECT_EQ (p.firstColumn, 8) << c.name;
            EXPECT_TRUE (p.sliders[8]->isVisible() && p.sliders[8]->getX() >= 0) << c.name;
        }
        EXPECT_EQ (showsNotice (renderPanel (p, c.name)), c.notice) << c.name;
    }
}

// initializeObjects rebuilds the strips. The cases below show what survives it: raw position, cut,
// mode, DAW level and per-slider display settings. Groups, links, selectability and highlights do
// not.
TEST (MixViewPanel, RecreationKeepsStripStateAndDisplaySettingsButNotGroups)
{
    PanelRig rig ({ { 0, false, eight (1) } }, 1);
    auto& p = rig.panel;
    p.setFaderPosition (3, 184);
    p.cutShown[3] = 1;
    p.setAutomationMode (3, 2);
    p.setGroupMaster (3, true, 4);
    p.setLink (3, true, 1);
    p.setLinksSelectable (true);

    // What the page and the controller write on the strips and never send again.
    for (auto* slider : p.sliders)
    {
        slider->compareDisplay = 1;
        slider->showBars = false;
        slider->readShowsConsole = true;
        slider->groupDisplay = 1;
        slider->linkDisplay = 1;
    }
    p.sliders[3]->setDawLevel (42.0f);
    p.setFaderPosition (6, 500);   // 17.97 %
    p.setAutomationMode (6, 3);    // READ: the marker shows the DAW's level
    p.sliders[6]->setDawLevel (60.0f);

    p.initializeObjects();
    EXPECT_NEAR (p.sliders[3]->level, 56.45f, 0.01f);
    EXPECT_TRUE (p.muteLabels[3]->cutShown);
    EXPECT_EQ (p.autoLabels[3]->automationMode, 2);
    EXPECT_EQ (p.sliders[3]->automationMode, 2);
    EXPECT_FALSE (p.groupObjects[3]->isMaster);
    EXPECT_FALSE (p.linkObjects[3]->isLink);
    EXPECT_FALSE (p.linkObjects[3]->selectable);
    EXPECT_FALSE (p.sliders[3]->highlighted);

    EXPECT_EQ (p.sliders[3]->dawLevel, 42.0f);
    EXPECT_EQ (p.sliders[6]->dawLevel, 60.0f);
    EXPECT_EQ (p.sliders[4]->dawLevel, 0.0f);
    // Strips 0 and 127 were never addressed but are checked too, so the display settings are
    // restored on every strip. colourScheme is expected to be 1 although the test never sets it.
    for (int k : { 0, 3, 127 })
    {
        const auto& s = *p.sliders[k];
        EXPECT_EQ (s.compareDisplay, 1) << k;
        EXPECT_FALSE (s.showBars) << k;
        EXPECT_TRUE (s.readShowsConsole) << k;
        EXPECT_EQ (s.groupDisplay, 1) << k;
        EXPECT_EQ (s.linkDisplay, 1) << k;
        EXPECT_EQ (s.colourScheme, 1) << k;
    }

    // On screen, strip 6 in the null-marker style: the white marker under the
    // DAW's 60 % line, far above the 18 % bar.
    p.resized();
    const auto image = renderPanel (p, "RecreatedInTheNullMarkerStyle");
    const auto fader = p.sliders[6]->getBounds();
    // lineY places the DAW level of 60 on the fader on a scale of 97 per fader height. The loop
    // walks the centre column from one row above that line down half the fader's width, counting
    // pure white pixels.
    const auto lineY = fader.getBottom() - (int) (60.0f * (float) fader.getHeight() / 97.0f);
    int marker = 0;
    for (int y = lineY - 1; y <= lineY + fader.getWidth() / 2; ++y)
        marker += image.getPixelAt (fader.getCentreX(), y) == juce::Colour (0xFFFFFFFF) ? 1 : 0;
    EXPECT_GT (marker, 2) << "no DAW level marker on strip 6";
}

// A repaint is counted only when a stored value changes. Repeating the same raw position, or a
// mode with the same low 8 bits (0x103 after 3), repaints nothing, while each touch call repaints.
TEST (MixViewPanel, RepaintsOnlyOnChange)
{
    PanelRig rig ({ { 0, false, eight (1) } }, 1);
    auto& p = rig.panel;
    testsupport::RepaintCounter fader (*p.sliders[5]), label (*p.autoLabels[5]);

    p.setFaderPosition (5, 300);
    EXPECT_EQ (fader.take(), 1);
    p.setFaderPosition (5, 300);
    EXPECT_EQ (fader.take(), 0);

    p.setAutomationMode (5, 3);
    EXPECT_EQ (label.take(), 1);
    // A mode change repaints both the label and the fader, since both draw the mode.
    EXPECT_EQ (fader.take(), 1);
    p.setAutomationMode (5, 0x103);   // the same low 8 bits
    EXPECT_EQ (label.take(), 0);
    EXPECT_EQ (fader.take(), 0);

    p.setTouched (5, 1);
    p.setTouched (5, 1);
    EXPECT_EQ (fader.take(), 2);   // touch always repaints

    // The small panel's master mirrors strip 0 and is repainted on every call.
    PanelRig small ({ { 0, false, eight (1) } }, 1, true);
    testsupport::RepaintCounter master (small.panel.masterSlider);
    small.panel.setFaderPosition (0, 300);
    small.panel.setFaderPosition (0, 300);
    EXPECT_EQ (master.take(), 2);
    EXPECT_FLOAT_EQ (small.panel.masterSlider.level, small.panel.percentOf (300));
}

// This checks that partial repainting is complete. A frame is taken first, then every fader moves
// and strip 5 changes mode. Only the reported areas are painted over the old frame, which must
// then match a fresh full paint within 2 levels per channel.
TEST (MixViewPanel, ARepaintOfSomeAreasDrawsThemAsAFullPaintDoes)
{
    PanelRig rig ({ { 0, false, eight (1) }, { 1, false, eight (1) } }, 2);
    auto& p = rig.panel;
    for (int k = 0; k < 16; ++k)
        p.setFaderPosition (k, 200 + 40 * k);
    Backdrop backdrop (p);
    backdrop.setBounds (0, 0, panelW, panelH);
    auto frame = backdrop.createComponentSnapshot (backdrop.getLocalBounds(), true, 1.0f);   // what the window shows

    // Every fader moves and strip 5 changes mode; only what changed is painted again, over the old picture.
    juce::RectangleList<int> changed;
    for (int k = 0; k < 16; ++k)
    {
        const auto* s = p.sliders[k];
        // areaChangedBy is asked before the move, while the slider still holds the old level. Its
        // local rectangle is shifted by the slider's position into panel coordinates.
        changed.add (s->areaChangedBy (p.percentOf (900 - 30 * k), s->dawLevel) + s->getPosition());
        p.setFaderPosition (k, 900 - 30 * k);
    }
    changed.add (p.autoLabels[5]->getBounds());
    changed.add (p.sliders[5]->getBounds());
    p.setAutomationMode (5, 3);
    {
        juce::Graphics g (frame);
        g.reduceClipRegion (changed);
        backdrop.paintEntireComponent (g, true);
    }
    testsupport::savePng (frame, "MixViewPanel", "repainted-areas");

    // Alike but for a level or two on the bars' soft edges, where the area's border cuts them.
    const auto whole = backdrop.createComponentSnapshot (backdrop.getLocalBounds(), true, 1.0f);
    int differing = 0;
    for (int y = 0; y < panelH; ++y)
        for (int x = 0; x < panelW; ++x)
        {
            const auto a = frame.getPixelAt (x, y), b = whole.getPixelAt (x, y);
            differing += std::abs (a.getRed() - b.getRed()) > 2 || std::abs (a.getGreen() - b.getGreen()) > 2
                         || std::abs (a.getBlue() - b.getBlue()) > 2 ? 1 : 0;
        }
    EXPECT_EQ (differing, 0);
    backdrop.removeChildComponent (&p);
}

// Edge cases where a group or link number and its flags disagree.
TEST (MixViewPanel, GroupAndLinkEdgeCases)
{
    MixViewPanel p;

    // A member flag with group 0 is kept, unlike a master with group 0.
    p.setGroupSlave (5, true, 0);   // a member without a group stays a member
    EXPECT_TRUE (p.groupObjects[5]->isSlave);
    EXPECT_EQ (p.groupObjects[5]->groupNumber, 0);

    p.setGroupMaster (3, true, 2);
    p.setGroupSlave (4, true, 2);
    p.clearGroup (2);
    EXPECT_FALSE (p.groupObjects[3]->isMaster);
    EXPECT_FALSE (p.groupObjects[4]->isSlave);
    // After clearGroup both strips still carry number 2, and highlighting goes by number, so they
    // light up.
    p.highlightGroup (2);   // strips count by their number, flags or not
    EXPECT_TRUE (p.sliders[3]->highlighted);
    EXPECT_TRUE (p.sliders[4]->highlighted);
    EXPECT_FALSE (p.sliders[5]->highlighted);

    // A link number with the flag false still highlights the strip; number 0 removes the mark.
    p.setLink (7, false, 3);   // the mark follows the number, not the flag
    EXPECT_FALSE (p.linkObjects[7]->isLink);
    EXPECT_TRUE (p.sliders[7]->highlighted);
    p.setLink (7, false, 0);
    EXPECT_FALSE (p.sliders[7]->highlighted);
    p.highlightLink (0);
    p.highlightGroup (0);
    for (auto* s : p.sliders)
        ASSERT_FALSE (s->highlighted);
}

// The exact text layout of the groups file.
TEST (MixViewPanel, GroupsFileFormat)
{
    testsupport::ScratchFolder scratch;
    MixViewPanel p;
    p.groupsFile = scratch.dir.getChildFile ("groupLoads.json");

    // Nothing assigned: two empty arrays.
    ASSERT_TRUE (p.saveGroupsAndLinks());
    auto doc = juce::JSON::parse (p.groupsFile.loadFileAsString());
    ASSERT_NE (doc["groups"].getArray(), nullptr);
    ASSERT_NE (doc["links"].getArray(), nullptr);
    EXPECT_TRUE (doc["groups"].getArray()->isEmpty());
    EXPECT_TRUE (doc["links"].getArray()->isEmpty());

    p.setGroupSlave (5, true, 0);
    p.setGroupMaster (9, true, 0x207);
    p.setLink (12, true, 3);
    ASSERT_TRUE (p.saveGroupsAndLinks());

    juce::MemoryBlock bytes;
    p.groupsFile.loadFileAsData (bytes);
    const auto text = bytes.toString();
    // The first byte must be the opening brace, and every LF must follow a CR.
    EXPECT_EQ (text[0], '{');   // no byte-order mark
    for (int i = 0; i < text.length(); ++i)
        if (text[i] == '\n')
            ASSERT_TRUE (i > 0 && text[i - 1] == '\r') << "bare LF at " << i;
    // "links" starts on its own CRLF line with two spaces of indent, after "groups".
    EXPECT_GT (text.indexOf ("\r\n  \"links\""), text.indexOf ("\"groups\""));

    // Members in the order written: faderNumber, groupNumber, isMaster, isSlave.
    const auto g = text.indexOf ("\"faderNumber\": 5");
    ASSERT_GE (g, 0);
    EXPECT_LT (g, text.indexOf (g, "\"groupNumber\": 0"));
    EXPECT_LT (text.indexOf (g, "\"groupNumber\""), text.indexOf (g, "\"isMaster\": false"));
    EXPECT_LT (text.indexOf (g, "\"isMaster\""), text.indexOf (g, "\"isSlave\": true"));
    const auto l = text.indexOf ("\"faderNumber\": 12");
    EXPECT_LT (l, text.indexOf (l, "\"linkNumber\": 3"));
    EXPECT_LT (text.indexOf (l, "\"linkNumber\""), text.indexOf (l, "\"isLink\": true"));

    doc = juce::JSON::parse (text);
    // Groups are listed in strip order, so entry 1 is strip 9, whose 0x207 is stored as 7.
    ASSERT_EQ (doc["groups"].getArray()->size(), 2);
    EXPECT_EQ ((int) doc["groups"][1]["groupNumber"], 7);
    EXPECT_TRUE ((bool) doc["groups"][1]["isMaster"]);

    // A path that cannot be written is reported, and nothing replaces it.
    p.groupsFile = scratch.dir;   // a folder
    EXPECT_FALSE (p.saveGroupsAndLinks());
    EXPECT_TRUE (scratch.dir.isDirectory());
}

TEST (MixViewPanel, IndicatorsTakeClicksOnlyWhenSelectable)
{
    // Each case gives the two selectable flags, the indicator clicked (0 group, 1 link), and the
    // expected selection kind and strip. A click selects only when its own kind is selectable, and
    // listeners hear a change only when something was selected.
    struct Case { bool groups, links; int clicked; int kind, strip; };
    const Case cases[] = {
        { false, false, 0, -1, -1 }, { false, true, 0, -1, -1 }, { true, false, 0, 0, 12 },
        { true, false, 1, -1, -1 },  { false, true, 1, 1, 12 },
    };
    for (const auto& c : cases)
    {
        MixViewPanel p;
        testsupport::ChangeCounter changes (p);
        p.setGroupsSelectable (c.groups);
        p.setLinksSelectable (c.links);
        if (c.clicked == 0)
            p.groupObjects[12]->triggerClick();
        else
            p.linkObjects[12]->triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
        EXPECT_EQ (p.selectionKind, c.kind) << c.groups << c.links << c.clicked;
        EXPECT_EQ (p.selectedStrip, c.strip);
        EXPECT_EQ (changes.flush() > 0, c.kind >= 0);
    }
}

// Twelve banks fill cells 0..11 with Masters, nine Input banks, a Groups bank and a bank of mixed
// types. Titles jump to 100 from bank 6 and to 360 on the last bank.
TEST (MixViewPanel, TwelveBanksWithScriptedStateInEveryStyle)
{
    // Twelve banks on cells 0..11: Masters, nine Input banks, Groups, and a bank of mixed kinds.
    std::vector<LayoutBlock> blocks;
    blocks.push_back ({ 0, false, eight (3), 1, "Master (M)" });
    for (int n = 1; n <= 9; ++n)
        blocks.push_back ({ n, false, eight (1), n >= 6 ? 100 + 8 * (n - 6) : 1 + 8 * (n - 1), "Input (I)" });
    blocks.push_back ({ 10, false, eight (2), 1, "Group (G)" });
    blocks.push_back ({ 11, false, { 4, 5, 6, 7, 8, 1, 0, 1 }, 360, "" });
    PanelRig rig (blocks, 12);
    auto& p = rig.panel;

    for (int k = 0; k < 96; ++k)
    {
        // Raw positions (k × 37) % 1024 spread the strips over the travel; strip 9 is forced to 0.
        // DAW levels come from a second spread, (k × 53) % 1024, and every fifth strip shows cut.
        p.setFaderPosition (k, k == 9 ? 0 : (k * 37) % 1024);
        p.setAutomationMode (k, k % 8);
        p.cutShown[k] = (juce::uint8) (k % 5 == 0);
        p.muteLabels[k]->cutShown = k % 5 == 0;
        p.sliders[k]->dawLevel = p.percentOf ((k * 53) % 1024);
    }
    // Strips 8 and 9 both end at raw 0 and strip 10 at raw 1023. The centre-pixel checks therefore
    // compare an even and an odd strip at one end with a strip at the other.
    p.setFaderPosition (8, 0);   // even and odd strips at the top of the travel
    p.setFaderPosition (10, 1023);
    p.setGroupMaster (16, true, 1);
    p.setGroupSlave (17, true, 1);
    p.setLink (24, true, 2);
    p.setLink (25, true, 2);
    for (auto* s : p.sliders)
        s->groupDisplay = 1;

    const auto centre = [&p] (int k) { return p.sliders[k]->getBounds().getCentre(); };
    const auto pixel = [] (const juce::Image& image, juce::Point<int> at) { return image.getPixelAt (at.x, at.y).getARGB(); };

    auto image = renderPanel (p, "LargeFadersSingleBar");
    EXPECT_EQ (pixel (image, centre (8)), 0xFF00E400u);
    EXPECT_EQ (pixel (image, centre (9)), 0xFF268F26u);
    EXPECT_EQ (pixel (image, centre (10)), 0xFF232323u);
    EXPECT_EQ (pixel (image, p.muteLabels[10]->getBounds().getCentre().translated (-4, 4)), MuteLabel::cutColour);
    // The second row holds banks 7 to 11.
    EXPECT_GT (p.sliders[56]->getY(), p.sliders[55]->getBottom());

    for (auto* s : p.sliders)
        s->compareDisplay = 1;
    // Strip 8's DAW level differs from its own level by only 0.5, and its centre keeps the
    // single-bar colour. Strip 9's levels differ, and the colour near its lower left changes.
    p.sliders[8]->dawLevel = p.sliders[8]->level + 0.5f;
    image = renderPanel (p, "LargeFadersTwoBars");
    EXPECT_EQ (pixel (image, centre (8)), 0xFF00E400u);   // matched: one bar
    const auto nine = p.sliders[9]->getBounds();          // apart: the console's red bar on the left
    EXPECT_EQ (pixel (image, { nine.getX() + 2, nine.getBottom() - 5 }), 0xFFE40000u);

    for (auto* s : p.sliders)
        s->showBars = false;
    renderPanel (p, "LargeFadersNullMarker");

    // The small panel shows the Input strips of the same layout only.
    PanelRig small (blocks, 12, true);
    EXPECT_FALSE (small.panel.sliders[0]->isVisible());
    EXPECT_TRUE (small.panel.sliders[8]->isVisible());
    EXPECT_FALSE (small.panel.sliders[80]->isVisible());
}

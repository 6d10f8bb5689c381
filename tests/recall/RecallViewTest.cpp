/*
 * Tests RecallViewComponent on its own layout and snapshot files. The layout names one model per
 * strip. Loading builds objectsPerStrip objects for each strip, and each object takes its target
 * from the snapshot's data array by strip and control position. Other tests cover models that are
 * broken, missing or outside the models folder, strip and bank navigation with the resulting
 * button states, section buttons, disabling during a dump, and the button index sent to change
 * listeners. The fixture writes a small model to the shared models folder; each test then writes
 * the layout and snapshot it needs before calling loadRecallData.
 */
#include <gtest/gtest.h>
#include "recall/RecallViewComponent.h"
#include "recall/ConsoleModels.h"
#include "common/PlatformPaths.h"
#include "common/SafeFileWriter.h"
#include "support/TestEnvironment.h"

namespace
{
// The five entries are the five sections of one strip. They hold an LED as id 1 and knobs as ids 3
// and 47, a fader as id 110, and id 250, which lies beyond the per-strip positions.
const char* const smallModel = R"({
  "model": "SL611G SSL4K",
  "strips": [
    { "id": 1, "width": 320, "height": 1280, "controls": [
        { "id": 1, "type": "led", "x": 60, "y": 90 },
        { "id": 3, "type": "knob_gray", "x": 83, "y": 1040 },
        { "id": 250, "type": "knob_gray", "x": 1, "y": 1 } ] },
    { "id": 2, "width": 320, "height": 1280, "controls": [ { "id": 47, "type": "knob_gray", "x": 80, "y": 130 } ] },
    { "id": 3, "width": 320, "height": 1280, "controls": [] },
    { "id": 4, "width": 320, "height": 1280, "controls": [] },
    { "id": 5, "width": 320, "height": 1280, "controls": [ { "id": 110, "type": "fader", "x": 85, "y": 670 } ] }
  ]
})";

/** A recall page over its own layout and snapshot files; models go to the shared models folder. */
class RecallViewFixture : public ::testing::Test
{
protected:
    // The model goes to the shared models folder, while the layout and target files stay in this
    // test's scratch folder.
    void SetUp() override
    {
        PlatformPaths::modelsFolder().createDirectory();
        writeModel ("RecallTestGood", smallModel);
        view.layoutFile = scratch.dir.getChildFile ("config.json");
        view.targetFile = scratch.dir.getChildFile ("target.json");
        view.setSize (1024, 672);
    }

    // ASSERT_TRUE ends only this helper on failure, so the calling test goes on.
    static void writeModel (const juce::String& key, const juce::String& text)
    {
        ASSERT_TRUE (SafeFileWriter::writeText (PlatformPaths::modelsFolder().getChildFile (key + ".json"), text));
    }

    void writeLayout (const juce::StringArray& keys)
    {
        SafeFileWriter::writeText (view.layoutFile, SafeFileWriter::jsonText (StripLayoutFile::buildDocument (keys)));
    }

    void writeSnapshot (const juce::String& title, const juce::Array<juce::var>& data)
    {
        auto* root = new juce::DynamicObject();
        root->setProperty ("title", title);
        root->setProperty ("data", data);
        SafeFileWriter::writeText (view.targetFile, SafeFileWriter::jsonText (juce::var (root)));
    }

    // Builds the key list for a layout with n strips of one model.
    static juce::StringArray repeated (const juce::String& key, int n)
    {
        juce::StringArray keys;
        for (int i = 0; i < n; ++i)
            keys.add (key);
        return keys;
    }

    testsupport::ScratchFolder scratch;
    RecallViewComponent view;
};
} // namespace

TEST (RecallViewTargets, TableIndex)
{
    // All three values fit bank × 1200 + position × 10 + (strip mod 8) + 2. For example, strip 8
    // at position 2 gives 1200 + 20 + 0 + 2 = 1222, and position 120 overruns into 1200 + 2.
    EXPECT_EQ (RecallViewComponent::targetIndex (8, 2), 1222);    // strip 9, control id 3
    EXPECT_EQ (RecallViewComponent::targetIndex (0, 120), 1202);  // id 121 reads bank 1's block
    EXPECT_EQ (RecallViewComponent::targetIndex (7, 0), 9);
}

TEST_F (RecallViewFixture, BadOrMissingModelsGiveEmptyStrips)
{
    // Each key after the first fails differently: truncated JSON, a top-level array, a missing
    // file, a folder named with .json, a relative path out of the folder, and an empty key.
    writeModel ("RecallTestBroken", "{ \"model\": \"SL611G SSL4K\", \"strips\": [ ");
    writeModel ("RecallTestArray", "[1, 2, 3]");
    PlatformPaths::modelsFolder().getChildFile ("RecallTestFolder.json").createDirectory();
    writeLayout ({ "RecallTestGood", "RecallTestBroken", "RecallTestMissing", "RecallTestArray",
                   "RecallTestFolder", "../Default files/config", "" });

    view.loadRecallData();
    // Every layout entry keeps its slot, with a void model where loading failed, so strip indices
    // stay aligned with the layout.
    ASSERT_EQ (view.stripModels.size(), 7);
    EXPECT_EQ (view.lastStripIndex, 6);
    EXPECT_TRUE (view.stripModels[0].isObject());
    for (int i = 1; i < 7; ++i)
        EXPECT_TRUE (view.stripModels[i].isVoid()) << i;

    ASSERT_EQ (view.stripObjects.size(), 7);
    for (int s = 0; s < 7; ++s)
        EXPECT_EQ (view.stripObjects[s]->size(), RecallViewComponent::objectsPerStrip);
    EXPECT_EQ (view.objectAt (0, 2)->kind(), recallObject::Kind::knob);
    EXPECT_EQ (view.objectAt (0, 109)->kind(), recallObject::Kind::fader);
    // A strip without a model is still filled with placeholders, one for every position.
    EXPECT_EQ (view.objectAt (1, 2)->kind(), recallObject::Kind::placeholder);
    // Strip 7 is past the seven strips and position 200 is past the positions, so both return
    // null.
    EXPECT_EQ (view.objectAt (7, 0), nullptr);
    EXPECT_EQ (view.objectAt (0, 200), nullptr);
}

TEST_F (RecallViewFixture, NoLayoutMeansNoStrips)
{
    // With no layout file there are no strips, lastStripIndex is -1, and selectStrip (0) leaves
    // currentStrip at 0.
    view.loadRecallData();
    EXPECT_EQ (view.stripObjects.size(), 0);
    EXPECT_EQ (view.lastStripIndex, -1);
    view.selectStrip (0);
    EXPECT_EQ (view.currentStrip, 0);
    EXPECT_EQ (view.statusLabel.getText(), "No snapshot loaded");   // no target.json either
}

TEST_F (RecallViewFixture, HugeStripCountIsBounded)
{
    // The strip count in the layout is capped at maxStrips before any strips are built.
    SafeFileWriter::writeText (view.layoutFile, "{ \"nbstrips\": 100000000, \"strips\": [] }");
    view.loadRecallData();
    EXPECT_EQ (view.stripObjects.size(), StripLayoutFile::maxStrips);
}

TEST_F (RecallViewFixture, TargetsComeFromTheTableWithTolerance)
{
    writeLayout (repeated ("RecallTestGood", 16));
    juce::Array<juce::var> data;
    data.insertMultiple (0, 0.0, 2400);
    data.set (1222, 0.75);   // strip 9 (index 8), control id 3
    data.set (22, 0.25);     // strip 1, control id 3
    writeSnapshot ("My Mix", data);
    // 2 percent becomes a tolerance of 0.02. With a target of 0.75, a current of 0.74 is 0.01 off
    // with no mark, and 0.70 is 0.05 off with a mark.
    view.tolerancePercent = 2.0;

    view.loadRecallData();
    EXPECT_FALSE (view.noSnapshot);
    EXPECT_EQ (view.statusLabel.getText(), "Current: My Mix");
    EXPECT_FLOAT_EQ (view.objectAt (8, 2)->target, 0.75f);
    EXPECT_FLOAT_EQ (view.objectAt (0, 2)->target, 0.25f);
    EXPECT_FLOAT_EQ (view.objectAt (0, 2)->tolerance, 0.02f);

    auto* knob = view.objectAt (8, 2);
    knob->setCurrent (0.74f);
    EXPECT_FALSE (knob->showsMark());
    knob->setCurrent (0.70f);
    EXPECT_TRUE (knob->showsMark());
}

TEST_F (RecallViewFixture, DefaultSnapshotMarksNothing)
{
    writeLayout (repeated ("RecallTestGood", 3));
    // This exact title makes the data count as no snapshot, so no object is marked even though
    // data is present.
    writeSnapshot ("Default Snapshot", { 0.9, 0.9, 0.9 });
    view.loadRecallData();
    EXPECT_TRUE (view.noSnapshot);
    EXPECT_EQ (view.statusLabel.getText(), "No snapshot loaded");
    auto* knob = view.objectAt (0, 2);
    knob->setCurrent (1.0f);
    EXPECT_FALSE (knob->showsMark());

    writeSnapshot ("default snapshot", { 0.5 });   // only the exact title counts as no snapshot
    view.loadRecallData();
    EXPECT_FALSE (view.noSnapshot);
}

TEST_F (RecallViewFixture, SelectStripRangeAndArrows)
{
    // With 12 strips, bank 1 holds strips 8 to 11. Selecting a strip hides the objects of every
    // other strip.
    writeLayout (repeated ("RecallTestGood", 12));
    view.loadRecallData();

    view.selectStrip (9);
    EXPECT_EQ (view.currentStrip, 9);
    EXPECT_EQ (view.currentBank, 1);
    EXPECT_TRUE (view.objectAt (9, 2)->isVisible());
    EXPECT_FALSE (view.objectAt (0, 2)->isVisible());

    for (int ignored : { -1, 12, 1000 })
    {
        // Indices outside 0 to 11 are ignored and the previous strip stays selected.
        view.selectStrip (ignored);
        EXPECT_EQ (view.currentStrip, 9) << ignored;
    }

    // Button 3 is disabled and faded to 0.2 at the last strip, and button 0 likewise at the first.
    view.selectStrip (11);
    EXPECT_FALSE (view.buttons[3]->isEnabled());
    EXPECT_FLOAT_EQ (view.buttons[3]->getAlpha(), 0.2f);
    EXPECT_TRUE (view.buttons[0]->isEnabled());

    view.selectStrip (0);
    EXPECT_FALSE (view.buttons[0]->isEnabled());
    EXPECT_TRUE (view.buttons[3]->isEnabled());
}

TEST_F (RecallViewFixture, ShowBankClampsAndShowsTheSection)
{
    writeLayout (repeated ("RecallTestGood", 12));
    view.loadRecallData();
    view.setBankMode (true);
    // Section 1 is the second section, whose controls include id 47 at position 46.
    view.currentSection = 1;

    // A bank past the end is clamped to the last bank, 1, and a negative bank is clamped to 0.
    view.showBank (7);
    EXPECT_EQ (view.currentBank, 1);
    EXPECT_FALSE (view.buttons[3]->isEnabled());
    EXPECT_TRUE (view.buttons[0]->isEnabled());
    EXPECT_TRUE (view.objectAt (8, 46)->isVisible());     // section 2 of strip 9
    EXPECT_FALSE (view.objectAt (8, 2)->isVisible());     // section 1
    EXPECT_FALSE (view.objectAt (0, 46)->isVisible());    // other bank
    // The section buttons start at index 4, so section 1 toggles buttons[5].
    EXPECT_TRUE (view.buttons[5]->getToggleState());

    view.showBank (-3);
    EXPECT_EQ (view.currentBank, 0);
    EXPECT_FALSE (view.buttons[0]->isEnabled());
}

TEST_F (RecallViewFixture, ShowBankWithFewStripsStaysOnBankZero)
{
    writeLayout (repeated ("RecallTestGood", 5));
    view.loadRecallData();
    // Five strips fill only bank 0, so a request for bank 1 is clamped back.
    view.showBank (1);
    EXPECT_EQ (view.currentBank, 0);
}

TEST_F (RecallViewFixture, BankModeCaptionAndSectionButtons)
{
    writeLayout (repeated ("RecallTestGood", 8));
    view.loadRecallData();
    // Bank mode swaps the caption of button 1 and shows the section buttons, starting with
    // buttons[4].
    view.setBankMode (true);
    EXPECT_TRUE (view.bankMode);
    EXPECT_EQ (view.buttons[1]->getButtonText(), "To Strip Mode");
    EXPECT_TRUE (view.buttons[4]->isVisible());

    view.setBankMode (true);   // the second call only rewrites the caption
    EXPECT_TRUE (view.bankMode);

    view.setBankMode (false);
    EXPECT_EQ (view.buttons[1]->getButtonText(), "To Bank Mode");
    EXPECT_FALSE (view.buttons[4]->isVisible());
}

TEST_F (RecallViewFixture, ControlsDisabledWhileReceiving)
{
    // While disabled, every button fades to 0.2 and the status label to about 0.5; enabling brings
    // the label back to full opacity.
    view.setControlsEnabled (false);
    for (auto* button : view.buttons)
    {
        EXPECT_FALSE (button->isEnabled());
        EXPECT_FLOAT_EQ (button->getAlpha(), 0.2f);
    }
    EXPECT_NEAR (view.statusLabel.getAlpha(), 0.5f, 0.01f);

    view.setControlsEnabled (true);
    EXPECT_TRUE (view.buttons[8]->isEnabled());
    EXPECT_FLOAT_EQ (view.statusLabel.getAlpha(), 1.0f);
}

TEST_F (RecallViewFixture, ButtonsSendTheirIndex)
{
    struct Counter : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
        int count = 0;
    } counter;
    view.addChangeListener (&counter);
    // A click stores the button's index in requestCode and broadcasts a change. The change message
    // is asynchronous, so the dispatch loop has to run before the counter is read.
    view.buttons[2]->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (view.requestCode, 2);
    EXPECT_EQ (counter.count, 1);
    view.removeChangeListener (&counter);
}

TEST_F (RecallViewFixture, PaintsInBothModes)
{
    writeLayout (repeated ("RecallTestGood", 10));
    view.loadRecallData();
    // Pixel (1, 600) must be black in strip mode and in bank mode.
    for (bool bank : { false, true })
    {
        view.setBankMode (bank);
        juce::Image image (juce::Image::ARGB, 1024, 672, true);
        juce::Graphics g (image);
        view.paintEntireComponent (g, true);
        EXPECT_EQ (image.getPixelAt (1, 600).getARGB(), 0xff000000u);
    }
}

TEST_F (RecallViewFixture, EmptyOrMissingDataIsNoSnapshot)
{
    writeLayout (repeated ("RecallTestGood", 2));
    // Empty, missing or non-array data counts as no snapshot whatever the title. A missing title
    // still loads the data but leaves the label as "Current: " with nothing after it.
    const struct { const char* json; bool none; const char* label; } cases[] = {
        { R"({ "title": "Initial target", "data": [] })", true, "No snapshot loaded" },
        { R"({ "title": "Saved early" })", true, "No snapshot loaded" },
        { R"({ "title": "Saved early", "data": "none" })", true, "No snapshot loaded" },
        { R"({ "title": "Short", "data": [0, 0, 0] })", false, "Current: Short" },
        { R"({ "data": [0, 0, 0] })", false, "Current: " },
    };
    for (const auto& c : cases)
    {
        SafeFileWriter::writeText (view.targetFile, c.json);
        view.loadRecallData();
        EXPECT_EQ (view.noSnapshot, c.none) << c.json;
        EXPECT_EQ (view.statusLabel.getText(), c.label) << c.json;
        auto* led = view.objectAt (0, 0);
        // noTarget follows the snapshot state, and the LED with current 1.0 shows a mark only when
        // a snapshot exists.
        EXPECT_EQ (led->noTarget, c.none);
        led->setCurrent (1.0f);
        EXPECT_EQ (led->showsMark(), ! c.none) << c.json;
    }
}

TEST_F (RecallViewFixture, DataShorterThanAnIndexGivesZero)
{
    writeLayout (repeated ("RecallTestGood", 2));
    juce::Array<juce::var> data;
    // With 24 values, indices 0 to 23 hold 0.5. Position 0 of strip 0 reads index 2, position 2 of
    // strip 1 reads 20 + 1 + 2 = 23, and position 46 reads 462, which is missing and gives 0.
    data.insertMultiple (0, 0.5, 24);   // rows 0..2 of bank 0, cut short in row 2
    writeSnapshot ("Short", data);
    view.loadRecallData();
    EXPECT_FLOAT_EQ (view.objectAt (0, 0)->target, 0.5f);   // index 2
    EXPECT_FLOAT_EQ (view.objectAt (1, 2)->target, 0.5f);   // index 23
    EXPECT_FLOAT_EQ (view.objectAt (0, 46)->target, 0.0f);  // index 462, beyond the data
    // A target lost to short data is 0 but still counts as a target.
    EXPECT_FALSE (view.objectAt (0, 46)->noTarget);
}

TEST_F (RecallViewFixture, IdsAboveTheTableHaveNoTarget)
{
    // Ids 121 and 183 are placed but have no table row. Ids 0, -4 and 201 fall outside the
    // positions.
    writeModel ("RecallTestNine", R"({ "model": "SL911J SSL9K CLASSIC", "strips": [
        { "width": 345, "height": 1356, "controls": [ { "id": 120, "type": "knob_red", "x": 100, "y": 100 },
                                                      { "id": 121, "type": "knob_red", "x": 100, "y": 300 },
                                                      { "id": 183, "type": "fader", "x": 95, "y": 800 },
                                                      { "id": 0, "type": "fader", "x": 95, "y": 800 },
                                                      { "id": -4, "type": "led", "x": 95, "y": 800 },
                                                      { "id": 201, "type": "led", "x": 95, "y": 800 } ] } ] })");
    writeLayout ({ "RecallTestNine" });
    juce::Array<juce::var> data;
    data.insertMultiple (0, 0.9, 2400);   // a second bank's block that id 121 must not read
    writeSnapshot ("Nine", data);
    view.loadRecallData();

    EXPECT_FALSE (view.objectAt (0, 119)->noTarget);
    // Id 120 at position 119 reads row 1192, which is inside bank 0 and holds 0.9.
    EXPECT_FLOAT_EQ (view.objectAt (0, 119)->target, 0.9f);
    for (int position : { 120, 182 })
    {
        auto* object = view.objectAt (0, position);
        EXPECT_NE (object->kind(), recallObject::Kind::placeholder);
        EXPECT_TRUE (object->noTarget) << position;
        EXPECT_FLOAT_EQ (object->target, 0.0f);
        object->setCurrent (0.1f);
        EXPECT_FALSE (object->showsMark()) << position;
    }
    // Ids 0, -4 and 201 get no object: the positions keep their placeholders.
    int placed = 0;
    for (auto* object : *view.stripObjects[0])
        placed += object->kind() != recallObject::Kind::placeholder ? 1 : 0;
    // Only ids 120, 121 and 183 are placed.
    EXPECT_EQ (placed, 3);
}

TEST_F (RecallViewFixture, LinkedModelOutsideTheFolderIsRefused)
{
    auto outside = scratch.dir.getChildFile ("Elsewhere.json");
    SafeFileWriter::writeText (outside, smallModel);
    auto link = PlatformPaths::modelsFolder().getChildFile ("RecallTestLink.json");
    link.deleteFile();
    // The link lies inside the models folder but points to a file outside it.
    ASSERT_TRUE (outside.createSymbolicLink (link, true));

    for (const auto* key : { "RecallTestLink", "..", "a/b", "a\\b", "" })
        EXPECT_EQ (ConsoleModels::modelFile (key), juce::File()) << key;
    EXPECT_EQ (ConsoleModels::modelFile ("RecallTestGood"),
               PlatformPaths::modelsFolder().getChildFile ("RecallTestGood.json"));

    writeLayout ({ "RecallTestLink", "RecallTestGood" });
    view.loadRecallData();
    EXPECT_TRUE (view.stripModels[0].isVoid());
    EXPECT_TRUE (view.stripModels[1].isObject());
    // The link is removed because the models folder is shared between tests.
    link.deleteFile();
}

TEST_F (RecallViewFixture, ReloadReplacesEveryObject)
{
    writeLayout (repeated ("RecallTestGood", 2));
    view.loadRecallData();
    // Loading again must replace the old object components rather than add to them.
    const int children = view.getNumChildComponents();
    view.loadRecallData();
    EXPECT_EQ (view.getNumChildComponents(), children);
}

namespace
{
/** One control of each kind, all at the centre of section 1 of a 320 x 1280 section. */
const char* const kindsModel = R"({ "model": "SL611G SSL4K", "strips": [
    { "width": 320, "height": 1280, "controls": [
        { "id": 1, "type": "led", "x": 160, "y": 640 },
        { "id": 2, "type": "PotSwitch", "x": 160, "y": 640 },
        { "id": 3, "type": "knob_gray", "x": 160, "y": 640 },
        { "id": 4, "type": "switch_g", "x": 160, "y": 640 },
        { "id": 5, "type": "switch_h", "x": 160, "y": 640 },
        { "id": 6, "type": "switch_v", "x": 160, "y": 640 },
        { "id": 7, "type": "switch_r", "x": 160, "y": 640 },
        { "id": 8, "type": "switch_s", "x": 160, "y": 640 },
        { "id": 9, "type": "switch_k", "x": 160, "y": 640 },
        { "id": 10, "type": "switch_x", "x": 160, "y": 640 },
        { "id": 11, "type": "fader", "x": 160, "y": 640 },
        { "id": 12, "type": "none", "x": 160, "y": 640 } ] } ] })";
} // namespace

TEST_F (RecallViewFixture, BoundsPerKindInBothModes)
{
    writeModel ("RecallTestKinds", kindsModel);
    writeLayout (repeated ("RecallTestKinds", 10));
    // A larger size is set before loading so that the bounds in the cases are computed for 1400 x
    // 900.
    view.setSize (1400, 900);
    view.loadRecallData();

    // Strip mode: cell 200 x 700 at x 200; the control maps to (300, 350).
    const struct { int position; juce::Rectangle<int> strip, bank; } cases[] = {
        { 0,  { 286, 324, 28, 42 },   { 250, 319, 24, 37 } },
        { 1,  { 260, 310, 80, 80 },   { 228, 306, 70, 70 } },
        { 2,  { 253, 303, 93, 93 },   { 222, 300, 82, 82 } },
        { 3,  { 285, 322, 30, 56 },   { 249, 316, 26, 49 } },
        { 4,  { 263, 329, 74, 42 },   { 230, 320, 66, 42 } },   // "h" height from the page width
        { 5,  { 278, 313, 43, 110 },  { 243, 304, 39, 110 } },  // "v": 1.5 B high
        { 6,  { 239, 317, 122, 66 },  { 208, 308, 108, 66 } },
        { 7,  { 267, 317, 66, 66 },   { 233, 312, 59, 59 } },
        { 8,  { 278, 328, 43, 43 },   { 243, 321, 39, 39 } },
        { 9,  { 281, 331, 38, 38 },   { 245, 324, 34, 34 } },
        { 10, { 276, 140, 70, 420 },  { 242, 154, 61, 373 } },  // fader, truncated
    };
    for (const auto& c : cases)
        EXPECT_EQ (view.objectAt (0, c.position)->getBounds(), c.strip) << "strip mode, position " << c.position;
    // The "none" type is a placeholder and gets empty bounds.
    EXPECT_TRUE (view.objectAt (0, 11)->getBounds().isEmpty());

    view.selectStrip (9);
    view.setBankMode (true);
    // Bank mode: strip 9 sits in column 1 of bank 1, cell 175 x 622 at (175, 30); the point is (262.5, 341).
    for (const auto& c : cases)
        EXPECT_EQ (view.objectAt (9, c.position)->getBounds(), c.bank) << "bank mode, position " << c.position;
}

TEST_F (RecallViewFixture, BankModeRoundTripKeepsTheStrip)
{
    writeLayout (repeated ("RecallTestGood", 12));
    view.loadRecallData();
    // Strip 11 lies in bank 1, which becomes the shown bank when bank mode is switched on.
    view.selectStrip (11);
    view.setBankMode (true);
    EXPECT_EQ (view.currentBank, 1);
    EXPECT_FALSE (view.buttons[3]->isEnabled());   // bank 1 is the last one
    // Entering bank mode toggles on section 0's button, buttons[4], and the mode button,
    // buttons[1].
    EXPECT_TRUE (view.buttons[4]->getToggleState());
    EXPECT_TRUE (view.buttons[1]->getToggleState());

    // Section 3 maps to buttons[7], and the toggle moves off buttons[4].
    view.selectSection (3);
    EXPECT_TRUE (view.buttons[7]->getToggleState());
    EXPECT_FALSE (view.buttons[4]->getToggleState());

    // Leaving bank mode keeps the strip selected before it and shows that strip's objects.
    view.setBankMode (false);
    EXPECT_EQ (view.currentStrip, 11);
    EXPECT_TRUE (view.objectAt (11, 0)->isVisible());
    EXPECT_FALSE (view.buttons[1]->getToggleState());
}

TEST (ConsoleModelTextures, ModelTextsSelectSets)
{
    EXPECT_EQ (ConsoleModels::pictureSetFor ("SL611G SSL8K ORANGE"), 3);
    EXPECT_EQ (ConsoleModels::pictureSetFor ("SL611SSSL8K"), 7);
    EXPECT_EQ (ConsoleModels::pictureSetFor ("SL611G SSL6K"), 6);
    // Lower-case model text is not matched.
    EXPECT_EQ (ConsoleModels::pictureSetFor ("sl611g ssl6k"), -1);
    // The same 23 names appear both in the model list and in the view's texture map.
    EXPECT_EQ (ConsoleModels::modelNamesWithPictures().size(), 23);

    RecallViewComponent view;
    EXPECT_EQ (view.stripTextures.size(), 23u);
}

TEST (RecallViewLayout, ButtonsLabelAndProgressBar)
{
    RecallViewComponent view;
    // No layout is loaded, so only the fixed controls are laid out. Worked progress bar numbers: v
    // = 1.95, x = 500 − 136.7 + 1.95 ≈ 365, and width = 273.4 − 3.9 ≈ 269.
    view.setSize (1000, 900);
    // Width 1000, height 900: truncated products of the page's fractions.
    const struct { juce::Component* component; juce::Rectangle<int> bounds; } cases[] = {
        { &view.statusLabel,  { 370, 720, 260, 63 } },
        { view.buttons[0],    { 30, 720, 90, 63 } },
        { view.buttons[1],    { 150, 720, 180, 63 } },
        { view.buttons[2],    { 670, 720, 180, 63 } },
        { view.buttons[3],    { 880, 720, 90, 63 } },
        { view.buttons[8],    { 10, 659, 180, 36 } },    // Monitor
        { view.buttons[7],    { 210, 659, 180, 36 } },   // Cues
        { view.buttons[6],    { 410, 659, 180, 36 } },   // EQ
        { view.buttons[5],    { 610, 659, 180, 36 } },   // Dynamics
        { view.buttons[4],    { 810, 659, 180, 36 } },   // Assign
        // v = 2 * 1000 / 1024 = 1.95
        { &view.progressBar,  { 365, 724, 269, 57 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.component->getBounds(), c.bounds) << c.component->getName();

    EXPECT_EQ (view.buttons[1]->getButtonText(), "To Bank Mode");
    EXPECT_FALSE (view.buttons[0]->isEnabled());
    EXPECT_FLOAT_EQ (view.buttons[0]->getAlpha(), 0.2f);
    EXPECT_FALSE (view.progressBar.isVisible());
    // thumbMode stays at -1 until it is set.
    EXPECT_EQ (view.thumbMode, -1);
    for (int i = 0; i < RecallViewComponent::buttonCount; ++i)
    {
        EXPECT_EQ (view.buttons[i]->getName(), juce::String (i));
        // Each button is named after its index, and only the first four are shown in strip mode.
        EXPECT_EQ (view.buttons[i]->isVisible(), i < 4) << i;
    }
}

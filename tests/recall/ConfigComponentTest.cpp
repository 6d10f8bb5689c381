/*
 * Tests the recall configuration page in two parts: the tolerance field with its arrow steps and
 * save button, and the strip-layout editor that reads runs of module keys from a JSON config file
 * into rows of strip ranges and module boxes. The tolerance tests drive ConfigComponent directly
 * and read back the stored value, the editor text and the button state. The layout tests share a
 * fixture that points a StripConfigComponent at config.json in a scratch folder and writes key
 * lists there. They then call setConsoleType, which loads the file and, as the saved-file checks
 * show, writes it back in normalised form. A last test puts the whole page in a parent to check
 * the layout editor's size, the save-layout request and painting.
 */
#include <gtest/gtest.h>
#include "recall/ConfigComponent.h"
#include "recall/ConsoleModels.h"
#include "common/BoundedJsonReader.h"
#include "common/SafeFileWriter.h"
#include "support/TestEnvironment.h"

TEST (RecallTolerance, KeptInRangeElseTwo)
{
    ConfigComponent page;
    // Zero, negative values and values above 10 all fall back to 2.0, while values from 0.1 to
    // 10.0 are kept and shown with one decimal place, so 2.5 reads "2.5" and 10.0 reads "10.0".
    const struct { double in; double stored; const char* shown; } cases[] = {
        { 0.0, 2.0, "2.0" }, { 10.1, 2.0, "2.0" }, { -1.0, 2.0, "2.0" }, { 1e9, 2.0, "2.0" },
        { 10.0, 10.0, "10.0" }, { 2.5, 2.5, "2.5" }, { 0.1, 0.1, "0.1" },
        { 10.05, 10.05, "10" },   // shown as 10.1, then capped by the field like typed text
    };
    for (const auto& c : cases)
    {
        page.setRecallTolerance (c.in);
        EXPECT_DOUBLE_EQ (page.tolerance, c.stored) << c.in;
        EXPECT_EQ (page.toleranceEditor.getText(), c.shown) << c.in;
    }
    // Right after a set, the field equals the stored value, so the save button starts disabled.
    page.setRecallTolerance (2.5);
    EXPECT_FALSE (page.saveToleranceButton.isEnabled());
}

// Arrow steps clamp at both ends: 9.9 stepped up gives "10.0" and stays there, and stepping down
// stops at "0.0".
TEST (RecallTolerance, ArrowsTypingAndSave)
{
    ConfigComponent page;
    page.setRecallTolerance (9.9);
    page.stepTolerance (true);
    EXPECT_EQ (page.toleranceEditor.getText(), "10.0");
    page.stepTolerance (true);
    EXPECT_EQ (page.toleranceEditor.getText(), "10.0");

    // Only the text is set here, with no call to toleranceTextChanged, so stepTolerance works from
    // the editor's text rather than from tolerance.
    page.toleranceEditor.setText ("0.1");
    page.stepTolerance (false);
    EXPECT_EQ (page.toleranceEditor.getText(), "0.0");
    page.stepTolerance (false);
    EXPECT_EQ (page.toleranceEditor.getText(), "0.0");

    // toleranceTextChanged caps typed text the way setRecallTolerance caps 10.05: "12" becomes
    // "10". Because 10 differs from the stored value, save is enabled, which also shows that the
    // arrow steps above did not store anything.
    page.toleranceEditor.setText ("12");
    page.toleranceTextChanged();
    EXPECT_EQ (page.toleranceEditor.getText(), "10");
    EXPECT_TRUE (page.saveToleranceButton.isEnabled());

    page.toleranceEditor.setText ("2.5");
    // The click parses the field, stores it in tolerance, sets requestCode to toleranceSaved and
    // disables the button again because the field now matches.
    page.saveToleranceClicked();
    EXPECT_EQ (page.requestCode, ConfigComponent::toleranceSaved);
    EXPECT_DOUBLE_EQ (page.tolerance, 2.5);
    EXPECT_FALSE (page.saveToleranceButton.isEnabled());
}

// "." cannot be parsed into a value, and "2.5" equals the stored tolerance, so save stays off for
// both. Any other kept value turns it on.
TEST (RecallTolerance, SaveOnlyForAValueTheSettingsKeep)
{
    ConfigComponent page;
    page.setRecallTolerance (2.5);
    // Empty and 0 read back as 2.0 from the settings file, so they cannot be saved.
    const struct { const char* typed; bool saveEnabled; } cases[] = {
        { "", false }, { "0", false }, { "0.0", false }, { ".", false }, { "2.5", false },
        { "0.1", true }, { "2.4", true }, { "10", true },
    };
    for (const auto& c : cases)
    {
        page.toleranceEditor.setText (c.typed);
        page.toleranceTextChanged();
        EXPECT_EQ (page.saveToleranceButton.isEnabled(), c.saveEnabled) << '"' << c.typed << '"';
        // The button's opacity follows its state, at full when enabled and at half when disabled.
        EXPECT_NEAR (page.saveToleranceButton.getAlpha(), c.saveEnabled ? 1.0f : 0.5f, 0.01f) << c.typed;
    }
}

namespace
{
// Each test gets its own scratch folder, config file path and editor. maxStrips and the size are
// set before any test calls setConsoleType, so loading and layout see them.
class StripLayoutFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = scratch.dir.getChildFile ("config.json");
        editor.setConfigFile (file.getFullPathName());
        // maxStrips bounds the strips a layout may cover: 32 keys are written back as 24 strips,
        // and a missing layout becomes one row up to strip 24.
        editor.maxStrips = 24;
        editor.setSize (950, 400);
    }

    void writeKeys (const juce::StringArray& keys)
    {
        // Builds the document from the keys with StripLayoutFile::buildDocument and writes it
        // through SafeFileWriter, the way the editor's own saves write it.
        SafeFileWriter::writeText (file, SafeFileWriter::jsonText (StripLayoutFile::buildDocument (keys)));
    }

    // Expands (key, count) runs into one entry per strip, so {{"x", 2}, {"y", 1}} gives x, x, y.
    static juce::StringArray keys (std::initializer_list<std::pair<const char*, int>> runs)
    {
        juce::StringArray result;
        for (const auto& [key, count] : runs)
            for (int i = 0; i < count; ++i)
                result.add (key);
        return result;
    }

    testsupport::ScratchFolder scratch;
    juce::File file;
    StripConfigComponent editor;
};
} // namespace

// Two runs of 8 become rows 1–8 and 9–16. Row 1's box selects item 9, the 6K Pink entry of the
// list printed in KeysTheListDoesNotOfferAreKept.
TEST_F (StripLayoutFixture, RunsBecomeRowsAndSaveNormalises)
{
    writeKeys (keys ({ { "SL611GSSL4k_black", 8 }, { "SL611VSSL6k_pink", 8 } }));
    editor.setConsoleType (0);
    ASSERT_EQ (editor.rowCount(), 2);
    EXPECT_EQ (editor.lastStripOfRow (0), 8);
    EXPECT_EQ (editor.firstStripOfRow (1), 9);
    EXPECT_EQ (editor.moduleBoxes[1]->getSelectedId(), 9);
    // A freshly loaded layout counts as saved.
    EXPECT_TRUE (editor.matchesSaved());

    // The load wrote the file back: nbstrips is 16, ids are 1-based, so strip index 15 has id 16,
    // the description is "Config file" and line breaks are CRLF.
    const auto saved = BoundedJsonReader::readFile (file);
    EXPECT_EQ ((int) saved["nbstrips"], 16);
    EXPECT_EQ (saved["strips"][15]["layout"].toString(), "SL611VSSL6k_pink");
    EXPECT_EQ ((int) saved["strips"][15]["id"], 16);
    EXPECT_EQ (saved["description"].toString(), "Config file");
    EXPECT_TRUE (file.loadFileAsString().contains ("\r\n"));
}

TEST_F (StripLayoutFixture, ShortOrMissingLayoutsGiveTheDefaultRow)
{
    // Two strips, fewer than maxStrips, still give one row, which ends at strip 2. Its box selects
    // item 1 rather than the pink key in the file.
    writeKeys (keys ({ { "SL611VSSL6k_pink", 2 } }));
    editor.setConsoleType (0);
    ASSERT_EQ (editor.rowCount(), 1);
    EXPECT_EQ (editor.lastStripOfRow (0), 2);
    EXPECT_EQ (editor.moduleBoxes[0]->getSelectedId(), 1);

    SafeFileWriter::writeText (file, "not json");
    // loadStripLayout is called directly because a second setConsoleType (0) would not reload the
    // file, as SameConsoleTypeLoadsOnce shows.
    editor.loadStripLayout();
    ASSERT_EQ (editor.rowCount(), 1);
    EXPECT_EQ (editor.lastStripOfRow (0), 24);
}

TEST_F (StripLayoutFixture, StripsBeyondTheSystemAreNotWritten)
{
    writeKeys (keys ({ { "SL611GSSL4k_black", 16 }, { "SL611VSSL6k_pink", 16 } }));
    // 32 keys against maxStrips 24: the first 24 strips are written, 16 black then 8 pink, and the
    // last 8 pink keys are dropped.
    editor.setConsoleType (1);
    const auto saved = BoundedJsonReader::readFile (file);
    EXPECT_EQ ((int) saved["nbstrips"], 24);
    EXPECT_EQ (saved["strips"][23]["layout"].toString(), "SL611VSSL6k_pink");
    EXPECT_EQ (saved["strips"][0]["layout"].toString(), "SL611GSSL4k_black");
    EXPECT_EQ (editor.lastStripOfRow (editor.rowCount() - 1), 24);
}

TEST_F (StripLayoutFixture, KeysTheListDoesNotOfferAreKept)
{
    // Four runs of 4, 4, 4 and 2 strips become four rows, even though the last run is shorter.
    writeKeys (keys ({ { "SL911JSSL9k", 4 }, { "MyOwnModule", 4 }, { "SL611GSSL4k_black", 4 }, { "SL911JSSL9k_stereo", 2 } }));
    editor.setConsoleType (4);
    ASSERT_EQ (editor.rowCount(), 4);
    // The boxes show the keys themselves, with no item selected.
    EXPECT_EQ (editor.moduleBoxes[0]->getText(), "SL911JSSL9k");
    EXPECT_EQ (editor.moduleBoxes[0]->getSelectedId(), 0);
    EXPECT_EQ (editor.moduleBoxes[1]->getText(), "MyOwnModule");
    EXPECT_EQ (editor.moduleBoxes[2]->getText(), "Black");
    // The list offers the 4K, 6K and 8K modules under their headings, no 9K.
    juce::StringArray entries;
    // Flattens the box's menu into one string: section headers in brackets, and items as text
    // followed by item id.
    for (juce::PopupMenu::MenuItemIterator it (*editor.moduleBoxes[0]->getRootMenu()); it.next();)
        entries.add (it.getItem().isSectionHeader ? "[" + it.getItem().text + "]" : it.getItem().text + juce::String (it.getItem().itemID));
    EXPECT_EQ (entries.joinIntoString (" "), "[4K] Black1 Brown2 Orange3 Pink4 Stereo5 [6K] Black6 Brown7 Orange8 Pink9 Stereo10 "
                                             "[8K] Black11 Brown12 Orange13 Pink14 Stereo15");
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);   // the boxes' own change messages
    // Boxes that show a key not in the list still count as matching the saved file.
    EXPECT_TRUE (editor.matchesSaved());

    // Through the normalising save of the start-up and a second save, every strip keeps its key.
    editor.saveStripLayout();
    const auto saved = BoundedJsonReader::readFile (file);
    EXPECT_EQ ((int) saved["nbstrips"], 14);
    const char* const expected[] = { "SL911JSSL9k", "MyOwnModule", "SL611GSSL4k_black", "SL911JSSL9k_stereo" };
    // Runs of four strips, with strip indices 12 and 13 capped to the fourth run by jmin: 13 / 4 =
    // 3.
    for (int strip = 0; strip < 14; ++strip)
        EXPECT_EQ (saved["strips"][strip]["layout"].toString(), expected[juce::jmin (3, strip / 4)]) << strip;

    // Picking a module replaces the kept key.
    editor.moduleBoxes[1]->setSelectedId (9, juce::sendNotificationSync);
    EXPECT_FALSE (editor.matchesSaved());
    editor.saveStripLayout();
    EXPECT_EQ (BoundedJsonReader::readFile (file)["strips"][4]["layout"].toString(), "SL611VSSL6k_pink");
    EXPECT_EQ (BoundedJsonReader::readFile (file)["strips"][0]["layout"].toString(), "SL911JSSL9k");
}

TEST_F (StripLayoutFixture, SameTextInAnotherSectionIsAModification)
{
    writeKeys (keys ({ { "SL611GSSL4k_black", 8 } }));
    editor.setConsoleType (0);
    // Flushes the boxes' own asynchronous change messages before the callback is attached, so only
    // the selection below is reported.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    juce::Array<bool> reported;
    editor.onLayoutChanged = [&] (bool modified) { reported.add (modified); };

    // Items 1 and 6 are both labelled "Black" but sit in different sections, so the selection is
    // compared by item rather than by text and is reported once as modified.
    editor.moduleBoxes[0]->setSelectedId (6, juce::sendNotificationSync);   // 6K "Black"
    EXPECT_EQ (editor.moduleBoxes[0]->getText(), "Black");
    EXPECT_EQ (reported, juce::Array<bool> ({ true }));
    editor.saveStripLayout();
    EXPECT_EQ (BoundedJsonReader::readFile (file)["strips"][7]["layout"].toString(), "SL611VSSL6k_black");

    // Re-selecting the item that was just saved makes the layout match the file again.
    editor.moduleBoxes[0]->setSelectedId (6, juce::sendNotificationSync);
    EXPECT_TRUE (editor.matchesSaved());
}

TEST_F (StripLayoutFixture, SameConsoleTypeLoadsOnce)
{
    // With no file present, this first call writes the default single row to 24 strips.
    editor.setConsoleType (0);
    writeKeys (keys ({ { "SL611VSSL6k_pink", 4 } }));
    editor.setConsoleType (0);
    EXPECT_EQ (editor.rowCount(), 1);
    EXPECT_EQ (editor.lastStripOfRow (0), 24);   // the file written by the first call, not the new one
}

// Focus loss on the last strip editor clamps its value to 1..maxStrips: 0 becomes 1 and 99 becomes
// 24.
TEST_F (StripLayoutFixture, LastStripNormalisedOnFocusLoss)
{
    editor.setConsoleType (0);
    auto* last = editor.editors.getLast();
    last->setText ("0");
    editor.textEditorFocusLost (*last);
    EXPECT_EQ (last->getText(), "1");
    last->setText ("99");
    editor.textEditorFocusLost (*last);
    EXPECT_EQ (last->getText(), "24");
}

TEST_F (StripLayoutFixture, AddAndRemoveRows)
{
    editor.setConsoleType (0);
    int rowsChanged = 0;
    editor.onRowsChanged = [&] { ++rowsChanged; };
    // With a single row, rowButtons[0] is disabled.
    EXPECT_FALSE (editor.rowButtons[0]->isEnabled());

    // The added row starts at 25, after the last row's end at maxStrips, and makes the layout
    // differ from the file. Removing it restores both. onRowsChanged fires once per add and once
    // per remove.
    editor.addRowClicked();
    EXPECT_EQ (editor.rowCount(), 2);
    EXPECT_EQ (editor.firstStripOfRow (1), 25);
    EXPECT_FALSE (editor.editors[1]->isEnabled());
    EXPECT_FALSE (editor.matchesSaved());

    editor.removeRowClicked();
    EXPECT_EQ (editor.rowCount(), 1);
    EXPECT_TRUE (editor.editors[1]->isEnabled());
    EXPECT_TRUE (editor.matchesSaved());
    EXPECT_FALSE (editor.rowButtons[0]->isEnabled());
    EXPECT_EQ (rowsChanged, 2);
}

TEST (RecallLayoutPage, SaveLayoutRequestAndControllerStyle)
{
    testsupport::ScratchFolder scratch;
    juce::Component parent;
    // The page fills a 1024 × 672 parent, so the layout editor gets a width of 950 and, with one
    // row, a height of 45.
    parent.setSize (1024, 672);
    ConfigComponent page;
    parent.addAndMakeVisible (page);
    page.setBounds (parent.getLocalBounds());
    page.stripEditor.setConfigFile (scratch.dir.getChildFile ("config.json").getFullPathName());
    page.stripEditor.maxStrips = 16;
    page.setConsoleType (0);
    EXPECT_EQ (page.stripEditor.getWidth(), 950);
    EXPECT_EQ (page.stripEditor.getHeight(), 45);

    // Saving the layout sets requestCode to layoutSaved and disables the button, since the layout
    // now matches the file.
    page.saveLayoutClicked();
    EXPECT_EQ (page.requestCode, ConfigComponent::layoutSaved);
    EXPECT_FALSE (page.saveLayoutButton.isEnabled());

    // The button finds colours set on saveLayoutStyle, so restyling that object restyles the
    // button.
    page.saveLayoutStyle.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff101010));
    EXPECT_EQ (page.saveLayoutButton.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff101010));

    juce::Image image (juce::Image::ARGB, 1024, 672, true);
    juce::Graphics g (image);
    // Only checks that painting the whole page into an image completes.
    page.paintEntireComponent (g, true);
}

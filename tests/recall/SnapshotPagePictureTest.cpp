/*
 * Paints the snapshot page and the recall layout page into images in chosen states and checks
 * sampled pixels for the expected colours, positions and visibility. The SnapshotPagePictures
 * fixture builds a FileViewComponent whose recall target, mix target and save form all point into
 * a scratch folder, and it replaces the dialogs with silent ones that record titles. Each test
 * writes snapshot files or sets the console type, mode and folder, then lets pending messages run
 * before rendering. LayoutPageRig does the same for ConfigComponent: it writes a strip layout file
 * from a list of module keys and sets a tolerance. Both sets of images are also saved as PNGs to
 * look at.
 */
#include <gtest/gtest.h>
#include "recall/FileViewComponent.h"
#include "recall/ConfigComponent.h"
#include "recall/ConsoleModels.h"
#include "recall/RecallArtwork.h"
#include "common/SafeFileWriter.h"
#include "support/PngSnapshot.h"
#include "support/TestEnvironment.h"

// The snapshot page and the recall layout page painted in the states the
// reviewer looks at, sampled where the pages give colours and geometry.
namespace
{
constexpr int pageW = 1024, pageH = 672;
// rowBox, panel and orange are sampled against the page's fill colours. loadedOutline is the
// colour of the loaded row's outline and of the layout page's scroll-bar thumb.
const juce::Colour rowBox (0xff444444), loadedOutline (0xffffa500), panel (0xff222222), orange (0xffff8010);

// Compares red, green and blue within the tolerance on each channel and ignores alpha, because
// anti-aliasing and blending shift edge pixels by a few steps.
bool near (juce::Colour a, juce::Colour b, int tolerance = 6)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

// Counts matching pixels in the area clipped to the image, so an area that runs past the edge is
// simply shortened. Text checks use counts rather than single pixels because glyph positions vary.
int countNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 24)
{
    int count = 0;
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += near (image.getPixelAt (x, y), colour, tolerance) ? 1 : 0;
    return count;
}

// Every "ask" answers no, and every "tell" records its title in `told`. The lambda holds `told` by
// reference, so the list must outlive the dialogs. The fixture declares `told` before `page`, so
// it is destroyed after the page.
SnapshotDialogs silentDialogs (juce::StringArray& told)
{
    SnapshotDialogs d;
    d.ask = [] (const juce::String&, const juce::String&, const juce::String&, const juce::String&) { return false; };
    d.tell = [&told] (const juce::String& title, const juce::String&) { told.add (title); };
    return d;
}

class SnapshotPagePictures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder is nested three levels deep so that the folder label's path text can be
        // checked.
        recallDir = scratch.dir.getChildFile ("Sessions/Client/recall");
        recallDir.createDirectory();
        target = scratch.dir.getChildFile ("target.json");
        page.recallCurrentFile = target;
        page.recallList.currentFile = target;
        page.mixList.currentFile = scratch.dir.getChildFile ("mixTarget.json");
        page.saveForm.mixCurrentFile = page.mixList.currentFile;
        page.saveForm.formSourceFile = page.mixList.currentFile;
        page.saveForm.dialogs = silentDialogs (told);
        page.setSize (pageW, pageH);
    }

    void writeSnapshot (const juce::String& name, const juce::String& title, const juce::String& artist, int minutesAgo)
    {
        auto* root = new juce::DynamicObject();
        root->setProperty ("filename", name + ".json");
        root->setProperty ("title", title);
        root->setProperty ("artist", artist);
        root->setProperty ("date", "7 Mar 2026");
        root->setProperty ("comments", "Vocal ride on 12, bus compression in");
        const auto file = recallDir.getChildFile (name + ".json");
        SafeFileWriter::writeText (file, SafeFileWriter::jsonText (juce::var (root)));
        // Only the modification time orders the list, so a larger minutesAgo puts the file further
        // down.
        file.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::minutes (minutesAgo));
    }

    juce::Image render (const juce::String& name)
    {
        // Delivers pending asynchronous messages, such as the selector's change message, so the
        // page is in its final state before it is painted.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);   // the selector's own change message
        return testsupport::renderToPng (page, pageW, pageH, "snapshot-page", name);
    }

    testsupport::ScratchFolder scratch;
    juce::File recallDir, target;
    juce::StringArray told;
    FileViewComponent page;
};
/** The recall layout page on a console of type 0, its strip layout file
    written from `keys` and its tolerance shown. */
struct LayoutPageRig
{
    // The page sits inside a parent the size of the page so that it lays out as it would on
    // screen. The short dispatch loop lets queued updates settle before any checks run.
    LayoutPageRig (const juce::StringArray& keys, double tolerance)
    {
        const auto file = scratch.dir.getChildFile ("config.json");
        SafeFileWriter::writeText (file, SafeFileWriter::jsonText (StripLayoutFile::buildDocument (keys)));

        parent.setSize (pageW, pageH);
        parent.addAndMakeVisible (page);
        page.setBounds (parent.getLocalBounds());
        page.stripEditor.setConfigFile (file.getFullPathName());
        page.stripEditor.maxStrips = 24;
        page.setConsoleType (0);
        page.setRecallTolerance (tolerance);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }

    testsupport::ScratchFolder scratch;
    juce::Component parent;
    ConfigComponent page;
};
} // namespace

TEST_F (SnapshotPagePictures, RecallListWithRowsAndLoaded)
{
    writeSnapshot ("Verse", "Verse mix", "The Quiet Hours", 30);
    writeSnapshot ("Chorus", "Chorus mix", "The Quiet Hours", 20);
    writeSnapshot ("Bridge", "Bridge mix", "The Quiet Hours", 10);
    // Making the target a copy of Chorus is what should mark Chorus as the loaded row.
    recallDir.getChildFile ("Chorus.json").copyFileTo (target);
    page.setConsoleType (0);
    page.setRecallSnapFolder (recallDir.getFullPathName());
    page.setMode (true, false);
    const auto image = render ("recall-list-loaded");

    ASSERT_EQ (page.recallList.files.size(), 3);
    // Bridge (10 minutes ago), Chorus (20) and Verse (30) list in that order, so Chorus is row 1.
    EXPECT_EQ (page.recallList.loadedRow, 1);   // newest first: Bridge, Chorus, Verse
    EXPECT_EQ (page.folderLabels[1]->getText(), "(Sessions/Client/recall)");

    // The list sits in the viewport at (50, 115); 912 pixels wide, so one unit is one pixel.
    const auto origin = page.recallViewport.getPosition();
    ASSERT_EQ (page.recallList.getWidth(), 912);
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE (near (image.getPixelAt (origin.x + 912 - 100, origin.y + 100 * row + 50), rowBox)) << row;
    // The gap between two row boxes shows the page's panel.
    EXPECT_TRUE (near (image.getPixelAt (origin.x + 912 - 100, origin.y + 100 + 1), panel));
    // The "Loaded" outline around row 1 only, 2 pixels wide at x 1..3.
    EXPECT_TRUE (near (image.getPixelAt (origin.x + 2, origin.y + 150), loadedOutline, 20));
    // The outline must not appear at the same x on row 0. The wide tolerance of 60 makes this
    // check strict.
    EXPECT_FALSE (near (image.getPixelAt (origin.x + 2, origin.y + 50), loadedOutline, 60));
    // x + 456 is half of the list's 912-pixel width, on row 1's top edge 4 pixels below the row
    // boundary.
    EXPECT_TRUE (near (image.getPixelAt (origin.x + 456, origin.y + 100 + 4), loadedOutline, 40));
    // Titles in orange at x 50, headings in white at x 10.
    EXPECT_GT (countNear (image, { origin.x + 50, origin.y + 10, 200, 20 }, orange), 20);
    EXPECT_GT (countNear (image, { origin.x + 10, origin.y + 10, 40, 20 }, juce::Colours::white), 10);
    // The delete icon in its normal overlay colour.
    EXPECT_GT (countNear (image, { origin.x + 912 - 75, origin.y + 43, 22, 22 }, juce::Colour (0xffff5000)), 60);
    // The folder button's style: black body, orange outline.
    EXPECT_TRUE (near (image.getPixelAt (775, 55), juce::Colours::black, 4));
    EXPECT_GT (countNear (image, { 770, 50, 200, 3 }, orange), 100);
}

TEST_F (SnapshotPagePictures, BothFolderNotices)
{
    page.setConsoleType (0);
    page.setMode (true, false);
    // With no folder, label 3 (the no-folder notice) shows. Once an existing but empty folder is
    // set, label 2 shows instead, and the button text changes from "Set" to "Change Folder
    // Location".
    page.setRecallSnapFolder ({});
    page.updateFolderState();
    auto image = render ("notice-no-folder");
    EXPECT_TRUE (page.folderLabels[3]->isVisible());
    EXPECT_FALSE (page.folderLabels[2]->isVisible());
    EXPECT_GT (countNear (image, { 400, 270, 512, 30 }, juce::Colours::white), 100);

    page.setRecallSnapFolder (recallDir.getFullPathName());
    page.updateFolderState();
    image = render ("notice-empty-folder");
    EXPECT_FALSE (page.folderLabels[3]->isVisible());
    EXPECT_TRUE (page.folderLabels[2]->isVisible());
    EXPECT_GT (countNear (image, { 300, 270, 512, 100 }, juce::Colours::white), 100);
    EXPECT_EQ (page.folderButton.getButtonText(), "Change Folder Location");
}

TEST_F (SnapshotPagePictures, FormWithBothStarredLabelsOrange)
{
    page.setConsoleType (0);
    page.setMode (false, false);
    auto& form = page.saveForm;
    form.fields[SaveSnapComponent::fileNameField]->setText ("Take 3");
    // Only the file name is filled in, so saving must stop and report "Empty fields" through the
    // recorded dialog rather than write anything.
    form.saveClicked();   // no title
    EXPECT_EQ (told, juce::StringArray ({ "Empty fields" }));
    const auto image = render ("form-starred-orange");

    // The form fills the left half of the 1024 by 672 page.
    EXPECT_EQ (form.getBounds(), juce::Rectangle<int> (0, 0, 512, 672));
    EXPECT_EQ (form.fieldLabels[6]->getText(), "Enter details for the current recall snapshot");
    // Label k at y (100 + 70k)·672/760: the two starred ones orange, "Artist" white.
    auto labelArea = [] (int k) { return juce::Rectangle<int> (50, (100 + 70 * k) * 672 / 760, 400, 20 * 672 / 760); };
    EXPECT_GT (countNear (image, labelArea (0), orange), 15);
    EXPECT_GT (countNear (image, labelArea (1), orange), 15);
    EXPECT_EQ (countNear (image, labelArea (2), orange), 0);
    // The fields have no border: their edges are the field's own #111111 up to the panel.
    for (int k : { 1, 5 })
    {
        const auto field = form.fields[k]->getBounds();
        EXPECT_EQ (image.getPixelAt (field.getCentreX(), field.getY()), juce::Colour (0xff111111)) << k;
        EXPECT_EQ (image.getPixelAt (field.getX(), field.getCentreY()), juce::Colour (0xff111111)) << k;
        EXPECT_EQ (image.getPixelAt (field.getRight() - 1, field.getBottom() - 1), juce::Colour (0xff111111)) << k;
        // The pixel just outside the field's left edge is the panel colour, so nothing is drawn
        // between the field and the panel.
        EXPECT_EQ (image.getPixelAt (field.getX() - 1, field.getCentreY()), panel) << k;
    }
    // The text starts at the left indent, 8 pixels in.
    const auto first = form.fields[0]->getBounds();
    int textLeft = -1;
    // Scans columns from the left edge of the first field for the first bright pixel, which is
    // where the text begins.
    for (int x = first.getX(); x < first.getX() + 40 && textLeft < 0; ++x)
        for (int y = first.getY(); y < first.getBottom() && textLeft < 0; ++y)
            if (image.getPixelAt (x, y).getBrightness() > 0.5f)
                textLeft = x - first.getX();
    EXPECT_GE (textLeft, 8);
    EXPECT_LE (textLeft, 10);
    // The Save button's body, and the back chevron at (50, 50·672/760).
    EXPECT_TRUE (near (image.getPixelAt (60, 570 * 672 / 760 + 5), orange, 30));
    EXPECT_GT (countNear (image, { 50, 50 * 672 / 760, 20, 18 }, juce::Colours::white, 60), 5);
}

TEST_F (SnapshotPagePictures, SelectorLockedOnTypeThree)
{
    page.setConsoleType (3);
    // On console type 3 the selector is disabled and forced to the mix kind even though recall was
    // asked for. The mix list's viewport shows.
    page.setMode (true, true);
    const auto image = render ("selector-locked-type3");
    EXPECT_FALSE (page.kindSelector.isEnabled());
    EXPECT_EQ (page.kindSelector.getText(), "Mix Snapshots");
    EXPECT_TRUE (page.mixViewport.isVisible());
    // A disabled box is drawn as its text alone: no black body over the panel.
    EXPECT_TRUE (near (image.getPixelAt (52, 42), panel));
    EXPECT_GT (countNear (image, { 50, 40, 210, 50 }, juce::Colours::white, 100), 20);
}

TEST_F (SnapshotPagePictures, TypeChangeFromZeroToOneShowsAndNamesTheMixList)
{
    page.setConsoleType (0);
    page.setMode (true, false);
    page.setRecallSnapFolder (recallDir.getFullPathName());
    render ("type0-recall-list");
    ASSERT_EQ (page.kindSelector.getText(), "Recall Snapshots");

    // Switching from type 0 to type 1 moves the selector to the mix kind. The mix kind has no
    // folder, so the no-folder notice and "Set Folder Location" return even though a recall folder
    // is set.
    page.setConsoleType (1);
    const auto image = render ("type1-mix-list");
    EXPECT_EQ (page.kindSelector.getText(), "Mix Snapshots");
    EXPECT_TRUE (page.mixViewport.isVisible());
    EXPECT_TRUE (page.folderLabels[3]->isVisible()) << "the mix kind has no folder";
    EXPECT_GT (countNear (image, { 400, 270, 512, 30 }, juce::Colours::white), 100);
    EXPECT_EQ (page.folderButton.getButtonText(), "Set Folder Location");
}

TEST (RecallLayoutPagePicture, TwoRowsAndTheTolerance)
{
    juce::StringArray keys;
    for (int i = 0; i < 16; ++i)
        keys.add (i < 8 ? "SL611GSSL4k_black" : "SL611VSSL6k_pink");
    LayoutPageRig rig (keys, 2.5);
    auto& page = rig.page;
    const auto image = testsupport::renderToPng (page, pageW, pageH, "recall-layout", "two-rows-tolerance");

    ASSERT_EQ (page.stripEditor.rowCount(), 2);
    EXPECT_EQ (page.stripEditor.moduleBoxes[1]->getText(), "Pink");
    EXPECT_EQ (page.toleranceEditor.getText(), "2.5");
    // The viewport starts at y = 100 and is 240 pixels tall. Its width is 950 plus the scroll
    // bar's thickness, so the content keeps 950 pixels whether or not the bar shows.
    EXPECT_EQ (page.stripViewport.getBounds(), juce::Rectangle<int> (0, 100, 950 + page.stripViewport.getScrollBarThickness(), 240));
    // Each row is 45 pixels tall, so two rows give 90. The many-rows test below shows the same
    // step: 8 rows give 360 and 9 give 405.
    EXPECT_EQ (page.stripEditor.getBounds().getHeight(), 90);
    // Panels, separators and the module boxes' grey.
    EXPECT_TRUE (near (image.getPixelAt (40, 60), panel));
    EXPECT_TRUE (near (image.getPixelAt (40, 440), panel));
    EXPECT_TRUE (near (image.getPixelAt (500, 85), juce::Colour (0xff555555), 10));
    EXPECT_TRUE (near (image.getPixelAt (500, 341), juce::Colour (0xff555555), 10));
    const auto box = page.stripEditor.moduleBoxes[1]->getBounds() + page.stripViewport.getPosition();
    EXPECT_TRUE (near (image.getPixelAt (box.getX() + 4, box.getCentreY()), juce::Colour (0xff444444)));
    // "SAVE LAYOUT" in the save style; "SAVE" at half opacity while 2.5 is unchanged.
    EXPECT_FALSE (page.saveLayoutButton.isEnabled());
    EXPECT_FALSE (page.saveToleranceButton.isEnabled());
    int orangeHued = 0;   // the dimmed orange outline and caption
    for (int y = page.saveLayoutButton.getY(); y < page.saveLayoutButton.getBottom(); ++y)
        for (int x = page.saveLayoutButton.getX(); x < page.saveLayoutButton.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            // Counts pixels whose red is more than 12 above green and whose green is above blue.
            // This catches the dimmed orange at any brightness without fixing one exact colour.
            orangeHued += (c.getRed() > c.getGreen() + 12 && c.getGreen() > c.getBlue()) ? 1 : 0;
        }
    EXPECT_GT (orangeHued, 200);
}

TEST (RecallArtworkPicture, DeleteIcon)
{
    const auto icon = RecallArtwork::deleteIcon();
    ASSERT_EQ (icon.getBounds(), juce::Rectangle<int> (0, 0, 64, 64));
    EXPECT_EQ (icon.getPixelAt (32, 15).getAlpha(), 255);     // the lid
    EXPECT_EQ (icon.getPixelAt (27, 40).getAlpha(), 255);     // between two slots
    EXPECT_EQ (icon.getPixelAt (41, 40).getAlpha(), 0);       // a slot
    EXPECT_EQ (icon.getPixelAt (2, 40).getAlpha(), 0);
    // Equal pixel data from two calls shows that the icon is made once and then reused, not
    // redrawn on each call.
    EXPECT_TRUE (RecallArtwork::deleteIcon().getPixelData() == icon.getPixelData());   // drawn once
    testsupport::savePng (icon.rescaled (256, 256), "snapshot-page", "delete-icon");
}

TEST (RecallLayoutPagePicture, ManyRowsScrollToTheLast)
{
    juce::StringArray keys;   // eight runs of three strips: eight rows, 360 pixels in a 240-pixel viewport
    // Key runs change every three strips and alternate between two modules, which gives eight
    // rows.
    for (int i = 0; i < 24; ++i)
        keys.add ((i / 3) % 2 == 0 ? "SL611GSSL4k_black" : "SL611GSSL8k_orange");
    LayoutPageRig rig (keys, 3.0);
    auto& page = rig.page;

    ASSERT_EQ (page.stripEditor.rowCount(), 8);
    EXPECT_EQ (page.stripEditor.getHeight(), 360);
    // 360 pixels of rows in a 240-pixel viewport need the scroll bar, and the view starts scrolled
    // down towards the last row.
    EXPECT_TRUE (page.stripViewport.getVerticalScrollBar().isVisible());
    EXPECT_GT (page.stripViewport.getViewPositionY(), 0);   // scrolled towards the last row

    // Adding a row grows the editor by one 45-pixel row, to 405, and counts as a change, which
    // enables saving the layout.
    page.stripEditor.addRowClicked();
    EXPECT_EQ (page.stripEditor.getHeight(), 405);
    EXPECT_TRUE (page.saveLayoutButton.isEnabled());
    const auto image = testsupport::renderToPng (page, pageW, pageH, "recall-layout", "many-rows-scrolled");
    // The scroll-bar thumb in orange at the viewport's right edge.
    const auto bar = page.stripViewport.getVerticalScrollBar().getBounds() + page.stripViewport.getPosition();
    EXPECT_GT (countNear (image, bar, loadedOutline, 40), 20);
}

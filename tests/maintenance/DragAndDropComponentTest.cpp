#include <gtest/gtest.h>
#include "maintenance/DragAndDropComponent.h"
#include "support/PngSnapshot.h"

namespace
{
struct DropZone : ::testing::Test
{
    DropZone()
    {
        zone.fileStateCallback = [this] (bool chosen) { reports.push_back (chosen); };
        zone.setSize (550, 400);
    }

    DragAndDropComponent zone;
    std::vector<bool> reports;
};

/** Columns of the text band that hold the orange of the texts. */
bool orangeInColumns (const juce::Image& image, int x0, int x1, int y0, int y1)
{
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y)
        {
            const auto c = image.getPixelAt (x, y);
            if (c.getRed() > 0x80 && c.getGreen() > 0x40 && c.getBlue() < 0x40)
                return true;
        }
    return false;
}
} // namespace

TEST_F (DropZone, TakesExactlyOneQztFile)
{
    zone.chosenPath = "/before.qzt";
    const juce::StringArray refused[] = { { "/a.qzt", "/b.qzt" }, { "/a.QZT" }, { "/a.zip" }, { "/a" }, {} };
    for (auto& files : refused)
        EXPECT_FALSE (zone.isInterestedInFileDrag (files)) << files.joinIntoString (",");
    EXPECT_EQ (zone.chosenPath, "/before.qzt");
    EXPECT_TRUE (reports.empty());

    // Accepted at once, before any drop; entering clears the choice and shows the hover frame.
    EXPECT_TRUE (zone.isInterestedInFileDrag ({ "/dl/new.qzt" }));
    EXPECT_EQ (zone.chosenPath, "/dl/new.qzt");
    zone.fileDragEnter ({ "/dl/new.qzt" }, 5, 5);
    EXPECT_TRUE (zone.dragHover);
    EXPECT_FALSE (zone.fileChosen);

    // Leaving without a drop keeps no file chosen, though the path was replaced.
    zone.fileDragExit ({ "/dl/new.qzt" });
    EXPECT_FALSE (zone.dragHover);
    EXPECT_FALSE (zone.fileChosen);
    EXPECT_EQ (reports, (std::vector<bool> { false }));

    // A drop chooses; a second file dropped over it reports false on entry, then true.
    zone.isInterestedInFileDrag ({ "/dl/new.qzt" });
    zone.fileDragEnter ({ "/dl/new.qzt" }, 5, 5);
    zone.filesDropped ({ "/dl/new.qzt" }, 5, 5);
    EXPECT_TRUE (zone.fileChosen);
    EXPECT_FALSE (zone.dragHover);
    EXPECT_EQ (zone.openFileButton.getButtonText(), "Change File");
    reports.clear();
    zone.isInterestedInFileDrag ({ "/dl/second.qzt" });
    zone.fileDragEnter ({ "/dl/second.qzt" }, 5, 5);
    zone.filesDropped ({ "/dl/second.qzt" }, 5, 5);
    EXPECT_EQ (reports, (std::vector<bool> { false, true }));
    EXPECT_EQ (zone.chosenPath, "/dl/second.qzt");
}

TEST_F (DropZone, ChooserPickReportsTrueTwiceAndCancelChangesNothing)
{
    int asked = 0;
    juce::File answer;
    zone.chooseUpdateFile = [&] { ++asked; return answer; };

    zone.openFileButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (asked, 1);
    EXPECT_TRUE (reports.empty());
    EXPECT_FALSE (zone.fileChosen);
    EXPECT_EQ (zone.openFileButton.getButtonText(), "Open File");

    answer = juce::File ("/home/user/update 2.qzt");
    zone.openFileButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (asked, 2);
    EXPECT_EQ (reports, (std::vector<bool> { true, true }));
    EXPECT_EQ (zone.chosenPath, "/home/user/update 2.qzt");
    EXPECT_TRUE (zone.fileChosen);
    EXPECT_EQ (zone.openFileButton.getButtonText(), "Change File");
}

TEST_F (DropZone, PictureMovesBetweenItsTwoPlaces)
{
    // 550 x 400 against the 600 x 350 design.
    EXPECT_EQ (zone.noFileBounds, juce::Rectangle<int> (242, 97, 64, 80));
    EXPECT_EQ (zone.fileBounds, juce::Rectangle<int> (233, 82, 82, 102));
    EXPECT_EQ (zone.openFileButton.getBounds(), juce::Rectangle<int> (220, 251, 110, 45));
    EXPECT_EQ (zone.picture.getBounds(), zone.noFileBounds);
    EXPECT_EQ (zone.picture.getImage().getWidth(), 177);
    EXPECT_EQ (zone.picture.getImage().getHeight(), 146);

    zone.setFileState (true);
    EXPECT_EQ (zone.pictureAnimator.getComponentDestination (&zone.picture), zone.fileBounds);
    EXPECT_EQ (zone.picture.getImage().getWidth(), 512);
    EXPECT_EQ (zone.picture.getImage().getHeight(), 512);

    zone.setFileState (false);
    EXPECT_EQ (zone.pictureAnimator.getComponentDestination (&zone.picture), zone.noFileBounds);

    // A new layout places the picture at once.
    zone.setFileState (true);
    zone.setSize (600, 350);
    EXPECT_EQ (zone.picture.getBounds(), juce::Rectangle<int> (255, 72, 90, 90));

    // The move back runs with a proxy, which hides the picture meanwhile: a
    // layout in the middle of it (as the window's first one) leaves it shown.
    zone.setFileState (false);
    zone.setSize (550, 400);
    EXPECT_TRUE (zone.picture.isVisible());
    EXPECT_EQ (zone.picture.getBounds(), zone.noFileBounds);
}

TEST_F (DropZone, PaintsFrameTextsAndAShortenedFileName)
{
    zone.setFileState (false);
    zone.pictureAnimator.cancelAllAnimations (true);
    auto empty = testsupport::renderToPng (zone, 600, 350, "maintenance", "dropzone_empty");
    EXPECT_EQ (empty.getPixelAt (268, 120).getARGB() == 0xff111111u, false) << "the folder picture sits here";
    EXPECT_EQ (empty.getPixelAt (100, 100).getARGB(), 0xff111111u);
    EXPECT_EQ (empty.getPixelAt (3, 0).getARGB(), 0xffff9010u) << "the first dash of the top edge";
    EXPECT_EQ (empty.getPixelAt (11, 0).getARGB(), 0xff111111u) << "the gap after it";
    EXPECT_TRUE (orangeInColumns (empty, 215, 275, 201, 203)) << "the line left of OR";
    EXPECT_FALSE (orangeInColumns (empty, 290, 310, 201, 203) && ! orangeInColumns (empty, 290, 310, 185, 198)) << "no line through OR";
    EXPECT_TRUE (orangeInColumns (empty, 200, 400, 175, 195)) << "the drag & drop text";

    zone.chosenPath = "/x/" + juce::String::repeatedString ("very_long_update_name_", 8) + ".qzt";
    zone.setFileState (true);
    zone.pictureAnimator.cancelAllAnimations (true);
    auto chosen = testsupport::renderToPng (zone, 600, 350, "maintenance", "dropzone_long_name");
    EXPECT_EQ (chosen.getPixelAt (1, 175).getARGB(), 0xffff9010u) << "the solid frame";
    EXPECT_TRUE (orangeInColumns (chosen, 100, 500, 178, 198));
    // Shortened to the zone's width, ending in an ellipsis: the last columns
    // hold only the low dots, no letter reaching up.
    EXPECT_TRUE (orangeInColumns (chosen, 4, 12, 178, 198));
    EXPECT_TRUE (orangeInColumns (chosen, 584, 596, 189, 197));
    EXPECT_FALSE (orangeInColumns (chosen, 584, 596, 175, 187));

    // The name is drawn in a slanted face, not the upright one.
    const auto face = DragAndDropComponent::fileNameFont (20).getTypefacePtr();
    ASSERT_NE (face, nullptr);
    EXPECT_TRUE (face->getStyle().containsIgnoreCase ("Italic") || face->getStyle().containsIgnoreCase ("Oblique"))
        << face->getName() << " " << face->getStyle();

    zone.chosenPath = "/x/fw.qzt";
    auto shortName = testsupport::renderToPng (zone, 600, 350, "maintenance", "dropzone_chosen");
    EXPECT_FALSE (orangeInColumns (shortName, 4, 250, 178, 198));
    EXPECT_TRUE (orangeInColumns (shortName, 270, 330, 178, 198));

    zone.dragHover = true;
    zone.setFileState (false);
    zone.pictureAnimator.cancelAllAnimations (true);
    auto hover = testsupport::renderToPng (zone, 600, 350, "maintenance", "dropzone_hover");
    EXPECT_EQ (hover.getPixelAt (1, 175).getARGB(), 0xffffb010u) << "the hover frame";
}

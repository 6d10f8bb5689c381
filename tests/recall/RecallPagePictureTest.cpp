/*
 * Renders the whole recall page into PNG files and checks chosen pixels, labels, button states and
 * mark states. The fixture copies three shipped model files into the shared models folder and
 * points the view at layout and snapshot files in a scratch folder. Each test writes those files
 * before loadRecallData reads them. Further tests check the fixed sizes and sharing of the section
 * artwork and the table from model text to picture set.
 */
#include <gtest/gtest.h>
#include "recall/RecallViewComponent.h"
#include "recall/RecallObjectKinds.h"
#include "recall/RecallArtwork.h"
#include "recall/ConsoleModels.h"
#include "common/PlatformPaths.h"
#include "common/SafeFileWriter.h"
#include "support/PngSnapshot.h"
#include "support/TestEnvironment.h"

// The recall page painted with the shipped models, in both modes, with a
// snapshot and currents that put one control of each kind out of tolerance.
namespace
{
// Both render and the pixel positions in the tests derive from this page size.
constexpr int pageW = 1024, pageH = 672;

class RecallPagePictures : public ::testing::Test
{
protected:
    // A tolerancePercent of 3.0 gives each object a tolerance of 0.03, and thumbMode 0 selects the
    // 0..1 digit table.
    void SetUp() override
    {
        PlatformPaths::modelsFolder().createDirectory();
        for (const auto* key : { "SL611GSSL4k", "SL611SSSL4k_stereo", "SL911JSSL9k" })
            juce::File (CORVALA_SOURCE_RESOURCES).getChildFile (juce::String (key) + ".json")
                .copyFileTo (PlatformPaths::modelsFolder().getChildFile (juce::String (key) + ".json"));
        view.layoutFile = scratch.dir.getChildFile ("config.json");
        view.targetFile = scratch.dir.getChildFile ("target.json");
        view.tolerancePercent = 3.0;
        view.thumbMode = 0;
    }

    // Writes a layout that repeats one model key for the given number of strips.
    void layout (const juce::String& key, int strips)
    {
        juce::StringArray keys;
        for (int i = 0; i < strips; ++i)
            keys.add (key);
        SafeFileWriter::writeText (view.layoutFile, SafeFileWriter::jsonText (StripLayoutFile::buildDocument (keys)));
    }

    /** A snapshot whose targets are all 0.5 (wheel "1"), two banks long. */
    void snapshot()
    {
        // 2400 entries give 1200 per bank, which covers strips in both bank 0 and bank 1.
        juce::Array<juce::var> data;
        data.insertMultiple (0, 0.5, 2400);
        auto* root = new juce::DynamicObject();
        root->setProperty ("title", "Session A");
        root->setProperty ("data", data);
        SafeFileWriter::writeText (view.targetFile, SafeFileWriter::jsonText (juce::var (root)));
    }

    /** Currents for every control of a strip: all in range but the listed ones. */
    void currents (int strip, std::initializer_list<int> markedIds)
    {
        // Marked ids are one-based, so position p matches id p + 1. Marked controls that are not
        // two-state get 0.95, which is 0.45 away from the 0.5 target and far beyond the tolerance.
        for (int p = 0; p < RecallViewComponent::objectsPerStrip; ++p)
        {
            auto* object = view.objectAt (strip, p);
            const bool marked = std::find (markedIds.begin(), markedIds.end(), p + 1) != markedIds.end();
            const bool twoState = object->kind() == recallObject::Kind::toggle || object->kind() == recallObject::Kind::led
                               || object->kind() == recallObject::Kind::potSwitch;
            // Two-state controls read 0.5 as on: 0.9 is in range, 0.0 out.
            object->setCurrent (marked ? (twoState ? 0.0f : 0.95f) : (twoState ? 0.9f : 0.5f));
        }
    }

    // Renders the view at page size and saves it under the "recall-page" folder.
    juce::Image render (const juce::String& name)
    {
        return testsupport::renderToPng (view, pageW, pageH, "recall-page", name);
    }

    testsupport::ScratchFolder scratch;
    RecallViewComponent view;
};

// The float coordinates are truncated to whole pixels before sampling.
juce::uint32 argb (const juce::Image& image, float x, float y)
{
    return image.getPixelAt ((int) x, (int) y).getARGB();
}
} // namespace

TEST_F (RecallPagePictures, FourKStripAndBankMode)
{
    // Twelve strips put strip 9 in bank 1, so the bank-mode part of this test has strips only in
    // cells 8 to 11.
    layout ("SL611GSSL4k", 12);
    snapshot();
    view.setSize (pageW, pageH);
    view.loadRecallData();
    view.selectStrip (9);
    // A fader, a knob, a pot-switch, a switch, an LED and the wheel out of tolerance.
    currents (9, { 110, 47, 50, 38, 5, 116 });
    for (int id : { 110, 47, 50, 38, 5, 116 })
        EXPECT_TRUE (view.objectAt (9, id - 1)->showsMark()) << id;
    // Position 48, which is id 49, is not in the marked list and got an in-range current, so it
    // shows no mark.
    EXPECT_FALSE (view.objectAt (9, 48)->showsMark());

    auto image = render ("4k-strip-mode");
    EXPECT_EQ (argb (image, pageW / 14.0f, pageH / 2.0f), 0xff000000u);            // left of the pictures
    EXPECT_EQ (argb (image, pageW / 2.0f, 7 * pageH / 9.0f + 3), 0xff222222u);   // the band behind the buttons
    EXPECT_NE (argb (image, 1.5f * pageW / 7, 12.0f), 0xff000000u);             // section 1 picture
    EXPECT_EQ (view.statusLabel.getText(), "Current: Session A");
    // The LED of id 5 shows its red disc.
    auto* led = view.objectAt (9, 4);
    // The disc is sampled half a width to the right of the LED's centre, less 2 pixels, at a
    // height of one width below the LED's top.
    const auto ledDisc = led->getBounds().getCentre().translated (led->getWidth() / 2 - 2, 0);
    EXPECT_EQ (image.getPixelAt (ledDisc.x, led->getY() + led->getWidth()).getARGB(), 0xffcc0000u);

    view.setBankMode (true);
    view.showBank (1);
    image = render ("4k-bank-mode");
    EXPECT_EQ (view.currentBank, 1);
    // Cells 12 to 15 have no strip: only the grey lower half is filled there.
    const float c = 7 * pageH / 10.0f - 4 * pageH / 760.0f;
    EXPECT_EQ (argb (image, 5.5f * pageW / 8, pageH / 30.0f + 0.75f * c), 0xff252525u);
    EXPECT_EQ (argb (image, 5.5f * pageW / 8, pageH / 30.0f + 0.25f * c), 0xff000000u);
    EXPECT_NE (argb (image, 1.5f * pageW / 8, pageH / 30.0f + 0.25f * c), 0xff000000u);   // strip 10's picture
    EXPECT_GT (image.getPixelAt (pageW / 8 + 5, 1).getBrightness(), 0.45f);                  // header box outline
    EXPECT_TRUE (view.buttons[4]->isVisible());
}

TEST_F (RecallPagePictures, StereoAndNineKLayouts)
{
    // The 9K uses different ids for the same kinds of control, and three of its marked ids lie
    // above 120.
    const struct { const char* key; const char* name; std::initializer_list<int> marked; } cases[] = {
        { "SL611SSSL4k_stereo", "stereo", { 110, 47, 84, 38, 5, 116 } },
        { "SL911JSSL9k", "9k", { 183, 44, 131, 33, 1, 181 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.key);
        layout (c.key, 8);
        snapshot();
        view.setBankMode (false);
        view.setSize (pageW, pageH);
        view.loadRecallData();
        view.selectStrip (2);
        currents (2, c.marked);
        for (int id : c.marked)
        {
            auto* object = view.objectAt (2, id - 1);
            EXPECT_NE (object->kind(), recallObject::Kind::placeholder) << id;
            // Ids above 120 of the 9K have no row in the table: never marked.
            EXPECT_EQ (object->showsMark(), id <= 120) << id;
            EXPECT_TRUE (object->isVisible()) << id;
            EXPECT_FALSE (object->getBounds().isEmpty()) << id;
        }
        auto image = render (juce::String (c.name) + "-strip-mode");
        EXPECT_NE (argb (image, 3.5f * pageW / 7, 12.0f), 0xff000000u);

        view.setBankMode (true);
        // Section index 4 is the one whose render is saved as "monitor".
        view.currentSection = 4;
        view.showBank (0);
        render (juce::String (c.name) + "-bank-mode-monitor");
        // Position 165 of the 9K and position 115 of the others, in strip 5 of bank 0, must be
        // visible while section 4 is shown.
        EXPECT_TRUE (view.objectAt (5, c.key == juce::String ("SL911JSSL9k") ? 165 : 115)->isVisible());
    }
}

TEST_F (RecallPagePictures, FreshFolderShowsNoSnapshot)
{
    // This test writes neither a layout nor a snapshot, so no strips are built and the middle of
    // the page stays black.
    view.loadRecallData();
    auto image = render ("fresh-no-snapshot");
    EXPECT_EQ (view.statusLabel.getText(), "No snapshot loaded");
    EXPECT_TRUE (view.stripObjects.isEmpty());
    EXPECT_EQ (argb (image, pageW / 2.0f, pageH / 3.0f), 0xff000000u);
}

TEST_F (RecallPagePictures, DumpDisablesControlsAndShowsProgress)
{
    layout ("SL611GSSL4k", 8);
    snapshot();
    view.setSize (pageW, pageH);
    view.loadRecallData();
    view.setControlsEnabled (false);
    view.progressValue = 0.4;
    view.progressBar.setVisible (true);
    // The bar eases towards its value on its own timer.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (900);

    auto image = render ("dump-in-progress");
    // Worked numbers for 1024 x 672: v = 2, the bar starts at x 512 − 140 + 2 = 374 and y ≈ 539.4
    // + 2, and its inner width is 280 − 4 = 276. With a value of 0.4, 10% across is filled green
    // and 90% across is still the dark track.
    const float v = 2 * pageW / 1024.0f;
    const float barX = pageW / 2.0f - 140 * pageW / 1024.0f + v, barY = 610 * pageH / 760.0f + v;
    const float barW = 280 * pageW / 1024.0f - 2 * v;
    EXPECT_EQ (argb (image, barX + 0.1f * barW, barY + 5), 0xff71fa26u);
    EXPECT_EQ (argb (image, barX + 0.9f * barW, barY + 5), 0xff222222u);
    for (auto* button : view.buttons)
        EXPECT_FALSE (button->isEnabled());
}

TEST (RecallArtworkPictures, SizesAndSharing)
{
    // Sets 0 to 7 each have five section pictures. Set 4 has its own slightly smaller sizes per
    // section, and every other set is 466 x 1830.
    for (int set = 0; set < 8; ++set)
        for (int section = 0; section < 5; ++section)
        {
            const auto picture = RecallArtwork::sectionPicture (set, section);
            ASSERT_TRUE (picture.isValid());
            if (set == 4)
            {
                const int sizes[5][2] = { { 345, 1356 }, { 344, 1350 }, { 344, 1350 }, { 349, 1347 }, { 345, 1350 } };
                EXPECT_EQ (picture.getBounds(), juce::Rectangle<int> (sizes[section][0], sizes[section][1])) << section;
            }
            else
                EXPECT_EQ (picture.getBounds(), juce::Rectangle<int> (466, 1830));
        }
    // Of the 40 set and section pairs, 27 are distinct pictures, because some sets share pictures.
    EXPECT_EQ (RecallArtwork::distinctSectionPictureCount(), 27);
    // VCA shares 4K G, 6K shares 4K S, 8K S shares 4K S from section 3 on.
    EXPECT_TRUE (RecallArtwork::sectionPicture (0, 2) == RecallArtwork::sectionPicture (1, 2));
    EXPECT_TRUE (RecallArtwork::sectionPicture (6, 0) == RecallArtwork::sectionPicture (5, 0));
    EXPECT_TRUE (RecallArtwork::sectionPicture (7, 2) == RecallArtwork::sectionPicture (5, 2));
    EXPECT_FALSE (RecallArtwork::sectionPicture (7, 0) == RecallArtwork::sectionPicture (5, 0));
    // Set index 8 lies past the last set and gives an invalid image.
    EXPECT_FALSE (RecallArtwork::sectionPicture (8, 0).isValid());

    EXPECT_EQ (RecallArtwork::faderCap().getBounds(), juce::Rectangle<int> (106, 267));
    EXPECT_EQ (RecallArtwork::switchState (true).getBounds(), juce::Rectangle<int> (15, 15));
    EXPECT_EQ (RecallArtwork::wheelArrow (false).getBounds(), juce::Rectangle<int> (40, 72));
    EXPECT_EQ (RecallArtwork::targetPointer().getBounds(), juce::Rectangle<int> (200, 200));
    EXPECT_EQ (RecallArtwork::lamp (true).getBounds(), juce::Rectangle<int> (26, 26));
    EXPECT_EQ (RecallArtwork::key (false).getBounds(), juce::Rectangle<int> (24, 24));
    // Every listed cap colour is 100 x 100, pink is smaller, and purple has no cap, which matches
    // the knob test where knob_purple has no cap image.
    for (const auto* colour : { "black", "blue", "brown", "gray", "green", "orange", "red", "teal" })
        EXPECT_EQ (RecallArtwork::knobCap (colour).getBounds(), juce::Rectangle<int> (100, 100)) << colour;
    EXPECT_EQ (RecallArtwork::knobCap ("pink").getBounds(), juce::Rectangle<int> (74, 74));
    EXPECT_FALSE (RecallArtwork::knobCap ("purple").isValid());

    // Lit and unlit pictures differ in their dominant colour.
    EXPECT_GT (RecallArtwork::lamp (true).getPixelAt (13, 13).getGreen(), RecallArtwork::lamp (false).getPixelAt (13, 13).getGreen());
    EXPECT_GT (RecallArtwork::switchState (true).getPixelAt (7, 9).getBlue(), RecallArtwork::switchState (false).getPixelAt (7, 9).getBlue());
    EXPECT_GT (RecallArtwork::wheelArrow (true).getPixelAt (20, 20).getGreen(), 200);
    EXPECT_EQ (RecallArtwork::wheelArrow (true).getPixelAt (20, 60).getAlpha(), 0);

    testsupport::savePng (RecallArtwork::sectionPicture (1, 0), "recall-artwork", "4kg-section-1");
    testsupport::savePng (RecallArtwork::sectionPicture (4, 4), "recall-artwork", "9k-section-5");
}

TEST (ConsoleModelTextures, EveryModelTextAndAnUnknownOne)
{
    // Matching is exact: a trailing space, lower case or an empty text gives -1. Both the spaced
    // and unspaced forms of the 8K S name map to set 7.
    const struct { const char* model; int set; } cases[] = {
        { "SL_VCA", 0 },
        { "SL611G SSL4K", 1 }, { "SL611G SSL4K BLACK", 1 }, { "SL611G SSL4K BROWN", 1 },
        { "SL611G SSL4K ORANGE", 1 }, { "SL611G SSL4K PINK", 1 },
        { "SL611V SSL6K", 2 }, { "SL611V SSL6K BLACK", 2 }, { "SL611V SSL6K BROWN", 2 },
        { "SL611V SSL6K ORANGE", 2 }, { "SL611V SSL6K PINK", 2 },
        { "SL611G SSL8K", 3 }, { "SL611G SSL8K BLACK", 3 }, { "SL611G SSL8K BROWN", 3 },
        { "SL611G SSL8K ORANGE", 3 }, { "SL611G SSL8K PINK", 3 },
        { "SL911J SSL9K CLASSIC", 4 }, { "SL911J SSL9K STEREO", 4 },
        { "SL611S SSL4K", 5 }, { "SL611S SSL6K", 6 }, { "SL611G SSL6K", 6 },
        { "SL611SSSL8K", 7 }, { "SL611S SSL8K", 7 },
        { "SL611S SSL8K ", -1 }, { "sl_vca", -1 }, { "", -1 },
    };
    // The view fills stripTextures when it is constructed, with no layout or load needed.
    RecallViewComponent view;
    for (const auto& c : cases)
    {
        EXPECT_EQ (ConsoleModels::pictureSetFor (c.model), c.set) << c.model;
        const auto found = view.stripTextures.find (c.model);
        ASSERT_EQ (found != view.stripTextures.end(), c.set >= 0) << c.model;
        if (c.set >= 0)
            for (int section = 0; section < 5; ++section)
                EXPECT_TRUE (found->second[(size_t) section] == RecallArtwork::sectionPicture (c.set, section));
    }
}

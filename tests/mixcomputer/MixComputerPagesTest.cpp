#include <gtest/gtest.h>
#include "mixcomputer/MidiSequencer.h"
#include "support/PngSnapshot.h"
#include "support/TestEnvironment.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace
{
const juce::Colour white (0xffffffff), background (0xff111111);

/** A terminal with its mix file in a scratch folder, as the pages see it through loadMixFile. */
struct PagesFixture : public ::testing::Test
{
    PagesFixture()
    {
        terminal.currentMixFile = scratch.dir.getChildFile ("reel.json");
        terminal.setSize (800, 650);
    }

    void load (const juce::String& text)
    {
        terminal.currentMixFile.replaceWithText (text);
        terminal.loadMixFile();
    }

    juce::Image render (juce::Component& page, const juce::String& name)
    {
        return testsupport::renderToPng (page, 800, 500, "mixcomputer-pages", name);
    }

    /** True when some pixel of the box is white: text was drawn there. */
    static bool inkIn (const juce::Image& image, juce::Rectangle<int> box)
    {
        for (int y = box.getY(); y < box.getBottom(); ++y)
            for (int x = box.getX(); x < box.getRight(); ++x)
                if (image.getPixelAt (x, y).getBrightness() > 0.7f)
                    return true;
        return false;
    }

    testsupport::ScratchFolder scratch;
    MidiSequencer terminal;
};
} // namespace

TEST_F (PagesFixture, HeaderPageWithValuesAndWithAMissingFile)
{
    load (R"({"studioName": "STUDIO ONE ", "artistName": "THE ARTIST ", "clientName": "CLIENT ", "producerName": "PRODUCER ",
              "engineerName": "ENGINEER ", "assistantName": "ASSISTANT ", "eqNo": "NAB ", "nrNo": "NONE ",
              "speedNo": "30 ", "sampleNo": 48000, "creationTime": "3 Dec 2026 9:05pm"})");
    auto image = render (terminal.headerPage, "header-with-values");

    EXPECT_EQ (image.getPixelAt (52, 200), white);          // frame
    EXPECT_EQ (image.getPixelAt (400, 90), white);          // line at 90
    EXPECT_EQ (image.getPixelAt (400, 150), white);         // line at 150
    EXPECT_EQ (image.getPixelAt (30, 200), background);
    EXPECT_TRUE (inkIn (image, { 220, 160, 200, 18 }));     // artist value
    EXPECT_TRUE (inkIn (image, { 580, 320, 100, 18 }));     // sample rate, a number
    EXPECT_TRUE (inkIn (image, { 300, 10, 200, 40 }));      // studio name, centred

    terminal.currentMixFile = scratch.dir.getChildFile ("missing.json");
    terminal.loadMixFile();
    image = render (terminal.headerPage, "header-missing-file");
    EXPECT_TRUE (inkIn (image, { 70, 160, 100, 18 }));      // labels stay
    EXPECT_FALSE (inkIn (image, { 220, 160, 200, 18 }));
    EXPECT_FALSE (inkIn (image, { 580, 320, 100, 18 }));
    EXPECT_FALSE (inkIn (image, { 100, 10, 600, 20 }));
}

// The header page shows the file as it is on disk without parsing it at
// every repaint: a repaint reads it again once its stamp changed, a file
// command reads it whatever its stamp.
TEST_F (PagesFixture, HeaderPageReadsItsFileAgainOnlyWhenItsStampChanged)
{
    const juce::Rectangle<int> artistValue { 220, 160, 200, 18 };
    const auto withArtist = [] (const char* artist) { return juce::String (R"({"artistName": ")") + artist + "\"}"; };
    const auto file = terminal.currentMixFile;

    load (withArtist ("X"));
    EXPECT_TRUE (inkIn (render (terminal.headerPage, "header-read"), artistValue));

    // Rewritten in place to the same size with its modification time put
    // back: the stamp is the same, so the repaint keeps what it read.
    const auto stamp = FileStamp::of (file);
    {
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        out.setPosition (0);
        out.truncate();
        out.writeText (withArtist (" "), false, false, nullptr);
    }
    const timespec times[2] = { { 0, UTIME_OMIT }, { (time_t) stamp.modifiedSeconds, (long) stamp.modifiedNanoseconds } };
    ASSERT_EQ (::utimensat (AT_FDCWD, file.getFullPathName().toRawUTF8(), times, 0), 0);
    ASSERT_EQ (FileStamp::of (file), stamp);
    EXPECT_TRUE (inkIn (render (terminal.headerPage, "header-same-stamp"), artistValue));

    terminal.loadMixFile();
    EXPECT_FALSE (inkIn (render (terminal.headerPage, "header-after-file-command"), artistValue));

    // Changed on disk behind the terminal's back: the next repaint shows it.
    ASSERT_TRUE (file.replaceWithText (withArtist ("YY")));
    EXPECT_TRUE (inkIn (render (terminal.headerPage, "header-changed-on-disk"), artistValue));
    ASSERT_TRUE (file.deleteFile());
    EXPECT_FALSE (inkIn (render (terminal.headerPage, "header-file-gone"), artistValue));
}

TEST_F (PagesFixture, VersionsPageRowsAndSelection)
{
    load (R"({"versions": [{"mixName": "FIRST ", "midiData": [["1.0", 0, 1, 0, 0], ["12.15", 5, 1, 0, 0]]},
                           {"mixName": "SECOND ", "midiData": []},
                           {"mixName": "THIRD ", "midiData": [["3.0", 0, 1, 0, 0]]}]})");
    terminal.page = 0;
    terminal.handleKeyCode (157);   // down: the second row is marked
    auto& list = terminal.versionsPage.list;
    EXPECT_EQ (list.getHeight(), 80);
    EXPECT_EQ (list.getWidth(), 800);

    auto image = render (terminal.versionsPage, "versions-three");
    // The list starts 120 below the page top; row i's mark at 71, 17 + 20 i.
    EXPECT_EQ (image.getPixelAt (77, 120 + 17 + 20 + 6), white);
    EXPECT_EQ (image.getPixelAt (77, 120 + 17 + 6), background);
    EXPECT_TRUE (inkIn (image, { 95, 120 + 15, 100, 18 }));            // FIRST
    EXPECT_TRUE (inkIn (image, { 465, 120 + 15, 60, 18 }));            // from
    EXPECT_TRUE (inkIn (image, { 615, 120 + 15, 60, 18 }));            // to
    EXPECT_TRUE (inkIn (image, { 95, 120 + 35, 100, 18 }));            // SECOND
    EXPECT_FALSE (inkIn (image, { 465, 120 + 37, 120, 14 }));          // no events: empty from and to
    EXPECT_EQ (image.getPixelAt (400, 60), white);
    EXPECT_EQ (image.getPixelAt (450, 300), white);

    auto& thumb = terminal.versionsPage.viewport;
    EXPECT_TRUE (thumb.isVerticalScrollBarShown());
    EXPECT_FALSE (thumb.isHorizontalScrollBarShown());
    EXPECT_EQ (thumb.getBounds(), juce::Rectangle<int> (0, 120, 740, 275));
}

TEST_F (PagesFixture, VersionsPageWithMalformedEventsShowsNoTimeAndKeepsTheFile)
{
    // Event elements that are not arrays with entries: a number, an empty
    // array, a text as the last element. Their rows show the name without a time.
    load (R"({"versions": [{"mixName": "NUMBER", "midiData": [1]},
                           {"mixName": "EMPTY", "midiData": [[]]},
                           {"mixName": "TEXT", "midiData": [["4.0", 0, 1, 0, 0], "x"]},
                           {"mixName": "GOOD", "midiData": [["1.0", 0, 1, 0, 0], ["2.0", 0, 1, 0, 0]]}]})");
    juce::MemoryBlock before;
    terminal.currentMixFile.loadFileAsData (before);
    EXPECT_EQ (terminal.versionsPage.list.versionCount, 4);

    const auto image = render (terminal.versionsPage, "versions-malformed-events");
    const auto row = [] (int i, int x) { return juce::Rectangle<int> (x, 120 + 15 + 20 * i, 100, 16); };
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE (inkIn (image, row (i, 95))) << "name of row " << i;
    for (int i : { 0, 1 })
    {
        EXPECT_FALSE (inkIn (image, row (i, 465))) << "from of row " << i;
        EXPECT_FALSE (inkIn (image, row (i, 615))) << "to of row " << i;
    }
    EXPECT_TRUE (inkIn (image, row (2, 465)));
    EXPECT_FALSE (inkIn (image, row (2, 615)));
    EXPECT_TRUE (inkIn (image, row (3, 465)));
    EXPECT_TRUE (inkIn (image, row (3, 615)));

    juce::MemoryBlock after;
    terminal.currentMixFile.loadFileAsData (after);
    EXPECT_TRUE (after == before);
}

TEST_F (PagesFixture, VersionsPageWithoutVersions)
{
    load (R"({"studioName": "S"})");
    terminal.page = 0;
    terminal.handleKeyCode (157);
    EXPECT_EQ (terminal.versionsPage.list.selectedIndex, -1);
    auto image = render (terminal.versionsPage, "versions-none");
    EXPECT_TRUE (inkIn (image, { 70, 80, 60, 20 }));                   // "mix" heading
    EXPECT_FALSE (inkIn (image, { 60, 130, 380, 260 }));               // no rows, no mark
}

TEST_F (PagesFixture, SetupPageAndTheTitlesPageNobodyShows)
{
    auto image = render (terminal.setupPage, "setup");
    EXPECT_EQ (image.getPixelAt (400, 90), white);
    EXPECT_EQ (image.getPixelAt (400, 300), white);
    for (int k = 0; k < 8; ++k)
    {
        EXPECT_TRUE (inkIn (image, { 80, 103 + 23 * k, 60, 16 })) << k;
        EXPECT_TRUE (inkIn (image, { 650, 103 + 23 * k, 20, 16 })) << k;
    }
    EXPECT_FALSE (terminal.titlesPage.isVisible());
    render (terminal.titlesPage, "titles-never-shown");
}

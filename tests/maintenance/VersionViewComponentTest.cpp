/*
 * Tests the version page's board rows for each interface family when no record is loaded, the
 * colours painted once values are filled in, and how values reach the labels as a controller
 * stores firmware versions. VersionPageRig hosts the page in a 1024 x 760 parent while the page
 * itself is 1024 x 672, so bounds derived from the parent and from the page can be told apart.
 * hasColourIn searches a rendered image for one exact colour.
 */
#include <gtest/gtest.h>
#include "maintenance/VersionViewComponent.h"
#include "support/ControllerRig.h"
#include "support/PngSnapshot.h"

namespace
{
struct VersionPageRig
{
    VersionPageRig()
    {
        parent.setSize (1024, 760);
        parent.addAndMakeVisible (page);
        page.setSize (1024, 672);
        page.softwareVersion = " V2.8.2.0 Build Mar 10 2026";
        page.interfaceName = "SSL";
    }

    // parent is declared first, so page is destroyed before it, while parent still exists.
    juce::Component parent;
    VersionViewComponent page;
};

// Scans the area row by row and stops at the first pixel whose ARGB equals colour exactly; an
// empty area finds nothing.
bool hasColourIn (const juce::Image& image, juce::Rectangle<int> area, juce::uint32 colour)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getARGB() == colour)
                return true;
    return false;
}
} // namespace

TEST (VersionPageRows, ByFamilyWithoutARecord)
{
    // T is boardRowTop, the percentage of the last board row, 14 + 12 * (boards - 1), and it stays
    // 14 when there are no boards.
    struct Case { int family; juce::StringArray boards; int T; };
    const Case cases[] = {
        { 0, { "comm", "master", "slave" }, 38 }, { 1, { "comm", "master", "slave" }, 38 },
        { 2, { "pelvo3" }, 14 },
        { 3, { "motherboard", "slave", "fader controller" }, 38 }, { 4, { "motherboard", "slave", "fader controller" }, 38 },
        { 5, { "motherboard", "slave", "fader controller" }, 38 }, { 6, { "motherboard", "slave", "fader controller" }, 38 },
        { 7, {}, 14 }, { -1, {}, 14 },
    };
    for (auto& c : cases)
    {
        VersionPageRig r;
        r.page.interfaceType = c.family;
        r.page.updateVersionTexts();
        // Label count per family is 2 + 9 per board + 3, for example 32 for three boards and 5 for
        // none.
        ASSERT_EQ (r.page.versionLabels.size(), 2 + 9 * c.boards.size() + 3) << c.family;
        EXPECT_EQ (r.page.boardRowTop, c.T) << c.family;
        for (int row = 0; row < c.boards.size(); ++row)
        {
            // Board row r starts at label 2 + 9r: the version, date and description captions, a
            // separator at b + 4, and the installed version at b + 6.
            const int b = 2 + 9 * row;
            EXPECT_EQ (r.page.versionLabels[b]->getText(), "Current " + c.boards[row] + " version ");
            EXPECT_EQ (r.page.versionLabels[b + 1]->getText(), "Installation date ");
            EXPECT_EQ (r.page.versionLabels[b + 2]->getText(), "Version description ");
            EXPECT_EQ (r.page.versionLabels[b + 4]->getText(), " : ");
            EXPECT_TRUE (r.page.versionLabels[b + 6]->getText().isEmpty()) << "no record, no values";
            EXPECT_TRUE (r.page.versionLabels[b + 6]->getBounds().isEmpty());
            // Rows scale with the parent: 1024 x 760, row r at 14 + 12r percent.
            EXPECT_EQ (r.page.versionLabels[b]->getBounds(), juce::Rectangle<int> (51, 760 * (14 + 12 * row) / 100, 307, 50));
        }
        // The software row follows T on the page's own height.
        const auto n = r.page.versionLabels.size();
        // The last label always shows softwareVersion as set by the rig.
        EXPECT_EQ (r.page.versionLabels[n - 1]->getText(), " V2.8.2.0 Build Mar 10 2026");
        // Software rows use the page's own height. With T = 38 the third-last label sits at 82 *
        // 6.72 = 551 and the update button at 59 * 6.72 = 396 after truncation; with T = 14 these
        // are 389 and 235.
        EXPECT_EQ (r.page.versionLabels[n - 3]->getY(), (int) ((float) (c.T + 44) * 672.0f / 100.0f));
        EXPECT_EQ (r.page.updateButton.getBounds(),
                   juce::Rectangle<int> (51, (int) ((float) (c.T + 21) * 672.0f / 100.0f), 250, 53));
    }
}

TEST (VersionPageRows, PaintsPanelsAndOrangeValues)
{
    VersionPageRig r;
    // Giving the parent the page's height puts the parent-based row tops and the rendered image on
    // one scale: rows start at 672 * (14 + 12r) / 100, which is 94, 174 and 255.
    r.parent.setSize (1024, 672);
    r.page.interfaceType = 0;
    r.page.versionRecord = juce::JSON::parse (R"({"level":[{"date":"1 Jan 2026","description":"comm board"},)"
                                              R"({"date":"2 Jan 2026","description":"master board"},)"
                                              R"({"date":"3 Jan 2026","description":"slave board"}]})");
    r.page.installedVersions = { "2.1.0", "2.1.1", "2.1.2" };
    r.page.updateVersionTexts();
    // Linking enables the update button at full opacity before the page is rendered.
    r.page.setInterfaceLinked (true);
    const auto image = testsupport::renderToPng (r.page, 1024, 672, "maintenance", "version_page_type0");

    EXPECT_EQ (image.getPixelAt (5, 5).getARGB(), 0xff000000u);
    EXPECT_EQ (image.getPixelAt (40, 60).getARGB(), 0xff222222u) << "the firmware panel";
    EXPECT_EQ (image.getPixelAt (40, 600).getARGB(), 0xff222222u) << "the software panel";
    EXPECT_TRUE (hasColourIn (image, { 30, 80, 970, 2 }, 0xff555555u)) << "the rule under the title";
    for (int row = 0; row < 3; ++row)
    {
        const int y = 672 * (14 + 12 * row) / 100;
        // Each row's version, and 20 pixels lower its date, are looked for in a 300 x 25 strip
        // starting at x 338.
        EXPECT_TRUE (hasColourIn (image, { 338, y, 300, 25 }, 0xffff9010u)) << "row " << row << "'s version";
        EXPECT_TRUE (hasColourIn (image, { 338, y + 20, 300, 25 }, 0xffff9010u)) << "row " << row << "'s date";
    }
    EXPECT_EQ (r.page.versionLabels[2 + 6]->getText(), "2.1.0");
    EXPECT_EQ (r.page.versionLabels[2 + 9 + 8]->getText(), "master board");
}

TEST (VersionPageRows, ValuesAppearAsTheInterfaceReportsItsVersions)
{
    // ControllerRig supplies a controller whose versionView and firmwarePage are checked together.
    testsupport::ControllerRig rig;
    auto& c = *rig.c;
    c.firmwareVersionsFile.replaceWithText (R"({"level":[{"version":"0.0.1","date":"1 Jan 2025","description":"first"}]})");
    // Reading the record from the file leaves installedVersions empty, so the value label stays
    // blank even though the entry carries a version field.
    c.versionView.versionRecord = juce::JSON::parse (c.firmwareVersionsFile);
    c.versionView.interfaceType = 0;
    c.versionView.updateVersionTexts();
    EXPECT_EQ (c.versionView.versionLabels[2 + 6]->getText(), "") << "after a restart only the file's date and description";
    EXPECT_EQ (c.versionView.versionLabels[2 + 7]->getText(), "1 Jan 2025");

    // storeFirmwareVersion updates the shown labels with no further updateVersionTexts call. Each
    // hex digit becomes one dotted part, so 0x213 gives 2.1.3; 90 fills the first board row and 92
    // the third.
    c.storeFirmwareVersion (90, 0x213);
    c.storeFirmwareVersion (92, 0x104);
    EXPECT_EQ (c.versionView.versionLabels[2 + 6]->getText(), "2.1.3");
    EXPECT_EQ (c.versionView.versionLabels[2 + 18 + 6]->getText(), "1.0.4");
    EXPECT_EQ (c.firmwarePage.installedVersions[2], "1.0.4") << "the wizard compares against the same list";
}

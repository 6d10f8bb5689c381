#include <gtest/gtest.h>
#include "support/AppFolders.h"
#include "support/ChildApp.h"
#include "support/PngSnapshot.h"
#include "support/WindowSampler.h"

#include <map>

// The running Corvala (console type 0) with a record of three boards, the
// interface played through the loopback: its version reports fill the record,
// and the version page and the firmware update window show them.
namespace
{
using testsupport::WindowSampler;
using Message = testsupport::AppFolders::Message;

constexpr int barH = 84;                // the tab bar of the 1024 x 760 window
const juce::Colour orange (0xffff9010);

std::vector<Message> versionReport (int board, int word)
{
    return { { 0xb1, 99, 34 }, { 0xb1, 98, (uint8_t) board }, { 0xb1, 6, (uint8_t) (word >> 7) },
             { 0xb1, 38, (uint8_t) (word & 0x7f) } };
}

/** A record of three boards at version 1.0.0, dated and described. */
juce::File writeThreeBoardRecord (const juce::File& defaults)
{
    defaults.createDirectory();
    const auto record = defaults.getChildFile ("vFirmware.json");
    record.replaceWithText ("{\r\n  \"level\": [\r\n"
                            "    {\"version\": \"1.0.0\", \"date\": \"1 Jan 2025\", \"description\": \"comm board\"},\r\n"
                            "    {\"version\": \"1.0.0\", \"date\": \"2 Jan 2025\", \"description\": \"master board\"},\r\n"
                            "    {\"version\": \"1.0.0\", \"date\": \"3 Jan 2025\", \"description\": \"slave board\"}\r\n"
                            "  ]\r\n}\r\n");
    return record;
}

/** The default files but the settings (saved on quit) and, unless asked for, the record. */
std::map<juce::String, juce::MemoryBlock> dataFiles (const juce::File& folder, bool withRecord = false)
{
    std::map<juce::String, juce::MemoryBlock> files;
    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*"))
    {
        const auto name = f.getRelativePathFrom (folder);
        if (name == "corvala.cfg" || (name == "vFirmware.json" && ! withRecord))
            continue;
        juce::MemoryBlock data;
        f.loadFileAsData (data);
        files[name] = data;
    }
    return files;
}

bool near (juce::Colour a, juce::Colour b, int tolerance = 24)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
           && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

int countNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    int n = 0;
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += near (image.getPixelAt (x, y), colour) ? 1 : 0;
    return n;
}

/** The MIX VIEW tab's bright orange: its caption and outline while enabled. */
int brightTabPixels (const juce::Image& image)
{
    int n = 0;
    for (int y = 13; y < 72; ++y)
        for (int x = 22; x < 199; ++x)
            n += image.getPixelAt (x, y).getRed() > 0xc0 ? 1 : 0;
    return n;
}

/** The firmware window, found by its size and title; hidden when not found. */
bool firmwareWindowShown()
{
    WindowSampler window (800, 600, "FIRMWARE UPDATE");
    return window.findWindow();
}
} // namespace

TEST (CorvalaFirmwareRecord, VersionReportsThroughTheLoopbackFillTheRecord)
{
    testsupport::AppFolders f (true);
    const auto defaults = f.settings().getParentDirectory();
    const auto record = writeThreeBoardRecord (defaults);

    testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    ASSERT_TRUE (app.started());
    const std::vector<Message> mixViewCommand { { 0xb1, 99, 32 }, { 0xb1, 98, 70 }, { 0xb1, 6, 0 }, { 0xb1, 38, 0 } };
    ASSERT_TRUE (testsupport::waitUntil ([&] { return f.find (mixViewCommand) >= 0; }, 30000))
        << f.stderrFile ("stderr.txt").loadFileAsString();

    // The announce, then the interface's answers to the version requests it triggers.
    ASSERT_TRUE (f.toInterfaceInput ({ { 0xb1, 99, 127 }, { 0xb1, 6, 0 } }));
    juce::Thread::sleep (500);
    const auto before = dataFiles (defaults);
    ASSERT_TRUE (f.toInterfaceInput (versionReport (90, 0x213)));
    ASSERT_TRUE (f.toInterfaceInput (versionReport (91, 0x214)));
    ASSERT_TRUE (f.toInterfaceInput (versionReport (92, 0x305)));

    ASSERT_TRUE (testsupport::waitUntil ([&]
    {
        return juce::JSON::parse (record.loadFileAsString())["level"][2]["version"].toString() == "3.0.5";
    }, 10000)) << record.loadFileAsString();

    const auto text = record.loadFileAsString();
    const auto parsed = juce::JSON::parse (text);
    ASSERT_EQ (parsed["level"].size(), 3);
    EXPECT_EQ (parsed["level"][0]["version"].toString(), "2.1.3");
    EXPECT_EQ (parsed["level"][1]["version"].toString(), "2.1.4");
    EXPECT_EQ (parsed["level"][0]["date"].toString(), "1 Jan 2025") << "a board's date is when it was first recorded";
    EXPECT_EQ (parsed["level"][2]["description"].toString(), "slave board");
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));

    EXPECT_TRUE (dataFiles (defaults) == before) << "no other default file changed";
    EXPECT_FALSE (defaults.getChildFile ("Firmware unpack").exists()) << "nothing staged without an update";

    app.signal (SIGTERM);
    EXPECT_TRUE (app.waitForExit (30000));
}

// The setup page's version row opens the version page with the three rows'
// values; its "Update Firmware" shows the "FIRMWARE UPDATE" window at its
// first step; Cancel there hides it without a question, and no default file
// changes on the way.
TEST (CorvalaFirmwareWindow, VersionRowOpensTheVersionPageAndItsButtonTheWizard)
{
    testsupport::AppFolders f (true);
    f.writeWindowSettings (16, 0);
    const auto defaults = f.settings().getParentDirectory();
    const auto record = writeThreeBoardRecord (defaults);

    testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    ASSERT_TRUE (app.started());
    WindowSampler main;
    ASSERT_TRUE (testsupport::waitUntil ([&] { return main.findWindow(); }, 30000)) << "no 1024 x 760 window";

    // The interface announces itself and reports its three boards' versions.
    ASSERT_TRUE (f.toInterfaceInput ({ { 0xb1, 99, 127 }, { 0xb1, 6, 0 } }));
    juce::Thread::sleep (500);
    ASSERT_TRUE (f.toInterfaceInput (versionReport (90, 0x213)));
    ASSERT_TRUE (f.toInterfaceInput (versionReport (91, 0x214)));
    ASSERT_TRUE (f.toInterfaceInput (versionReport (92, 0x305)));
    ASSERT_TRUE (testsupport::waitUntil ([&] {
        return juce::JSON::parse (record.loadFileAsString())["level"][2]["version"].toString() == "3.0.5";
    }, 10000)) << record.loadFileAsString();
    juce::Thread::sleep (300);
    const auto before = dataFiles (defaults, true);

    // A window mapped at start-up (before the request) is left where it is:
    // the request below is then seen by the tabs it disables.
    if (firmwareWindowShown())
    {
        WindowSampler wizard (800, 600, "FIRMWARE UPDATE");
        ASSERT_TRUE (wizard.findWindow());
        juce::Thread::sleep (300);
        testsupport::savePng (wizard.capture(), "app-firmware", "wizard-at-start-up");
    }

    // SETUP (the fourth of type 0's five tabs), then its version row.
    juce::Image shot;
    main.raise();
    main.click (623 + 88, 13 + 30);
    ASSERT_TRUE (testsupport::waitUntil ([&] {
        shot = main.capture();
        return shot.getPixelAt (623 + 6, 13 + 30).getRed() > 0x70;
    }, 10000)) << "SETUP not selected";
    juce::Thread::sleep (300);
    // The page scrolled to its end: 972 high in the 675 of the viewport
    // ((135 + 9) % of 675 on type 0). The version row's button is the first
    // of the navigation rows: at 78 % of the 1016 wide page, row 102 %, 42 high.
    main.wheel (500, 400, 30);
    juce::Thread::sleep (500);
    shot = main.capture();
    testsupport::savePng (shot, "app-firmware", "setup");
    const juce::Rectangle<int> versionRow (792, barH + 689 - (972 - 675), 162, 42);
    EXPECT_TRUE (near (shot.getPixelAt (versionRow.getCentreX(), versionRow.getY() + 4), juce::Colour (0xff1e0e05), 40))
        << "the version row's button " << shot.getPixelAt (versionRow.getCentreX(), versionRow.getY() + 4).toDisplayString (true);
    main.click (versionRow.getCentreX(), versionRow.getCentreY());

    // The version page: its firmware panel (#222222 under a whitesmoke
    // outline) and the three board rows' orange values.
    const int T = 38;
    const int panelTop = barH + 22 * 675 / 672;
    ASSERT_TRUE (testsupport::waitUntil ([&] {
        shot = main.capture();
        return shot.getPixelAt (30, panelTop + 20) == juce::Colour (0xff222222)
               && countNear (shot, { 337, barH + 760 * 14 / 100, 400, 40 }, orange) > 20;
    }, 10000)) << "no version page";
    juce::Thread::sleep (300);
    shot = main.capture();
    testsupport::savePng (shot, "app-firmware", "version-page");
    for (int row = 0; row < 3; ++row)
        for (int line = 0; line < 3; ++line)
        {
            const int y = barH + 760 * (14 + 12 * row + 3 * line) / 100;
            EXPECT_GT (countNear (shot, { 337, y, 400, 40 }, orange), 20) << "row " << row << " line " << line;
        }
    EXPECT_EQ (countNear (shot, { 337, barH + 760 * (14 + 36) / 100, 400, 30 }, orange), 0) << "no fourth row";

    EXPECT_GT (brightTabPixels (shot), 100) << "tabs enabled before the request";

    // "Update Firmware" (enabled: the interface is linked) shows the wizard at step 0.
    const juce::Rectangle<int> update (1024 * 5 / 100, barH + (T + 21) * 675 / 100, 250 * 675 / 672, 8 * 675 / 100);
    main.click (update.getCentreX(), update.getCentreY());
    ASSERT_TRUE (testsupport::waitUntil ([] { return firmwareWindowShown(); }, 10000)) << "no FIRMWARE UPDATE window";
    WindowSampler wizard (800, 600, "FIRMWARE UPDATE");
    ASSERT_TRUE (wizard.findWindow());
    juce::Thread::sleep (500);
    const auto step0 = wizard.capture();
    testsupport::savePng (step0, "app-firmware", "wizard-step0");

    // The drop zone at (200, 100, 550, 400): #111111 inside an orange dashed frame.
    EXPECT_EQ (step0.getPixelAt (215, 115), juce::Colour (0xff111111));
    EXPECT_EQ (step0.getPixelAt (735, 485), juce::Colour (0xff111111));
    const int topDashes = countNear (step0, { 200, 100, 550, 1 }, orange);
    EXPECT_GT (topDashes, 200) << "dashed top edge";
    EXPECT_LT (topDashes, 450) << "dashed, not solid";
    EXPECT_GT (countNear (step0, { 200, 100, 1, 400 }, orange), 150) << "dashed left edge";
    EXPECT_EQ (step0.getPixelAt (150, 300), juce::Colour (0xff222222)) << "the window around it";
    EXPECT_GT (countNear (step0, { 443, 197, 64, 80 }, orange), 300) << "the folder picture";
    // The first step's dot orange, the next one's grey.
    EXPECT_TRUE (near (step0.getPixelAt (35, 125), orange, 8)) << step0.getPixelAt (35, 125).toDisplayString (true);
    EXPECT_TRUE (near (step0.getPixelAt (35, 155), juce::Colour (0xff555555), 8));

    // While the wizard is open the tabs are disabled (drawn at alpha 0.3).
    main.raise();
    juce::Thread::sleep (300);
    const auto opened = main.capture();
    testsupport::savePng (opened, "app-firmware", "tabs-while-open");
    EXPECT_EQ (brightTabPixels (opened), 0) << "tabs still enabled";

    // Cancel at step 0: hidden at once, no question asked; the tabs come back.
    wizard.raise();
    wizard.click (100, 535);
    EXPECT_TRUE (testsupport::waitUntil ([] { return ! firmwareWindowShown(); }, 5000)) << "Cancel did not hide the wizard";
    main.raise();
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        shot = main.capture();
        return brightTabPixels (shot) > 100 && countNear (shot, { 337, barH + 760 * 14 / 100, 400, 40 }, orange) > 20;
    }, 5000)) << "tabs not enabled again, or the page not shown again";
    testsupport::savePng (shot, "app-firmware", "after-cancel");

    EXPECT_TRUE (dataFiles (defaults, true) == before) << "the default files changed";
    EXPECT_FALSE (defaults.getChildFile ("Firmware unpack").exists()
                  && ! defaults.getChildFile ("Firmware unpack").findChildFiles (juce::File::findFiles, true).isEmpty());

    app.signal (SIGTERM);
    EXPECT_TRUE (app.waitForExit (30000));
}

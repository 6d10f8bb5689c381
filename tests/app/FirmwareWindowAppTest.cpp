#include <gtest/gtest.h>
#include "support/AppFolders.h"
#include "support/ChildApp.h"
#include "support/PngSnapshot.h"
#include "support/WindowSampler.h"

#include <map>

// The running Corvala (console type 0, a record of three boards, the
// interface announced on the loopback): the setup page's version row opens
// the version page, whose "Update Firmware" shows the "FIRMWARE UPDATE"
// window at its first step; Cancel there hides it without a question, and
// no default file changes on the way.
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

std::map<juce::String, juce::MemoryBlock> defaultFiles (const juce::File& folder)
{
    std::map<juce::String, juce::MemoryBlock> files;
    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*"))
    {
        const auto name = f.getRelativePathFrom (folder);
        if (name == "corvala.cfg")
            continue;   // the settings are saved on quit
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

TEST (CorvalaFirmwareWindow, VersionRowOpensTheVersionPageAndItsButtonTheWizard)
{
    testsupport::AppFolders f (true);
    f.writeWindowSettings (16, 0);
    const auto defaults = f.settings().getParentDirectory();
    const auto record = defaults.getChildFile ("vFirmware.json");
    record.replaceWithText ("{\r\n  \"level\": [\r\n"
                            "    {\"version\": \"1.0.0\", \"date\": \"1 Jan 2025\", \"description\": \"comm board\"},\r\n"
                            "    {\"version\": \"1.0.0\", \"date\": \"2 Jan 2025\", \"description\": \"master board\"},\r\n"
                            "    {\"version\": \"1.0.0\", \"date\": \"3 Jan 2025\", \"description\": \"slave board\"}\r\n"
                            "  ]\r\n}\r\n");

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
    const auto before = defaultFiles (defaults);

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
    EXPECT_TRUE (near (shot.getPixelAt (versionRow.getCentreX(), versionRow.getY() + 4), juce::Colour (0xff2a3238), 40))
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

    EXPECT_TRUE (defaultFiles (defaults) == before) << "the default files changed";
    EXPECT_FALSE (defaults.getChildFile ("Firmware unpack").exists()
                  && ! defaults.getChildFile ("Firmware unpack").findChildFiles (juce::File::findFiles, true).isEmpty());

    app.signal (SIGTERM);
    EXPECT_TRUE (app.waitForExit (30000));
}

#include <gtest/gtest.h>
#include "support/AppFolders.h"
#include "support/ChildApp.h"
#include "support/InterfaceReports.h"
#include "support/PngSnapshot.h"
#include "support/QztFixture.h"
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

std::vector<Message> versionReport (int board, int word) { return testsupport::interfaceWordReport (34, board, word); }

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

/** The default files but the settings (saved on quit), the private staging
    folder (checked on its own) and, unless asked for, the record. */
std::map<juce::String, juce::MemoryBlock> dataFiles (const juce::File& folder, bool withRecord = false)
{
    std::map<juce::String, juce::MemoryBlock> files;
    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*"))
    {
        const auto name = f.getRelativePathFrom (folder);
        if (name == "corvala.cfg" || name.startsWith ("Firmware unpack") || (name == "vFirmware.json" && ! withRecord))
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

int countNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 24)
{
    int n = 0;
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += near (image.getPixelAt (x, y), colour, tolerance) ? 1 : 0;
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
    ASSERT_TRUE (f.toInterfaceInput (testsupport::interfaceAnnounce()));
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

namespace
{
/** The running Corvala of console type 0 with the record of three boards,
    its interface announced on the loopback and the boards' versions
    reported (2.1.3, 2.1.4 and 3.0.5). */
struct LinkedCorvala
{
    ::testing::AssertionResult start()
    {
        f.writeWindowSettings (16, 0);
        defaults = f.settings().getParentDirectory();
        record = writeThreeBoardRecord (defaults);

        app = std::make_unique<testsupport::ChildApp> (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
        if (! app->started())
            return ::testing::AssertionFailure() << "Corvala not started";
        if (! testsupport::waitUntil ([&] { return main.findWindow(); }, 30000))
            return ::testing::AssertionFailure() << "no 1024 x 760 window";

        // The interface announces itself and reports its three boards' versions.
        if (! f.toInterfaceInput (testsupport::interfaceAnnounce()))
            return ::testing::AssertionFailure() << "the loopback's input never opened";
        juce::Thread::sleep (500);
        for (auto [board, word] : { std::pair { 90, 0x213 }, { 91, 0x214 }, { 92, 0x305 } })
            f.toInterfaceInput (versionReport (board, word));
        if (! testsupport::waitUntil ([&] {
                return juce::JSON::parse (record.loadFileAsString())["level"][2]["version"].toString() == "3.0.5";
            }, 10000))
            return ::testing::AssertionFailure() << "versions not recorded: " << record.loadFileAsString();
        juce::Thread::sleep (300);
        return ::testing::AssertionSuccess();
    }

    /** SETUP (the fourth of type 0's five tabs), scrolled to its end, then its version row. */
    ::testing::AssertionResult failureShowing (const char* what)
    {
        return ::testing::AssertionFailure() << what << "; the main window in "
                                             << testsupport::savePng (main.capture(), "app-firmware", "failed").getFullPathName();
    }

    ::testing::AssertionResult openVersionPage (juce::Image& shot)
    {
        if (! main.clickUntil (623 + 88, 13 + 30, [&] {
                shot = main.capture();
                return shot.getPixelAt (623 + 6, 13 + 30).getRed() > 0x70;
            }))
            return failureShowing ("SETUP not selected");
        juce::Thread::sleep (300);
        // The page scrolled to its end: 972 high in the 675 of the viewport
        // ((135 + 9) % of 675 on type 0). The version row's button is the first
        // of the navigation rows: at 78 % of the 1016 wide page, row 102 %, 42 high.
        const juce::Rectangle<int> versionRow (792, barH + 689 - (972 - 675), 162, 42);
        main.wheel (500, 400, 30);
        testsupport::waitUntil ([&] {
            shot = main.capture();
            return near (shot.getPixelAt (versionRow.getCentreX(), versionRow.getY() + 4), juce::Colour (0xff1e0e05), 40);
        }, 5000);
        testsupport::savePng (shot, "app-firmware", "setup");
        const auto rowColour = shot.getPixelAt (versionRow.getCentreX(), versionRow.getY() + 4);
        if (! near (rowColour, juce::Colour (0xff1e0e05), 40))
            return ::testing::AssertionFailure() << "the version row's button " << rowColour.toDisplayString (true);

        // The version page: its firmware panel (#222222 under a whitesmoke
        // outline) and the first board row's orange values.
        const int panelTop = barH + 22 * 675 / 672;
        if (! main.clickUntil (versionRow.getCentreX(), versionRow.getCentreY(), [&] {
                shot = main.capture();
                return shot.getPixelAt (30, panelTop + 20) == juce::Colour (0xff222222)
                       && countNear (shot, { 337, barH + 760 * 14 / 100, 400, 40 }, orange) > 20;
            }))
            return failureShowing ("no version page");
        juce::Thread::sleep (300);
        shot = main.capture();
        return ::testing::AssertionSuccess();
    }

    /** "Update Firmware" (enabled: the interface is linked) shows the wizard. */
    ::testing::AssertionResult openWizard()
    {
        const int T = 38;
        const juce::Rectangle<int> update (1024 * 5 / 100, barH + (T + 21) * 675 / 100, 250 * 675 / 672, 8 * 675 / 100);
        if (! main.clickUntil (update.getCentreX(), update.getCentreY(), [] { return firmwareWindowShown(); }))
            return failureShowing ("no FIRMWARE UPDATE window");
        return ::testing::AssertionSuccess();
    }

    /** Quits Corvala as the system would. */
    bool quit()
    {
        app->signal (SIGTERM);
        return app->waitForExit (30000);
    }

    testsupport::AppFolders f { true };
    juce::File defaults, record;
    std::unique_ptr<testsupport::ChildApp> app;
    WindowSampler main;
};
} // namespace

// The setup page's version row opens the version page with the three rows'
// values; its "Update Firmware" shows the "FIRMWARE UPDATE" window at its
// first step; Cancel there hides it without a question, and no default file
// changes on the way.
TEST (CorvalaFirmwareWindow, VersionRowOpensTheVersionPageAndItsButtonTheWizard)
{
    LinkedCorvala run;
    ASSERT_TRUE (run.start()) << run.f.stderrFile ("stderr.txt").loadFileAsString();
    auto& main = run.main;
    const auto before = dataFiles (run.defaults, true);

    // A window mapped at start-up (before the request) is left where it is:
    // the request below is then seen by the tabs it disables.
    if (firmwareWindowShown())
    {
        WindowSampler wizard (800, 600, "FIRMWARE UPDATE");
        ASSERT_TRUE (wizard.findWindow());
        juce::Thread::sleep (300);
        testsupport::savePng (wizard.capture(), "app-firmware", "wizard-at-start-up");
    }

    juce::Image shot;
    ASSERT_TRUE (run.openVersionPage (shot));
    testsupport::savePng (shot, "app-firmware", "version-page");
    for (int row = 0; row < 3; ++row)
        for (int line = 0; line < 3; ++line)
        {
            const int y = barH + 760 * (14 + 12 * row + 3 * line) / 100;
            EXPECT_GT (countNear (shot, { 337, y, 400, 40 }, orange), 20) << "row " << row << " line " << line;
        }
    EXPECT_EQ (countNear (shot, { 337, barH + 760 * (14 + 36) / 100, 400, 30 }, orange), 0) << "no fourth row";

    EXPECT_GT (brightTabPixels (shot), 100) << "tabs enabled before the request";

    ASSERT_TRUE (run.openWizard());
    WindowSampler wizard (800, 600, "FIRMWARE UPDATE");
    ASSERT_TRUE (wizard.findWindow());
    // Mapped first and drawn a moment later on a bare X server: its window and drop zone.
    juce::Image step0;
    testsupport::waitUntil ([&] {
        step0 = wizard.capture();
        return step0.getPixelAt (150, 300) == juce::Colour (0xff222222) && step0.getPixelAt (215, 115) == juce::Colour (0xff111111)
               && countNear (step0, { 443, 197, 64, 80 }, orange) > 300;
    }, 5000);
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

    // Neither the version page's back button nor a tab leaves the page while
    // the wizard is open, and the wizard stays shown.
    for (auto point : { juce::Point<int> { 60, 144 }, juce::Point<int> { 110, 42 } })
    {
        main.click (point.x, point.y);
        juce::Thread::sleep (500);
        EXPECT_GT (countNear (main.capture(), { 337, barH + 760 * 14 / 100, 400, 40 }, orange), 20)
            << "the click at " << point.toString() << " left the version page";
    }
    EXPECT_TRUE (firmwareWindowShown());
    wizard.raise();

    // Cancel at step 0: hidden at once, no question asked; the tabs come back.
    EXPECT_TRUE (wizard.clickUntil (100, 535, [] { return ! firmwareWindowShown(); })) << "Cancel did not hide the wizard";
    main.raise();
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        shot = main.capture();
        return brightTabPixels (shot) > 100 && countNear (shot, { 337, barH + 760 * 14 / 100, 400, 40 }, orange) > 20;
    }, 5000)) << "tabs not enabled again, or the page not shown again";
    testsupport::savePng (shot, "app-firmware", "after-cancel");

    EXPECT_TRUE (dataFiles (run.defaults, true) == before) << "the default files changed";
    EXPECT_FALSE (run.defaults.getChildFile ("Firmware unpack").exists()
                  && ! run.defaults.getChildFile ("Firmware unpack").findChildFiles (juce::File::findFiles, true).isEmpty());

    EXPECT_TRUE (run.quit());
}

namespace
{
/** The update file's chooser: on a desktop with no chooser helper of its
    own, JUCE's file dialog, a window of its own with this title. */
const juce::String chooserTitle ("Please select the zip you want to load...");

bool chooserShown()
{
    WindowSampler chooser (chooserTitle);
    return chooser.findWindow();
}

/** Picks the file through the drop zone's "Open File" ("Change File" once a
    file is chosen): its full path typed into the dialog's file name box, one
    Return to go to it and one to open it. */
::testing::AssertionResult pickInChooser (WindowSampler& wizard, const juce::File& file, const char* shotName = nullptr)
{
    WindowSampler chooser (chooserTitle);
    if (! wizard.clickUntil (200 + 275, 100 + 251 + 22, [&] { return chooser.findWindow(); }))
        return ::testing::AssertionFailure() << "no chooser";

    // The file name box: the last row of the browser, over the dialog's
    // buttons; typed into once the dialog has drawn it, and again should a
    // busy machine have lost the keys.
    const juce::Point<int> nameBox (chooser.windowW / 2 + 25, chooser.windowH - 62);
    if (! testsupport::waitUntil ([&] {
            const auto shot = chooser.capture();
            return shot.getPixelAt (nameBox.x, nameBox.y) != shot.getPixelAt (nameBox.x, nameBox.y - 40);
        }, 10000))
        return ::testing::AssertionFailure() << "the chooser's file name box never drawn";
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        chooser.click (nameBox.x, nameBox.y);
        juce::Thread::sleep (100);
        if (attempt > 0)
        {
            // Whatever an earlier attempt left in the box goes first.
            chooser.pressKey (XK_End);
            for (int i = 0; i < file.getFullPathName().length() + 8; ++i)
                chooser.pressKey (XK_BackSpace);
        }
        chooser.typeText (file.getFullPathName());
        chooser.pressReturn();
        if (shotName != nullptr && attempt == 0)
        {
            juce::Thread::sleep (300);
            testsupport::savePng (chooser.capture(), "app-firmware", shotName);
        }
        chooser.pressReturn();
        if (testsupport::waitUntil ([] { return ! chooserShown(); }, 5000))
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the chooser stayed open";
}

/** The wizard's Next button (caption by step) drawn enabled: its orange at
    alpha 1 (a little paler, and brighter under the pointer, as buttons are
    drawn), where at alpha 0.5 it is a dark brown. */
bool nextEnabled (const juce::Image& shot)
{
    const auto c = shot.getPixelAt (655, 519);
    return c.getRed() > 0xf0 && c.getGreen() > 0x80 && c.getGreen() < 0xd0 && c.getBlue() < 0x70;
}

/** The turning emblem's place in the middle of the panel, captured twice a
    few frames apart: whether it moved in between. */
bool emblemTurns (WindowSampler& wizard)
{
    const juce::Rectangle<int> emblem (400, 175, 150, 150);
    const auto first = wizard.capture().getClippedImage (emblem).createCopy();
    juce::Thread::sleep (250);
    const auto second = wizard.capture().getClippedImage (emblem);
    for (int y = 0; y < emblem.getHeight(); ++y)
        for (int x = 0; x < emblem.getWidth(); ++x)
            if (first.getPixelAt (x, y) != second.getPixelAt (x, y))
                return true;
    return false;
}

/** The rightmost pixel of a progress bar's fill in row y, or -1. */
int fillEnd (const juce::Image& shot, int y)
{
    for (int x = 250 + 475; --x >= 250;)
        if (near (shot.getPixelAt (x, y), juce::Colour (0xfff17a26), 20))
            return x;
    return -1;
}

/** The interface on the loopback during a firmware transfer: it answers
    every message the transfer waits on, as it receives them, and announces
    itself now and then as a live interface does. */
struct PlayedInterface
{
    explicit PlayedInterface (testsupport::AppFolders& folders) : f (folders) {}

    std::vector<testsupport::FirmwareMessage> received() const { return testsupport::firmwareMessages (f.midiOutBytes()); }

    /** Answers until the messages received satisfy done (checked before
        answering, so the transfer holds at the message that satisfied it). */
    template <typename Done>
    bool answerUntil (Done done, int timeoutMs)
    {
        return testsupport::waitUntil ([&]
        {
            const auto messages = received();
            if (done (messages))
                return true;
            for (; answered < messages.size(); ++answered)
                if (testsupport::awaitsAcknowledgement (messages[answered]))
                    f.toInterfaceInput (testsupport::firmwareAcknowledgement());
            keepAnnouncing();
            return false;
        }, timeoutMs);
    }

    void keepAnnouncing()
    {
        const auto now = juce::Time::getMillisecondCounter();
        if (now - lastAnnounce > 1000)
        {
            f.toInterfaceInput (testsupport::interfaceAnnounce());
            lastAnnounce = now;
        }
    }

    testsupport::AppFolders& f;
    size_t answered = 0;
    juce::uint32 lastAnnounce = 0;
};

int countOf (const std::vector<testsupport::FirmwareMessage>& messages, int n)
{
    return testsupport::countFirmwareMessages (messages, n);
}
} // namespace

// The reviewer's run of an update on the running Corvala (type 0): a file
// picked in the chooser, an older one refused and a newer level-2 one
// accepted, its upload acknowledged block by block by the interface on the
// loopback, the boards' stage reports leading to the reboot step, and Finish
// recording the update and nothing else.
TEST (CorvalaFirmwareWindow, UpdateFromTheChooserThroughTheUploadToFinish)
{
    for (auto& folder : juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", {}), ":", {}))
        for (auto helper : { "zenity", "kdialog" })
            if (juce::File::isAbsolutePath (folder) && juce::File (folder).getChildFile (helper).existsAsFile())
                GTEST_SKIP() << "the desktop's chooser (" << helper << ") would stand in for the dialog this test types into";

    LinkedCorvala run;
    ASSERT_TRUE (run.start()) << run.f.stderrFile ("stderr.txt").loadFileAsString();
    const auto before = dataFiles (run.defaults);

    // An older update for the first board, named longer than the drop zone is
    // wide, and a newer one for the second board.
    const auto updates = run.f.scratch.dir.getChildFile ("updates");
    const auto older = testsupport::writeUpdate (updates, "fw-older-build-for-the-comm-board-with-a-name-longer-than-the-zone",
                                                 testsupport::qztManifest (0, 1, "2.0.0"), testsupport::qztImage (300));
    const auto image = testsupport::qztImage (700);   // three blocks, the last one partial
    const auto newer = testsupport::writeUpdate (updates, "fw-master-2.2.0",
                                                 testsupport::qztManifest (0, 2, "2.2.0", "12 Mar 2026", "master board code",
                                                                           "installed by the reviewer"),
                                                 image);

    juce::Image shot;
    ASSERT_TRUE (run.openVersionPage (shot));
    ASSERT_TRUE (run.openWizard());
    WindowSampler wizard (800, 600, "FIRMWARE UPDATE");
    ASSERT_TRUE (wizard.findWindow());
    juce::Thread::sleep (300);

    // Step 0 with the older file chosen: the solid frame, the emblem, the name
    // cut with an ellipsis at both sides of the zone, Next enabled.
    ASSERT_TRUE (pickInChooser (wizard, older, "chooser"));
    wizard.raise();
    ASSERT_TRUE (wizard.waitUntilRepainted ([&] {
        shot = wizard.capture();
        return countNear (shot, { 201, 100, 1, 400 }, orange) > 380 && nextEnabled (shot);
    })) << "no file chosen";
    // The emblem in the folder picture's place once its move has ended: it
    // reaches higher than the folder.
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        shot = wizard.capture();
        return countNear (shot, { 433, 188, 82, 6 }, orange) > 20;
    }, 5000)) << "the emblem not shown";
    juce::Thread::sleep (100);
    shot = wizard.capture();
    testsupport::savePng (shot, "app-firmware", "wizard-step0-file-chosen");
    EXPECT_GT (countNear (shot, { 205, 300, 40, 25 }, orange), 10) << "the name starts at the zone's left";
    EXPECT_GT (countNear (shot, { 731, 312, 15, 4 }, orange), 3) << "an ellipsis' dots at its right";
    EXPECT_EQ (countNear (shot, { 731, 298, 15, 13 }, orange), 0) << "no letter after them";
    EXPECT_EQ (countNear (shot, { 300, 340, 350, 30 }, orange), 0) << "the no-file texts gone";

    // Step 1, older: the name orange in the first line, the version red, Update disabled.
    ASSERT_TRUE (wizard.clickUntil (700, 535, [&] {
        shot = wizard.capture();
        return shot.getPixelAt (215, 115) == juce::Colour (0xff111111)
               && countNear (shot, { 220, 250, 500, 50 }, juce::Colour (0xffffa500), 8) > 50;
    })) << "no confirmation step";
    juce::Thread::sleep (300);
    shot = wizard.capture();
    testsupport::savePng (shot, "app-firmware", "wizard-step1-incompatible");
    EXPECT_GT (countNear (shot, { 220, 250, 500, 50 }, juce::Colours::white, 8), 100) << "the first line's white text";
    EXPECT_GT (countNear (shot, { 220, 300, 500, 50 }, juce::Colours::white, 8), 100) << "the second line";
    EXPECT_EQ (countNear (shot, { 220, 300, 500, 50 }, juce::Colour (0xffffa500), 8), 0) << "nothing orange in it";
    EXPECT_GT (countNear (shot, { 380, 150, 200, 50 }, juce::Colour (0xffff0000), 16), 20) << "the version red";
    EXPECT_FALSE (nextEnabled (shot)) << "Update enabled for an older version";
    EXPECT_TRUE (near (shot.getPixelAt (35, 155), orange, 8)) << "the second step's dot";

    // Back to step 0, then the newer file through "Change File".
    ASSERT_TRUE (wizard.clickUntil (580, 535, [&] {
        shot = wizard.capture();
        return near (shot.getPixelAt (35, 125), orange, 8) && ! nextEnabled (shot);
    })) << "Back did not return to a step 0 with no file";
    ASSERT_TRUE (pickInChooser (wizard, newer));
    wizard.raise();
    ASSERT_TRUE (wizard.waitUntilRepainted ([&] { return nextEnabled (wizard.capture()); })) << "no file chosen";

    // Step 1, compatible: the name and "Update" orange, the version green, Update enabled.
    ASSERT_TRUE (wizard.clickUntil (700, 535, [&] {
        shot = wizard.capture();
        return countNear (shot, { 220, 300, 500, 50 }, juce::Colour (0xffffa500), 8) > 20 && nextEnabled (shot);
    })) << "the newer update not offered";
    juce::Thread::sleep (300);
    shot = wizard.capture();
    testsupport::savePng (shot, "app-firmware", "wizard-step1-compatible");
    EXPECT_GT (countNear (shot, { 220, 250, 500, 50 }, juce::Colour (0xffffa500), 8), 50) << "the name orange";
    EXPECT_GT (countNear (shot, { 380, 150, 200, 50 }, juce::Colour (0xff00c504), 16), 20) << "the version green";
    EXPECT_EQ (countNear (shot, { 380, 150, 200, 50 }, juce::Colour (0xffff0000), 16), 0);
    EXPECT_TRUE (run.defaults.getChildFile ("Firmware unpack").getChildFile ("fw-master-2.2.0.krw").existsAsFile());

    // Update: step 2, two bars (level 2), the interface acknowledging the
    // transfer's steps. It holds after each block end so the first bar can be
    // seen at a third and at two thirds.
    const int firstBarY = (480 - 30 * 2) + 3, secondBarY = firstBarY + 30;
    PlayedInterface iface (run.f);
    ASSERT_TRUE (wizard.clickUntil (700, 535, [&] { return near (wizard.capture().getPixelAt (35, 185), orange, 8); }))
        << "Update did not start the upload";
    int previousEnd = 250;
    for (int blocks = 1; blocks <= 2; ++blocks)
    {
        ASSERT_TRUE (iface.answerUntil ([&] (auto& m) { return countOf (m, FirmwareTransfer::blockEnd) == blocks; }, 20000))
            << "block " << blocks << " not sent; messages so far " << iface.received().size();
        const int expectedEnd = 250 + 475 * blocks / 3;
        EXPECT_TRUE (testsupport::waitUntil ([&] {
            shot = wizard.capture();
            return std::abs (fillEnd (shot, firstBarY) - expectedEnd) < 12;
        }, 5000)) << "the first bar ends at " << fillEnd (shot, firstBarY) << ", not near " << expectedEnd;
        testsupport::savePng (shot, "app-firmware", "wizard-step2-uploading-" + juce::String (blocks));
        EXPECT_GT (fillEnd (shot, firstBarY), previousEnd) << "the bar did not move";
        previousEnd = fillEnd (shot, firstBarY);
        EXPECT_TRUE (near (shot.getPixelAt (35, 185), orange, 8)) << "the third step's dot";
        EXPECT_EQ (fillEnd (shot, secondBarY), -1) << "the second bar empty during the upload";
        EXPECT_GT (countNear (shot, { 275, 370, 400, 50 }, juce::Colours::white, 8), 100) << "the status line";
        if (blocks == 1)
        {
            EXPECT_TRUE (emblemTurns (wizard)) << "the emblem stands still during the upload";
        }
    }
    ASSERT_TRUE (iface.answerUntil ([&] (auto& m) { return countOf (m, FirmwareTransfer::lastClose) == 1; }, 20000))
        << "the transfer did not close";

    // What the interface received: one opening and closing for level 2, three
    // blocks, and the image's bytes (the last block padded with zeros).
    const auto messages = iface.received();
    EXPECT_EQ (countOf (messages, FirmwareTransfer::openMessage), 1);
    EXPECT_EQ (countOf (messages, FirmwareTransfer::blockHeader), 3);
    EXPECT_EQ (countOf (messages, FirmwareTransfer::blockEnd), 3);
    std::vector<uint8_t> sent;
    for (auto& m : messages)
    {
        if (m.n == FirmwareTransfer::openMessage || m.n == FirmwareTransfer::firstClose)
        {
            EXPECT_EQ (m.low, 2) << "the level";
        }
        if (m.n == FirmwareTransfer::dataByte)
            sent.push_back ((uint8_t) (m.high << 7 | m.low));
    }
    std::vector<uint8_t> padded ((const uint8_t*) image.getData(), (const uint8_t*) image.getData() + image.getSize());
    padded.resize (3 * 256, 0);
    EXPECT_TRUE (sent == padded) << "sent " << sent.size() << " bytes";

    // The boards' stage reports (register 66: stage 2, block): the second bar
    // follows them, and the report of the last block leads to the reboot step.
    auto stageReport = [&] (int block) { return run.f.toInterfaceInput (testsupport::interfaceWordReport (66, 0, 2 * 1024 + block)); };
    ASSERT_TRUE (stageReport (0));
    ASSERT_TRUE (stageReport (1));
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        shot = wizard.capture();
        return std::abs (fillEnd (shot, secondBarY) - (250 + 475 / 3)) < 12;
    }, 5000)) << "the second bar ends at " << fillEnd (shot, secondBarY);
    testsupport::savePng (shot, "app-firmware", "wizard-step2-stage-reports");
    EXPECT_TRUE (near (shot.getPixelAt (35, 185), orange, 8)) << "still uploading";
    ASSERT_TRUE (stageReport (2));

    // Step 4: the reboot hint, the emblem in the middle, the link's square,
    // Finish enabled and no Cancel.
    ASSERT_TRUE (testsupport::waitUntil ([&] {
        iface.keepAnnouncing();
        shot = wizard.capture();
        return near (shot.getPixelAt (35, 245), orange, 8) && nextEnabled (shot);
    }, 5000)) << "no reboot step";
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        shot = wizard.capture();
        return countNear (shot, { 200, 310, 550, 150 }, juce::Colour (0xfff5f5f5), 8) > 200;
    }, 5000)) << "the reboot hint not faded in";
    juce::Thread::sleep (300);
    shot = wizard.capture();
    testsupport::savePng (shot, "app-firmware", "wizard-step4");
    EXPECT_TRUE (near (shot.getPixelAt (257, 457), juce::Colour (0xff00ff00), 8)) << "MIX ON's square "
        << shot.getPixelAt (257, 457).toDisplayString (true);
    EXPECT_EQ (countNear (shot, { 50, 515, 100, 40 }, juce::Colours::white, 40), 0) << "Cancel still shown";
    EXPECT_FALSE (emblemTurns (wizard)) << "the emblem still turning while the interface reboots";

    // Finish: the record holds the update for the second board, the rest is untouched.
    const auto recordBefore = juce::JSON::parse (run.record.loadFileAsString());
    ASSERT_TRUE (wizard.clickUntil (700, 535, [] { return ! firmwareWindowShown(); })) << "Finish did not close the wizard";
    const auto text = run.record.loadFileAsString();
    const auto record = juce::JSON::parse (text);
    EXPECT_EQ (record["note"].toString(), "installed by the reviewer");
    ASSERT_EQ (record["level"].size(), 3) << text;
    EXPECT_EQ (record["level"][1]["version"].toString(), "2.2.0");
    EXPECT_EQ (record["level"][1]["date"].toString(), "12 Mar 2026");
    EXPECT_EQ (record["level"][1]["description"].toString(), "master board code");
    for (int i : { 0, 2 })
        EXPECT_EQ (juce::JSON::toString (record["level"][i]), juce::JSON::toString (recordBefore["level"][i])) << i;
    EXPECT_LT (text.indexOf ("\"note\""), text.indexOf ("\"level\"")) << text;
    const auto version = text.indexOf ("\"version\": \"2.2.0\""), date = text.indexOf ("\"date\": \"12 Mar 2026\"");
    EXPECT_GE (version, 0) << text;
    EXPECT_LT (version, date) << "the entry's keys in order";
    EXPECT_LT (date, text.indexOf ("\"description\": \"master board code\"")) << text;
    EXPECT_TRUE (text.contains ("\r\n"));
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n')) << "every line ends in CRLF";

    const auto after = dataFiles (run.defaults);
    EXPECT_TRUE (after == before) << "a default file other than the record changed: " << [&]
    {
        juce::StringArray changed;
        for (auto& [name, data] : after)
            if (before.count (name) == 0 || before.at (name) != data)
                changed.add (name);
        for (auto& [name, data] : before)
            if (after.count (name) == 0)
                changed.add (name);
        return changed.joinIntoString (", ");
    }();
    const auto staging = run.defaults.getChildFile ("Firmware unpack");
    EXPECT_TRUE (! staging.exists() || staging.getNumberOfChildFiles (juce::File::findFilesAndDirectories) == 0)
        << "the staging folder not emptied";

    // The interface back from its reboot reports its boards: the version
    // page shows the second board's new version with the recorded date and
    // description (longer than the old one).
    const juce::Rectangle<int> masterDescriptionEnd (455, barH + 760 * (14 + 12 + 6) / 100, 60, 40);
    run.main.raise();
    ASSERT_TRUE (testsupport::waitUntil ([&] { return countNear (run.main.capture(), { 337, barH + 760 * 14 / 100, 400, 40 }, orange) > 20; }, 5000))
        << "the version page not shown again";
    EXPECT_EQ (countNear (run.main.capture(), masterDescriptionEnd, orange), 0) << "the old description is shorter";
    for (auto [board, word] : { std::pair { 90, 0x213 }, { 91, 0x220 }, { 92, 0x305 } })
        ASSERT_TRUE (run.f.toInterfaceInput (versionReport (board, word)));
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        shot = run.main.capture();
        return countNear (shot, masterDescriptionEnd, orange) > 10;
    }, 5000)) << "the new description not shown";
    testsupport::savePng (shot, "app-firmware", "version-page-after-update");
    EXPECT_GT (brightTabPixels (shot), 100) << "the tabs not enabled again after Finish";
    EXPECT_EQ (juce::JSON::parse (run.record.loadFileAsString())["level"][1]["date"].toString(), "12 Mar 2026");

    EXPECT_TRUE (run.quit());
}

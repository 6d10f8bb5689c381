#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include "support/AppFolders.h"
#include "support/ChildApp.h"
#include "support/InterfaceReports.h"
#include "support/PngSnapshot.h"

#include "support/WindowSampler.h"

// The running Corvala's setup page and fader calibration page, with the
// interface played through the MIDI loopback: option clicks leave as
// interface commands, option reports light their buttons, and the
// calibration page follows the interface's calibration state.
namespace
{
using Message = testsupport::AppFolders::Message;

/** A register report whose value the interface splits as controller 6 = value >> 1, 38 = its low bit. */
std::vector<Message> reg (int r, int index, int value) { return testsupport::interfaceReport (r, index, value >> 1, value & 1); }

/** The interface command (r, 0, v) as the loopback's output carries it. */
std::vector<Message> command (int r, int v) { return testsupport::interfaceReport (32, r, 0, v); }

int whiteIn (const juce::Image& shot, juce::Rectangle<int> area)
{
    return testsupport::countPixels (shot, area, [] (juce::Colour c) { return c.getBrightness() > 0.85f; });
}

bool isGreen (juce::Colour c) { return c.getGreen() > c.getRed() + 40 && c.getGreen() > c.getBlue() + 40; }

// The main window is 1024 x 760; the page area starts under the 84-high tab bar.
constexpr int tabBar = 84, pageH = 675;
// The setup page lays out in the viewport's visible area: the page width less its scroll bar
// when it scrolls, the whole width when it fits.
constexpr int scrollBar = 8, W = 1024 - scrollBar, fittingW = 1024;
constexpr int Bw = W * 16 / 100, Bh = pageH * 7 / 100;

juce::Point<int> setupButton (int columnPercent, int rowPercent, int scrolled = 0, int height = Bh, int width = W)
{
    return { width * columnPercent / 100 + width * 16 / 200, tabBar + rowPercent * pageH / 100 + height / 2 - scrolled };
}

/** A pixel of a button's body, clear of its caption. */
juce::Colour bodyOf (const juce::Image& shot, juce::Point<int> centre)
{
    return shot.getPixelAt (centre.x - Bw / 2 + 6, centre.y - Bh / 2 + 8);
}

/** The interface announces itself as a console type (setup slot 10) with four banks
    (slot 15): the size change lays the pages out for the new type. The first register
    report after it has the layout editor rebuild and store its blocks, which shows the
    mix page: that happens here, before a test opens SETUP. The pause stays: the mix page
    can come up again well after the store and its master-fader command, with nothing
    outside the window to wait on. */
bool announceConsole (const testsupport::AppFolders& f, int slot10, int banks = 4)
{
    if (! testsupport::waitUntil ([&] { return f.toInterfaceInput (testsupport::interfaceAnnounce()); }, 30000))
        return false;
    const bool sent = f.toInterfaceInput (reg (33, 10, slot10)) && f.toInterfaceInput (reg (32, 10, slot10))
                      && f.toInterfaceInput (reg (33, 15, banks)) && f.toInterfaceInput (reg (32, 81, 0));
    juce::Thread::sleep (2500);
    return sent;
}

/** A navigation button's orange outline, at the top edge of the button centred there. */
bool navigationButtonAt (const juce::Image& shot, juce::Point<int> centre)
{
    return shot.getPixelAt (centre.x, centre.y - Bh * 9 / 20 + 1).getRed() > 0xc0;
}

/** Turns the wheel down over the page and waits until the navigation button centred there
    is in view; the picture of the page as it then stands. */
juce::Image scrollDownTo (testsupport::WindowSampler& main, juce::Point<int> button, int steps)
{
    juce::Image shot;
    main.wheel (512, 400, steps);
    testsupport::waitUntil ([&] {
        shot = main.capture();
        return navigationButtonAt (shot, button);
    }, 5000);
    return shot;
}

/** Clicks a setup button and waits for its interface command on the loopback's output. */
bool clickSends (testsupport::WindowSampler& main, const testsupport::AppFolders& f, juce::Point<int> button,
                 const std::vector<Message>& sent)
{
    const int before = (int) f.midiOut().size();
    main.click (button.x, button.y);
    return testsupport::waitUntil ([&] { return f.find (sent, before) >= 0; }, 10000);
}

/** The confirmation box, a window of its own titled with its question: found, drawn and saved
    as a picture. The main window's picture shows only a blank where the box covers it. */
bool questionShown (const char* title, const char* pictureName)
{
    testsupport::WindowSampler box { juce::String (title) };
    return testsupport::messageBoxShown (box, "app-setup", pictureName, 501);
}

/** The centre of a text tab of the top bar: the text tabs share the width left of
    the square picture tabs, which stand at the right edge. */
juce::Point<int> textTab (int place, int textTabs, int pictureTabs = 0)
{
    const float margin = 1024.0f / 45.0f, square = 59.0f;
    const float pitch = (1024.0f - margin - (float) pictureTabs * (margin + square)) / (float) textTabs;
    return { (int) ((float) place * pitch + margin) + (int) (pitch - margin) / 2, 13 + 30 };
}

std::vector<Message> position (int fader, int raw)
{
    return { { 0x90, (uint8_t) (fader + 1), (uint8_t) ((raw >> 7) + 1) }, { 0x80, (uint8_t) (fader + 1), (uint8_t) (raw & 127) } };
}

bool isOrange (juce::Colour c) { return c.getRed() > 0xe0 && c.getGreen() > 0x60 && c.getGreen() < 0xc0 && c.getBlue() < 0x50; }

const juce::Colour panel (0xff222222), black (0xff000000);

/** A running Corvala, not configured, with a 48-fader settings file and its main window found;
    the interface is played through the MIDI loopback. Stopped as a user would at the end. */
class CorvalaSetupPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        f.writeWindowSettings (48, -1);
        app = std::make_unique<testsupport::ChildApp> (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
        ASSERT_TRUE (app->started());
        ASSERT_TRUE (testsupport::waitUntil ([&] { return main.findWindow(); }, 30000)) << "no 1024 x 760 window";
    }

    void TearDown() override
    {
        app->signal (SIGTERM);
        EXPECT_TRUE (app->waitForExit (30000));
    }

    testsupport::AppFolders f { true };
    std::unique_ptr<testsupport::ChildApp> app;
    testsupport::WindowSampler main;
};
} // namespace

TEST_F (CorvalaSetupPage, OptionsAndCalibrationOnTheRunningBinary)
{
    ASSERT_TRUE (announceConsole (f, 0x91));   // console type 2

    // SETUP (the third tab on type 2) shows the setup page with its options panel.
    const auto mode0 = setupButton (60, 15), mode3 = setupButton (78, 15);
    juce::Image shot;
    main.click (482 + 103, 13 + 30);
    ASSERT_TRUE (testsupport::waitUntil ([&] {
        shot = main.capture();
        return isGreen (bodyOf (shot, mode0));
    }, 10000)) << "no setup page with interface mode 0 on";
    juce::Thread::sleep (300);
    shot = main.capture();
    testsupport::savePng (shot, "app-setup", "type2");
    EXPECT_EQ (shot.getPixelAt (40, tabBar + 60), juce::Colour (0xff222222)) << "options panel";
    EXPECT_EQ (bodyOf (shot, setupButton (24, 15)), juce::Colour (0xff222222)) << "no button 0 at 24 % on type 2";
    EXPECT_FALSE (isGreen (bodyOf (shot, mode3)));
    EXPECT_GT (bodyOf (shot, mode3).getRed(), 0x30) << "button 3 at 78 %";

    // Button 3 asks the interface for mode 3; its report turns button 3 on.
    EXPECT_TRUE (clickSends (main, f, mode3, command (80, 3))) << "(80, 0, 3)";
    ASSERT_TRUE (f.toInterfaceInput (reg (32, 80, 3)));
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        shot = main.capture();
        return isGreen (bodyOf (shot, mode3)) && ! isGreen (bodyOf (shot, mode0));
    }, 10000)) << "button 3 not lit by the report";

    // On STOP after WRITE: the first of three buttons (42 %) asks for (83, 0, 3).
    const auto onStop = setupButton (42, 26);
    EXPECT_TRUE (clickSends (main, f, onStop, command (83, 3))) << "(83, 0, 3)";

    // Scrolled to the bottom, the calibration row's button; "Yes" (Return) opens the page.
    const int contentH = (123 + 9) * pageH / 100, scrolled = contentH - pageH;
    const auto calibrate = setupButton (78, 120, scrolled, Bh * 9 / 10);
    shot = scrollDownTo (main, calibrate, 12);
    testsupport::savePng (shot, "app-setup", "type2-scrolled");
    EXPECT_GT (shot.getPixelAt (calibrate.x, calibrate.y - Bh * 9 / 20 + 1).getRed(), 0xc0) << "orange outline of OPEN";

    const int beforeCalibration = (int) f.midiOut().size();
    main.click (calibrate.x, calibrate.y);
    EXPECT_TRUE (questionShown ("Are you sure you want to access the Calibration page?", "calibration-question"));
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        main.pressReturn();
        return testsupport::waitUntil ([&] { return f.find (command (120, 0), beforeCalibration) >= 0; }, 800);
    }, 15000)) << "the question not answered";

    // Calibration page, 1024 x 675: OFF (750, 15 %) on; ON (525, 15 %).
    auto calibrationButton = [] (int x1024, int yPercent) { return juce::Point<int> (x1024 + 6, tabBar + yPercent * pageH / 100 + 8); };
    const auto on = calibrationButton (525, 15), off = calibrationButton (750, 15), all = calibrationButton (525, 26);
    EXPECT_TRUE (testsupport::waitUntil ([&] { return f.find (command (120, 0), beforeCalibration) >= 0; }, 10000)) << "(120, 0, 0)";
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        shot = main.capture();
        return isGreen (shot.getPixelAt (off.x, off.y)) && ! isGreen (shot.getPixelAt (on.x, on.y));
    }, 10000)) << "calibration page with OFF on";
    testsupport::savePng (shot, "app-setup", "calibration-off");
    EXPECT_EQ (whiteIn (shot, { 51, 190, 150, 35 }), 0);

    // A register-82 report of 1 (inverted event-controller logic) lights INVERTED LOGIC alone.
    const auto inverted = calibrationButton (525, 61), standard = calibrationButton (750, 61),
               detect = calibrationButton (750, 85);
    ASSERT_TRUE (f.toInterfaceInput (reg (32, 82, 1)));
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        shot = main.capture();
        return isGreen (shot.getPixelAt (inverted.x, inverted.y));
    }, 10000)) << "INVERTED LOGIC not lit by 82 = 1";
    testsupport::savePng (shot, "app-setup", "calibration-inverted-logic");
    EXPECT_FALSE (isGreen (shot.getPixelAt (standard.x, standard.y))) << "STANDARD LOGIC";
    EXPECT_FALSE (isGreen (shot.getPixelAt (detect.x, detect.y))) << "DETECT SYSTEM SIZE";

    // The interface reports 17: ON and ALL FADERS on; START CALIBRATION then asks for (120, 0, 2).
    ASSERT_TRUE (f.toInterfaceInput (reg (32, 120, 17)));
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        shot = main.capture();
        return isGreen (shot.getPixelAt (on.x, on.y)) && isGreen (shot.getPixelAt (all.x, all.y));
    }, 10000)) << "ON and ALL FADERS not lit by 17";
    testsupport::savePng (shot, "app-setup", "calibration-on");
    main.click (750 + 100, tabBar + 37 * pageH / 100 + 25);
    EXPECT_TRUE (testsupport::waitUntil ([&] { return f.find (command (120, 2), beforeCalibration) >= 0; }, 10000)) << "(120, 0, 2)";

    // 18 (running) locks the back arrow: a click on it leaves the page where it is.
    ASSERT_TRUE (f.toInterfaceInput (reg (32, 120, 18)));
    juce::Thread::sleep (800);
    const juce::Point<int> back (50 + 10, tabBar + 55 * pageH / 760 + 9);
    main.click (back.x, back.y);
    juce::Thread::sleep (800);
    shot = main.capture();
    testsupport::savePng (shot, "app-setup", "calibration-running");
    EXPECT_TRUE (isGreen (shot.getPixelAt (on.x, on.y))) << "still on the calibration page";

    // 19 (calibrated) frees it: the back arrow returns to the setup page (clicked until the
    // report has been taken; each click before it would leave the page where it is).
    ASSERT_TRUE (f.toInterfaceInput (reg (32, 120, 19)));
    EXPECT_TRUE (main.clickUntil (back.x, back.y, [&] { return ! isGreen (main.capture().getPixelAt (on.x, on.y)); }, 10, 1000))
        << "the calibration page not left after 19";
    main.wheel (512, 400, 12, false);
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        shot = main.capture();
        return whiteIn (shot, { 51, 190, 150, 35 }) > 30;   // "Select Interface Mode"; the calibration page is blank there
    }, 10000)) << "back arrow still locked after 19";
    testsupport::savePng (shot, "app-setup", "back-on-setup");

}

TEST_F (CorvalaSetupPage, ServoPageOnTypeThreeWritesItsSliders)
{
    ASSERT_TRUE (announceConsole (f, 0xa1));   // console type 3

    juce::Image shot;
    main.click (482 + 103, 13 + 30);
    ASSERT_TRUE (testsupport::waitUntil ([&] {
        shot = main.capture();
        return isGreen (bodyOf (shot, setupButton (60, 15)));
    }, 10000)) << "no setup page";
    juce::Thread::sleep (300);
    testsupport::savePng (main.capture(), "app-setup", "type3");

    // The servo row, scrolled into view: "Yes" queues the servo reads 29 and 28, then the page.
    const int scrolled = (134 + 9) * pageH / 100 - pageH;
    const auto servoRow = setupButton (78, 121, scrolled, Bh * 9 / 10);
    shot = scrollDownTo (main, servoRow, 12);
    testsupport::savePng (shot, "app-setup", "type3-scrolled");
    const int before = (int) f.midiOut().size();
    main.click (servoRow.x, servoRow.y);
    EXPECT_TRUE (questionShown ("Are you sure you want to access the Admin page?", "servo-question"));
    const auto servoRead29 = testsupport::interfaceReport (34, 102, 0, 29);
    // The box takes the keyboard once it is up; on a bare X server that can take a moment.
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        juce::Thread::sleep (700);
        main.pressReturn();
        return testsupport::waitUntil ([&] { return f.find (servoRead29, before) >= 0; }, 800);
    }, 15000)) << "servo function 29";

    // The interface reports Kp = 1000 and its saved value 2500.
    ASSERT_TRUE (f.toInterfaceInput (testsupport::interfaceWordReport (68, 3, 1000)));
    ASSERT_TRUE (f.toInterfaceInput (testsupport::interfaceWordReport (69, 3, 2500)));
    // k1 on a 1024 x 675 page: 700 wide at x 200, y 186 under the tab bar; its track from 275 to 888.
    const int k1Y = tabBar + 210 * pageH / 760 + 13;
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        shot = main.capture();
        return shot.getPixelAt (275 + 613 / 2, k1Y - 9).getBrightness() > 0.9f;   // the saved mark's triangle
    }, 10000)) << "no servo page with the saved mark";
    testsupport::savePng (shot, "app-setup", "servo-type3");

    // A click on k1's track moves it; the page writes the new value as servo parameter 3.
    const int beforeMove = (int) f.midiOut().size();
    main.click (275 + 613 * 4 / 5, k1Y);
    const auto parameter3 = testsupport::interfaceReport (34, 102, 0, 3);
    EXPECT_TRUE (testsupport::waitUntil ([&] { return f.find (parameter3, beforeMove) >= 0; }, 10000)) << "no write of k1";
    juce::Thread::sleep (300);
    // Then the value (servo function 103), near four fifths of k1's 0 to 5000.
    const auto out = f.midiOut();
    int written = -1;
    for (size_t i = (size_t) std::max (0, f.find (parameter3, beforeMove)); written < 0 && i + 3 < out.size(); ++i)
        if (out[i] == Message { 0xb1, 99, 34 } && out[i + 1] == Message { 0xb1, 98, 103 } && out[i + 2][1] == 6 && out[i + 3][1] == 38)
            written = out[i + 2][2] * 128 + out[i + 3][2];
    EXPECT_GT (written, 3600) << "k1's value after the click";
    EXPECT_LT (written, 4400) << "k1's value after the click";
    testsupport::savePng (main.capture(), "app-setup", "servo-type3-moved");

}

namespace
{
juce::Point<int> navigationButton (int rowPercent, int scrolled = 0, int width = W)
{
    return setupButton (78, rowPercent, scrolled, Bh * 9 / 10, width);
}

/** An option button of a page that fits the viewport. */
juce::Point<int> fitted (int columnPercent, int rowPercent) { return setupButton (columnPercent, rowPercent, 0, Bh, fittingW); }

bool captionIn (const juce::Image& shot, juce::Point<int> centre)
{
    return testsupport::countPixels (shot, { centre.x - Bw / 4, centre.y - Bh / 4, Bw / 2, Bh / 2 },
                    [] (juce::Colour c) { return c.getBrightness() > 0.6f; }) > 10;
}

/** Clicks SETUP until the setup page shows: interface-mode button 0 lit where the type places it.
    The click is repeated, since a size change can bring the mix page up a moment after it. */
bool openSetup (testsupport::WindowSampler& main, juce::Point<int> setupTab, juce::Point<int> lit, juce::Image& shot)
{
    const bool shown = main.clickUntil (setupTab.x, setupTab.y, [&] {
        shot = main.capture();
        return isGreen (bodyOf (shot, lit));
    }, 10, 1000);
    juce::Thread::sleep (300);
    shot = main.capture();
    if (! shown)
        testsupport::savePng (shot, "app-setup", "setup-not-shown");
    return shown;
}
} // namespace

TEST_F (CorvalaSetupPage, RowsOfTheUnconfiguredTypeZeroAndTypeFourConsoles)
{
    juce::Thread::sleep (1500);

    // Not configured: SETUP is the third of four tabs. Interface modes 0 and 3 at 60 and 78 %,
    // the three on-stop buttons, Save and the version row; no mix-layout or test rows.
    juce::Image shot;
    ASSERT_TRUE (openSetup (main, textTab (2, 4), fitted (60, 15), shot)) << "no setup page on type -1";
    testsupport::savePng (shot, "app-setup", "type-1");
    EXPECT_EQ (bodyOf (shot, fitted (24, 15)), panel);
    EXPECT_EQ (bodyOf (shot, fitted (42, 15)), panel);
    EXPECT_GT (bodyOf (shot, fitted (78, 15)).getRed(), 0x30) << "button 3 at 78 %";
    for (int column : { 42, 60 })
        EXPECT_GT (bodyOf (shot, fitted (column, 26)).getRed(), 0x30) << "on-stop button at " << column << " %";
    EXPECT_TRUE (isGreen (bodyOf (shot, fitted (78, 26)))) << "button 12 on with option byte 7 = 0";
    EXPECT_TRUE (navigationButtonAt (shot, navigationButton (58, 0, fittingW))) << "version row";
    EXPECT_EQ (shot.getPixelAt (navigationButton (68, 0, fittingW).x, navigationButton (68, 0, fittingW).y), black) << "nothing under the version row";
    // The button at 60 % of the mode row is interface mode 0 here.
    EXPECT_TRUE (clickSends (main, f, fitted (60, 15), command (80, 0))) << "(80, 0, 0) from button 0";

    // Type 0 with 32 faders: SETUP is the fourth of five tabs; modes 0 to 3 from 24 %,
    // button 11 captioned, and a page taller than the viewport.
    ASSERT_TRUE (announceConsole (f, 0x01));
    ASSERT_TRUE (openSetup (main, textTab (3, 5), setupButton (24, 15), shot)) << "no setup page on type 0";
    testsupport::savePng (shot, "app-setup", "type0");
    for (int column : { 42, 60, 78 })
    {
        EXPECT_FALSE (isGreen (bodyOf (shot, setupButton (column, 15))));
        EXPECT_GT (bodyOf (shot, setupButton (column, 15)).getRed(), 0x30) << "interface mode at " << column << " %";
    }
    EXPECT_TRUE (captionIn (shot, setupButton (60, 26))) << "button 11's caption";
    EXPECT_TRUE (clickSends (main, f, setupButton (60, 26), command (83, 2))) << "(83, 0, 2) from LATCH";

    // Scrolled to the bottom: the mix-layout, recall-layout and test rows close the page.
    const int scrolled = (135 + 9) * pageH / 100 - pageH;
    shot = scrollDownTo (main, navigationButton (132, scrolled), 20);
    testsupport::savePng (shot, "app-setup", "type0-scrolled");
    for (int row : { 112, 122, 132 })
        EXPECT_TRUE (navigationButtonAt (shot, navigationButton (row, scrolled))) << "navigation row at " << row << " %";
    EXPECT_EQ (shot.getPixelAt (navigationButton (142, scrolled).x, tabBar + pageH - 5), black) << "nothing under the test row";

    // Type 4 with 48 faders: interface mode 3 alone, on-stop buttons 10 and 11 at 60 and 78 %,
    // the navigation rows down to the servo page's; the page fits the viewport.
    ASSERT_TRUE (announceConsole (f, 0xb1, 6));
    main.wheel (512, 400, 20, false);
    ASSERT_TRUE (main.clickUntil (textTab (2, 4).x, textTab (2, 4).y, [&] {
        shot = main.capture();
        return navigationButtonAt (shot, navigationButton (88, 0, fittingW));
    }, 10, 1000)) << "no setup page on type 4";
    testsupport::savePng (shot, "app-setup", "type4");
    for (int column : { 24, 42, 60 })
        EXPECT_EQ (bodyOf (shot, fitted (column, 15)), panel) << "interface mode at " << column << " %";
    EXPECT_GT (bodyOf (shot, fitted (78, 15)).getRed(), 0x30) << "button 3 at 78 %";
    EXPECT_EQ (bodyOf (shot, fitted (42, 26)), panel) << "no on-stop button at 42 %";
    for (int column : { 60, 78 })
    {
        EXPECT_FALSE (isGreen (bodyOf (shot, fitted (column, 26))));
        EXPECT_GT (bodyOf (shot, fitted (column, 26)).getRed(), 0x30) << "on-stop button at " << column << " %";
    }
    for (int row : { 58, 68, 78, 88 })
        EXPECT_TRUE (navigationButtonAt (shot, navigationButton (row, 0, fittingW))) << "navigation row at " << row << " %";
    // Button 10 stands at 60 % here, where the other types place button 11.
    EXPECT_TRUE (clickSends (main, f, fitted (60, 26), command (83, 3))) << "(83, 0, 3) from button 10";

}

TEST_F (CorvalaSetupPage, AdjustPageInScaleModeWith96AndVcaModeWith48Faders)
{
    // Type 1: the setup page's last navigation row opens the adjustment page and starts scale adjustment.
    const int scrolled = (145 + 9) * pageH / 100 - pageH;
    const auto openAdjust = [&] (juce::Image& shot, const char* failureShot) {
        // The setup page keeps its scroll position from the last visit, and a size change
        // can bring the mix page up a moment later: retry until the page's top is in view.
        const auto tab = textTab (3, 5);
        bool shown = testsupport::waitUntil ([&] {
            main.click (tab.x, tab.y);
            juce::Thread::sleep (400);
            main.wheel (512, 400, 20, false);
            juce::Thread::sleep (300);
            shot = main.capture();
            return isGreen (bodyOf (shot, setupButton (24, 15)));
        }, 15000);
        const auto adjustRow = navigationButton (142, scrolled);
        if (shown)
        {
            main.wheel (512, 400, 20);
            shown = testsupport::waitUntil ([&] {
                shot = main.capture();
                return navigationButtonAt (shot, adjustRow);
            }, 5000);
        }
        const int before = (int) f.midiOut().size();
        if (shown)
            main.click (adjustRow.x, adjustRow.y);
        if (shown && testsupport::waitUntil ([&] { return f.find (command (91, 1), before) >= 0; }, 10000))
            return true;
        testsupport::savePng (main.capture(), "app-setup", failureShot);
        return false;
    };

    // The page is 1024 x 675 under the tab bar.
    const double h = pageH, rowH = 0.76 * h / 45, pitch = 1.25 * rowH, blockStep = 8 * pitch + 2 * rowH;
    const double m = 1024.0 / 6, x0 = 0.36 * m, colStep = m + x0;

    ASSERT_TRUE (announceConsole (f, 0x81, 12));
    juce::Image shot;
    ASSERT_TRUE (openAdjust (shot, "adjust-96-not-reached")) << "(91, 0, 1)";

    // Every fader's position in one stream; then, once the first bar is on target and the
    // last (odd) one has its colour, the settled page.
    const juce::Colour evenBar (0xff00e400), oddBar (0xff268f26);
    const auto showPositions = [&] (int faders, std::function<int (int)> rawOf) {
        std::vector<Message> stream;
        for (int i = 0; i < faders; ++i)
            for (auto& message : position (i, rawOf (i)))
                stream.push_back (message);
        return f.toInterfaceInput (stream);
    };
    const auto settled = [&] (juce::Point<int> onTarget, juce::Point<int> last) {
        const bool shown = testsupport::waitUntil ([&] {
            shot = main.capture();
            return isOrange (shot.getPixelAt (onTarget.x, onTarget.y)) && shot.getPixelAt (last.x, last.y) == oddBar;
        }, 10000);
        juce::Thread::sleep (300);
        shot = main.capture();
        return shown;
    };

    // Fader 0 on target (512), fader 1 just off it (518), the others spread below the target.
    ASSERT_TRUE (showPositions (96, [] (int i) { return i == 0 ? 512 : (i == 1 ? 518 : 300 + i); }));

    const auto scaleBar = [&] (int i) {
        const int column = (i / 8) % 4, row = i % 8, block = (i / 8) / 4;
        return juce::Point<int> ((int) (column * colStep + x0) + 20, tabBar + (int) (row * pitch + block * blockStep + 8 * rowH + rowH / 2));
    };
    EXPECT_TRUE (settled (scaleBar (0), scaleBar (95))) << "bars not following the faders";
    testsupport::savePng (shot, "app-setup", "adjust-scale-96");
    EXPECT_EQ (shot.getPixelAt (scaleBar (1).x, scaleBar (1).y), oddBar) << "518 is off target, odd fader";
    for (int i : { 2, 32, 64, 94 })
        EXPECT_EQ (shot.getPixelAt (scaleBar (i).x, scaleBar (i).y), evenBar) << "fader " << i;
    // "512" over the four columns, the title, and the value numbers beside the bars.
    for (int column = 0; column < 4; ++column)
        EXPECT_GT (whiteIn (shot, { (int) (column * colStep + x0), tabBar + (int) (0.1 * h), (int) m, 15 }), 10) << "column " << column;
    EXPECT_GT (whiteIn (shot, { 50, tabBar + 25, 200, 25 }), 20) << "MF Scale Adjust";
    EXPECT_GT (testsupport::countPixels (shot, { (int) (x0 + m), scaleBar (0).y - 6, (int) (m / 5 + rowH), 12 }, isOrange), 10) << "value 512";
    const double buttonH = 0.24 * h / 3.8, gap = (1024 - 6 * 3.62 * buttonH) / 6, d = (0.24 * h - 3 * buttonH) / 3;
    EXPECT_TRUE (isGreen (shot.getPixelAt ((int) gap + 6, tabBar + (int) (0.76 * h + d + 2) + 8))) << "SCALE ADJUST on";

    // 48 faders: the adjustment page rebuilds its bars; the interface reports VCA balance (91 = 3).
    ASSERT_TRUE (f.toInterfaceInput (reg (33, 15, 6)) && f.toInterfaceInput (reg (32, 81, 0)));
    juce::Thread::sleep (2500);
    ASSERT_TRUE (openAdjust (shot, "adjust-48-not-reached")) << "(91, 0, 1) with 48 faders";
    ASSERT_TRUE (f.toInterfaceInput (reg (32, 91, 3)));
    ASSERT_TRUE (showPositions (48, [] (int i) { return i == 0 ? 250 : (i == 1 ? 55 : (i == 2 ? 244 : 600)); }));

    const auto vcaBar = [&] (int i) {   // low in the upright bar, where every position fills it
        const int bank = i / 8;
        return juce::Point<int> ((int) (bank * blockStep + 8 * rowH + (i % 8) * pitch + rowH / 2), tabBar + (int) (x0 + m) - 10);
    };
    EXPECT_TRUE (settled (vcaBar (0), vcaBar (47))) << "no VCA balance display";
    testsupport::savePng (shot, "app-setup", "adjust-vca-48");
    EXPECT_TRUE (isOrange (shot.getPixelAt (vcaBar (1).x, vcaBar (1).y))) << "55 is on the lower target";
    EXPECT_EQ (shot.getPixelAt (vcaBar (2).x, vcaBar (2).y), evenBar) << "244 is outside";
    EXPECT_EQ (shot.getPixelAt (vcaBar (3).x, vcaBar (3).y), oddBar) << "odd fader";
    // Six banks in one row: nothing below it, the dB marks twice, the title.
    EXPECT_EQ (testsupport::countPixels (shot, { vcaBar (40).x - 3, tabBar + (int) (x0 + colStep + m / 2), 6, 10 },
                        [] (juce::Colour c) { return isGreen (c); }), 0) << "no second row of bars";
    const auto marks = [&] (double top) { return whiteIn (shot, { 0, tabBar + (int) top - 4, (int) (6 * h / 45), 60 }); };
    EXPECT_GT (marks (x0), 10);
    EXPECT_GT (marks (x0 + colStep), 10) << "the marks again with 41 bars or more";
    EXPECT_GT (whiteIn (shot, { 50, tabBar + 25, 200, 25 }), 20) << "MF VCA Balance";

    // Once the interface reports console type 0, positions no longer reach the page: faders 0 and 1
    // moved off their targets keep their orange bars.
    ASSERT_TRUE (f.toInterfaceInput (reg (33, 10, 0x01)));
    juce::Thread::sleep (500);
    ASSERT_TRUE (showPositions (48, [] (int) { return 700; }));
    juce::Thread::sleep (1000);
    shot = main.capture();
    testsupport::savePng (shot, "app-setup", "adjust-vca-48-type0");
    EXPECT_GT (whiteIn (shot, { 50, tabBar + 25, 200, 25 }), 20) << "the adjustment page left";
    for (int i : { 0, 1 })
        EXPECT_TRUE (isOrange (shot.getPixelAt (vcaBar (i).x, vcaBar (i).y))) << "fader " << i << " moved on console type 0";

    // VCA BALANCE asks the interface for that mode; EXIT ends the adjustment and shows the setup page.
    const auto bottomButton = [&] (int place) {
        const double width = 3.62 * buttonH;
        return juce::Point<int> ((int) (place * (width + gap) + gap + width / 2), tabBar + (int) (0.76 * h + d + 2 + buttonH / 2));
    };
    EXPECT_TRUE (clickSends (main, f, bottomButton (1), command (91, 2))) << "(91, 0, 2) from VCA BALANCE";
    EXPECT_TRUE (clickSends (main, f, bottomButton (5), command (91, 0))) << "(91, 0, 0) from EXIT";
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        shot = main.capture();
        return navigationButtonAt (shot, navigationButton (142, scrolled));
    }, 10000)) << "no setup page, scrolled as it was left, after EXIT";
    testsupport::savePng (shot, "app-setup", "adjust-exit");

}

TEST_F (CorvalaSetupPage, ServerPageOnTypeZeroOnceOption82IsReported)
{
    ASSERT_TRUE (announceConsole (f, 0x01));

    // The server tab, a square picture tab at the right end of the bar, only once bit 0 of
    // option 82 is reported: until then STATUS, the last of five text tabs, reaches the end.
    const juce::Rectangle<int> serverTab ((int) (1024 - (1024.0f / 45.0f + 59.0f)), 13, 59, 59);
    const juce::Point<int> gapBeforeServerTab (serverTab.getX() - 12, 42);
    const juce::Colour tabBarColour (0xff151515);
    juce::Image shot = main.capture();
    EXPECT_NE (shot.getPixelAt (gapBeforeServerTab.x, gapBeforeServerTab.y), tabBarColour) << "a server tab before option 82";
    ASSERT_TRUE (f.toInterfaceInput (reg (32, 82, 1)));
    ASSERT_TRUE (testsupport::waitUntil ([&] {
        shot = main.capture();
        return shot.getPixelAt (gapBeforeServerTab.x, gapBeforeServerTab.y) == tabBarColour;
    }, 10000)) << "no server tab";

    main.click (serverTab.getCentreX(), serverTab.getCentreY());
    ASSERT_TRUE (testsupport::waitUntil ([&] {
        shot = main.capture();
        return testsupport::countPixels (shot, { 800, tabBar + 125, 175, 50 }, isOrange) > 100;
    }, 10000)) << "no server page";
    juce::Thread::sleep (300);
    shot = main.capture();
    testsupport::savePng (shot, "app-setup", "server-type0");

    // Two panels with a black gap, the buttons at their places, the texts beside them.
    EXPECT_EQ (shot.getPixelAt (40, tabBar + 60), panel) << "upper panel";
    EXPECT_EQ (shot.getPixelAt (40, tabBar + 212), black) << "between the panels";
    EXPECT_EQ (shot.getPixelAt (40, tabBar + 280), panel) << "lower panel";
    EXPECT_EQ (shot.getPixelAt (40, tabBar + 340), black) << "under the lower panel";
    for (int x : { 600, 800 })
    {
        EXPECT_GT (shot.getPixelAt (x + 6, tabBar + 251 + 8).getRed(), 0x30) << "SHUTDOWN and REBOOT";
        EXPECT_NE (shot.getPixelAt (x + 6, tabBar + 251 + 8), panel);
    }
    EXPECT_EQ (shot.getPixelAt (580, tabBar + 275), panel) << "nothing left of SHUTDOWN";
    EXPECT_GT (whiteIn (shot, { 50, tabBar + 50, 300, 30 }), 30) << "Server Settings";
    EXPECT_GT (whiteIn (shot, { 50, tabBar + 125, 300, 50 }), 30) << "beside OPEN SERVER";
    EXPECT_GT (whiteIn (shot, { 50, tabBar + 265, 300, 30 }), 30) << "beside SHUTDOWN";
    const auto line = shot.getPixelAt (512, tabBar + 90);
    EXPECT_TRUE (line.getRed() > 0x40 && line.getRed() < 0x70) << "the grey line under the title";

    // Its buttons only store their request: the interface hears nothing of them but the keep-alive
    // (B1 63 7F, about once a second), and the page stays.
    const auto sentBefore = f.midiOut().size();
    for (auto button : { juce::Point<int> (887, tabBar + 125 + 25), { 687, tabBar + 251 + 25 }, { 887, tabBar + 251 + 25 } })
        main.click (button.x, button.y);
    juce::Thread::sleep (1000);
    const auto sent = f.midiOut();
    for (size_t i = sentBefore; i < sent.size(); ++i)
        EXPECT_EQ (sent[i], (Message { 0xb1, 99, 127 })) << "the interface was sent message " << i;
    shot = main.capture();
    EXPECT_GT (whiteIn (shot, { 50, tabBar + 50, 300, 30 }), 30) << "the server page left";
    EXPECT_GT (shot.getPixelAt (800 + 6, tabBar + 251 + 8).getBrightness(), shot.getPixelAt (600 + 6, tabBar + 251 + 8).getBrightness())
        << "REBOOT not lit by the pointer of the last click";
    testsupport::savePng (shot, "app-setup", "server-type0-clicked");

}

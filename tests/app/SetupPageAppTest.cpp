#include <gtest/gtest.h>
#include "support/AppFolders.h"
#include "support/ChildApp.h"
#include "support/PngSnapshot.h"

#include "support/WindowSampler.h"

// The running Corvala's setup page and fader calibration page, with the
// interface played through the MIDI loopback: option clicks leave as
// interface commands, option reports light their buttons, and the
// calibration page follows the interface's calibration state.
namespace
{
using Message = testsupport::AppFolders::Message;

std::vector<Message> reg (int r, int index, int value)
{
    return { { 0xb1, 99, (uint8_t) r }, { 0xb1, 98, (uint8_t) index }, { 0xb1, 6, (uint8_t) (value >> 1) },
             { 0xb1, 38, (uint8_t) (value & 1) } };
}

/** The interface command (r, 0, v) as the loopback's output carries it. */
std::vector<Message> command (int r, int v)
{
    return { { 0xb1, 99, 32 }, { 0xb1, 98, (uint8_t) r }, { 0xb1, 6, 0 }, { 0xb1, 38, (uint8_t) v } };
}

int whiteIn (const juce::Image& shot, juce::Rectangle<int> area)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += shot.getPixelAt (x, y).getBrightness() > 0.85f ? 1 : 0;
    return n;
}

bool isGreen (juce::Colour c) { return c.getGreen() > c.getRed() + 40 && c.getGreen() > c.getBlue() + 40; }

// The main window is 1024 x 760; the page area starts under the 84-high tab bar.
constexpr int tabBar = 84, pageH = 675;
// The setup page lays out in the viewport's visible area: the page width less its scroll bar.
constexpr int scrollBar = 8, W = 1024 - scrollBar;
constexpr int Bw = W * 16 / 100, Bh = pageH * 7 / 100;

juce::Point<int> setupButton (int columnPercent, int rowPercent, int scrolled = 0, int height = Bh)
{
    return { W * columnPercent / 100 + Bw / 2, tabBar + rowPercent * pageH / 100 + height / 2 - scrolled };
}

/** A pixel of a button's body, clear of its caption. */
juce::Colour bodyOf (const juce::Image& shot, juce::Point<int> centre)
{
    return shot.getPixelAt (centre.x - Bw / 2 + 6, centre.y - Bh / 2 + 8);
}

/** The interface announces itself as a console type (setup slot 10) with four banks
    (slot 15): the size change lays the pages out for the new type. The first register
    report after it has the layout editor rebuild and store its blocks, which shows the
    mix page: that happens here, before a test opens SETUP. */
bool announceConsole (const testsupport::AppFolders& f, int slot10)
{
    if (! testsupport::waitUntil ([&] { return f.toInterfaceInput ({ { 0xb1, 99, 127 }, { 0xb1, 6, 0 } }); }, 30000))
        return false;
    const bool sent = f.toInterfaceInput (reg (33, 10, slot10)) && f.toInterfaceInput (reg (32, 10, slot10))
                      && f.toInterfaceInput (reg (33, 15, 4)) && f.toInterfaceInput (reg (32, 81, 0));
    juce::Thread::sleep (2500);
    return sent;
}
} // namespace

TEST (CorvalaSetupPage, OptionsAndCalibrationOnTheRunningBinary)
{
    testsupport::AppFolders f (true);
    f.writeWindowSettings (48, -1);
    testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    ASSERT_TRUE (app.started());

    testsupport::WindowSampler main;
    ASSERT_TRUE (testsupport::waitUntil ([&] { return main.findWindow(); }, 30000)) << "no 1024 x 760 window";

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
    const int before = (int) f.midiOut().size();
    main.click (mode3.x, mode3.y);
    EXPECT_TRUE (testsupport::waitUntil ([&] { return f.find (command (80, 3), before) >= 0; }, 10000)) << "(80, 0, 3)";
    ASSERT_TRUE (f.toInterfaceInput (reg (32, 80, 3)));
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        shot = main.capture();
        return isGreen (bodyOf (shot, mode3)) && ! isGreen (bodyOf (shot, mode0));
    }, 10000)) << "button 3 not lit by the report";

    // On STOP after WRITE: the first of three buttons (42 %) asks for (83, 0, 3).
    const auto onStop = setupButton (42, 26);
    main.click (onStop.x, onStop.y);
    EXPECT_TRUE (testsupport::waitUntil ([&] { return f.find (command (83, 3), before) >= 0; }, 10000)) << "(83, 0, 3)";

    // Scrolled to the bottom, the calibration row's button; "Yes" (Return) opens the page.
    main.wheel (512, 400, 12);
    juce::Thread::sleep (500);
    shot = main.capture();
    testsupport::savePng (shot, "app-setup", "type2-scrolled");
    const int contentH = (123 + 9) * pageH / 100, scrolled = contentH - pageH;
    const auto calibrate = setupButton (78, 120, scrolled, Bh * 9 / 10);
    EXPECT_GT (shot.getPixelAt (calibrate.x, calibrate.y - Bh * 9 / 20 + 1).getRed(), 0xc0) << "orange outline of OPEN";

    const int beforeCalibration = (int) f.midiOut().size();
    main.click (calibrate.x, calibrate.y);
    juce::Thread::sleep (700);
    testsupport::savePng (main.capture(), "app-setup", "calibration-question");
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

    // 19 (calibrated) frees it: the back arrow returns to the setup page.
    ASSERT_TRUE (f.toInterfaceInput (reg (32, 120, 19)));
    juce::Thread::sleep (800);
    main.click (back.x, back.y);
    juce::Thread::sleep (800);
    main.wheel (512, 400, 12, false);
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        shot = main.capture();
        return whiteIn (shot, { 51, 190, 150, 35 }) > 30;   // "Select Interface Mode"; the calibration page is blank there
    }, 10000)) << "back arrow still locked after 19";
    testsupport::savePng (shot, "app-setup", "back-on-setup");

    app.signal (SIGTERM);
    EXPECT_TRUE (app.waitForExit (30000));
}

TEST (CorvalaSetupPage, ServoPageOnTypeThreeWritesItsSliders)
{
    testsupport::AppFolders f (true);
    f.writeWindowSettings (48, -1);
    testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    ASSERT_TRUE (app.started());

    testsupport::WindowSampler main;
    ASSERT_TRUE (testsupport::waitUntil ([&] { return main.findWindow(); }, 30000)) << "no 1024 x 760 window";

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
    main.wheel (512, 400, 12);
    juce::Thread::sleep (500);
    shot = main.capture();
    testsupport::savePng (shot, "app-setup", "type3-scrolled");
    const int scrolled = (134 + 9) * pageH / 100 - pageH;
    const auto servoRow = setupButton (78, 121, scrolled, Bh * 9 / 10);
    const int before = (int) f.midiOut().size();
    main.click (servoRow.x, servoRow.y);
    const std::vector<Message> servoRead29 { { 0xb1, 99, 34 }, { 0xb1, 98, 102 }, { 0xb1, 6, 0 }, { 0xb1, 38, 29 } };
    // The box takes the keyboard once it is up; on a bare X server that can take a moment.
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        juce::Thread::sleep (700);
        main.pressReturn();
        return testsupport::waitUntil ([&] { return f.find (servoRead29, before) >= 0; }, 800);
    }, 15000)) << "servo function 29";

    // The interface reports Kp = 1000 and its saved value 2500.
    ASSERT_TRUE (f.toInterfaceInput ({ { 0xb1, 99, 68 }, { 0xb1, 98, 3 }, { 0xb1, 6, 7 }, { 0xb1, 38, 104 } }));
    ASSERT_TRUE (f.toInterfaceInput ({ { 0xb1, 99, 69 }, { 0xb1, 98, 3 }, { 0xb1, 6, 19 }, { 0xb1, 38, 68 } }));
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
    const std::vector<Message> parameter3 { { 0xb1, 99, 34 }, { 0xb1, 98, 102 }, { 0xb1, 6, 0 }, { 0xb1, 38, 3 } };
    EXPECT_TRUE (testsupport::waitUntil ([&] { return f.find (parameter3, beforeMove) >= 0; }, 10000)) << "no write of k1";
    juce::Thread::sleep (300);
    testsupport::savePng (main.capture(), "app-setup", "servo-type3-moved");

    app.signal (SIGTERM);
    EXPECT_TRUE (app.waitForExit (30000));
}

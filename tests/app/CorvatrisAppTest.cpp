#include <gtest/gtest.h>
#include "support/AppFolders.h"
#include "support/ChildApp.h"
#include "support/PngSnapshot.h"
#include "support/WindowSampler.h"

// The falling-blocks game in the running Corvala, opened by typing T three
// times on the mix page. The page fills the window below the 84-pixel tab bar
// (1024 x 676), so the game's board unit is 250 at X = 375, Y = 88.
// The game ends with a new best, which the settings file then holds.
namespace
{
constexpr int pageTop = 84, X = 375, Y = 88, B = 250;

bool warm (juce::Colour p) { return p.getRed() > 0xd0 && p.getGreen() > 0x60 && p.getGreen() < 0xc0 && p.getBlue() < 0x50; }

int countWarm (const juce::Image& image, juce::Rectangle<int> area)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += warm (image.getPixelAt (x, y)) ? 1 : 0;
    return n;
}

} // namespace

TEST (CorvatrisApp, TypedOpenPlayUntilGameOverAndLeave)
{
    testsupport::AppFolders f (true);
    f.writeWindowSettings (48, -1, "<SYSTEMHIGHSCORE Highscore=\"0\"/>");
    testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    ASSERT_TRUE (app.started());

    testsupport::WindowSampler sampler;
    ASSERT_TRUE (testsupport::waitUntil ([&] { return sampler.findWindow(); }, 30000)) << "no 1024 x 760 window";
    juce::Image shot;
    ASSERT_TRUE (testsupport::waitUntil ([&] {
        shot = sampler.capture();
        return shot.getPixelAt (512, 5) == juce::Colour (0xff151515);
    }, 20000));

    const auto boardCorner = [] (const juce::Image& i) { return i.getPixelAt (X + 3, pageTop + Y + 3); };
    const auto gameShown = [&] {
        shot = sampler.capture();
        return boardCorner (shot) == juce::Colour (0xff222222) && warm (shot.getPixelAt (Y / 4, pageTop + 300));
    };
    sampler.click (512, 470); // an empty spot of the mix page takes the keyboard focus
    ASSERT_TRUE (testsupport::waitUntil ([&] {
        for (int i = 0; i < 3; ++i)
            sampler.typeKey (XK_t);
        return testsupport::waitUntil (gameShown, 1500);
    }, 15000)) << "T, T, T did not open the game" << testsupport::savePng (shot, "corvatris-app", "not-opened").getFullPathName();
    juce::Thread::sleep (200);
    shot = sampler.capture();
    testsupport::savePng (shot, "corvatris-app", "menu");

    // Level 0 on (F0914E22) and the others off (FF1E0E05), square corners.
    const int buttonTop = pageTop + Y + 3 * B / 4, S = 35;
    const auto on = shot.getPixelAt (X + S + S / 2, buttonTop + 4);
    const auto off = shot.getPixelAt (X + 2 * S + S / 2, buttonTop + 4);
    EXPECT_TRUE (on.getRed() > 0x70 && on.getRed() < 0xa0 && on.getRed() > on.getGreen() && on.getGreen() > on.getBlue())
        << on.toDisplayString (true);
    EXPECT_TRUE (off.getRed() < 0x30 && off.getRed() > off.getBlue()) << off.toDisplayString (true);
    EXPECT_NE (shot.getPixelAt (X + S, buttonTop), juce::Colour (0xff222222)) << "the corner pixel is drawn";

    // Enter: the first piece shows in the board's top rows at once.
    sampler.typeKey (XK_Return);
    ASSERT_TRUE (testsupport::waitUntil ([&] {
        shot = sampler.capture();
        return countWarm (shot, { X, pageTop + Y, B, B / 5 }) > 100;
    }, 5000)) << "no first piece";
    testsupport::savePng (shot, "corvatris-app", "first-piece");

    // Hard drops until the board fills: the first game with points is a new best.
    // Game over hides every cell, so the board's second row from the bottom
    // (filled once two pieces have landed) goes empty, and the celebration
    // square shows its emblem in full orange; the dim emblem behind the board
    // matches neither test. The texts below the celebration lie clear of that row.
    const juce::Rectangle<int> celebration (X, pageTop + Y + 29 * B / 50, B, B);
    const juce::Rectangle<int> secondRow (X, pageTop + Y + 2 * B - B / 5 + 2, B, B / 10 - 9);
    bool over = false;
    int drops = 0;
    for (; drops < 120 && ! over; ++drops)
    {
        sampler.typeKey (XK_Up);
        juce::Thread::sleep (150);
        shot = sampler.capture();
        over = drops > 1 && countWarm (shot, secondRow) == 0 && countWarm (shot, celebration) > 3000;
    }
    testsupport::savePng (shot, "corvatris-app", "game-over");
    EXPECT_TRUE (over) << "no game over with the celebration after " << drops << " drops";
    EXPECT_GT (drops, 5) << "a board fills after several pieces";

    // The new best reaches the settings file.
    juce::String best;
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        if (auto xml = juce::parseXML (f.settings()))
            if (auto* e = xml->getChildByName ("SYSTEMHIGHSCORE"))
                best = e->getStringAttribute ("Highscore");
        return best.getIntValue() > 0;
    }, 5000)) << "Highscore: \"" << best << "\"";

    // Enter goes back to the menu, Escape hides the game.
    sampler.typeKey (XK_Return);
    juce::Thread::sleep (200);
    sampler.typeKey (XK_Escape);
    EXPECT_TRUE (testsupport::waitUntil ([&] { return ! gameShown(); }, 5000)) << "the game is still shown";
    testsupport::savePng (shot, "corvatris-app", "left");

    app.signal (SIGTERM);
    EXPECT_TRUE (app.waitForExit (30000));
}

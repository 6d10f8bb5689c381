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

/** Game over hides every cell, so the board's second row from the bottom
    (filled once two pieces have landed) goes empty, and the celebration
    square shows its emblem in full orange; the dim emblem behind the board
    matches neither test. The texts below the celebration lie clear of that row. */
bool gameOverWithCelebration (const juce::Image& shot)
{
    const juce::Rectangle<int> celebration (X, pageTop + Y + 29 * B / 50, B, B);
    const juce::Rectangle<int> secondRow (X, pageTop + Y + 2 * B - B / 5 + 2, B, B / 10 - 9);
    return countWarm (shot, secondRow) == 0 && countWarm (shot, celebration) > 3000;
}

/** Hard drops (the up arrow) until the game ends; how many it took, or -1. */
int dropUntilGameOver (testsupport::WindowSampler& sampler, juce::Image& shot)
{
    for (int drops = 1; drops <= 120; ++drops)
    {
        sampler.typeKey (XK_Up);
        juce::Thread::sleep (150);
        shot = sampler.capture();
        if (drops > 2 && gameOverWithCelebration (shot))
            return drops;
    }
    return -1;
}

/** Mean x of the orange cell borders in an area (the falling piece's place). */
float meanWarmX (const juce::Image& image, juce::Rectangle<int> area)
{
    double sum = 0;
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (warm (image.getPixelAt (x, y)))
            {
                sum += x;
                ++n;
            }
    return n > 0 ? (float) (sum / n) : -1.0f;
}

/** One register report of the interface on MIDI channel 2. */
std::vector<testsupport::AppFolders::Message> report (int reg, int index, int msb, int lsb)
{
    return { { 0xb1, 99, (uint8_t) reg }, { 0xb1, 98, (uint8_t) index }, { 0xb1, 6, (uint8_t) msb }, { 0xb1, 38, (uint8_t) lsb } };
}
/** The started program's main window, raised, with its tab bar drawn. */
bool mainWindowShown (testsupport::ChildApp& app, testsupport::WindowSampler& sampler, juce::Image& shot)
{
    return app.started() && testsupport::waitUntil ([&] { return sampler.findWindow(); }, 30000)
        && testsupport::waitUntil ([&] {
               shot = sampler.capture();
               return shot.getPixelAt (512, 5) == juce::Colour (0xff151515);
           }, 20000);
}
} // namespace

TEST (CorvatrisApp, TypedOpenPlayUntilGameOverAndLeave)
{
    testsupport::AppFolders f (true);
    f.writeWindowSettings (48, -1, "<SYSTEMHIGHSCORE Highscore=\"0\"/>");
    testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    testsupport::WindowSampler sampler;
    juce::Image shot;
    ASSERT_TRUE (mainWindowShown (app, sampler, shot)) << "no 1024 x 760 window with its tab bar";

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
    const int drops = dropUntilGameOver (sampler, shot);
    testsupport::savePng (shot, "corvatris-app", "game-over");
    EXPECT_GT (drops, 5) << "no game over with the celebration, or one after a few pieces";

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

TEST (CorvatrisApp, OpenedByTheStatusEmblemAndPlayedFromTheConsole)
{
    testsupport::AppFolders f (true);
    f.writeWindowSettings (48, -1, "<SYSTEMHIGHSCORE Highscore=\"0\"/>");
    testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    testsupport::WindowSampler sampler;
    juce::Image shot;
    ASSERT_TRUE (mainWindowShown (app, sampler, shot));
    const auto save = [&] (const char* name) { return testsupport::savePng (shot, "corvatris-app", name).getFullPathName(); };
    const auto gameShown = [&] {
        shot = sampler.capture();
        return shot.getPixelAt (X + 3, pageTop + Y + 3) == juce::Colour (0xff222222) && warm (shot.getPixelAt (Y / 4, pageTop + 300));
    };

    // The status tab, then three clicks on its emblem (centred at x 512, 135 below the bar).
    ASSERT_TRUE (testsupport::waitUntil ([&] {
        sampler.click (886, 42);
        juce::Thread::sleep (600);
        for (int i = 0; i < 3; ++i)
        {
            sampler.click (512, pageTop + 135);
            juce::Thread::sleep (120);
        }
        return testsupport::waitUntil (gameShown, 1500);
    }, 20000)) << save ("emblem-not-opened");
    juce::Thread::sleep (200);
    shot = sampler.capture();
    save ("emblem-menu");

    // How to play (the menu button at 438, 488 of the page, 125 x 50) and back.
    sampler.click (500, pageTop + 513);
    juce::Thread::sleep (300);
    shot = sampler.capture();
    save ("how-to-play");
    sampler.click (500, pageTop + 513);
    juce::Thread::sleep (300);

    // Play: a few drops land blocks, once the first piece shows in the board's top rows.
    sampler.typeKey (XK_Return);
    ASSERT_TRUE (testsupport::waitUntil ([&] {
        shot = sampler.capture();
        return countWarm (shot, { X, pageTop + Y, B, B / 5 }) > 100;
    }, 5000)) << save ("no-first-piece");
    for (int i = 0; i < 4; ++i)
    {
        sampler.typeKey (XK_Up);
        juce::Thread::sleep (250);
    }
    shot = sampler.capture();
    save ("play-landed");

    // The console: fader 4 moved by half its travel shifts the piece one
    // column right, and back; a cut report turns it; a select report drops it.
    const juce::Rectangle<int> upper (X, pageTop + Y, B, B / 2), lower (X, pageTop + Y + B, B, B);
    ASSERT_TRUE (f.toInterfaceInput ({ { 0xb1, 99, 127 }, { 0xb1, 6, 0 } }));
    const auto fader = [&] (int position) {
        return f.toInterfaceInput ({ { 0x90, 4, (uint8_t) (position / 128 + 1) }, { 0x80, 4, (uint8_t) (position % 128) } });
    };
    ASSERT_TRUE (fader (1023));
    juce::Thread::sleep (200);
    shot = sampler.capture();
    const auto before = meanWarmX (shot, upper);
    ASSERT_TRUE (fader (512));
    juce::Thread::sleep (200);
    shot = sampler.capture();
    save ("console-fader-right");
    EXPECT_NEAR (meanWarmX (shot, upper) - before, 25.0f, 6.0f) << "one column (25 px) to the right";
    ASSERT_TRUE (fader (1023));
    juce::Thread::sleep (200);
    shot = sampler.capture();
    EXPECT_NEAR (meanWarmX (shot, upper), before, 6.0f) << "and back";

    ASSERT_TRUE (f.toInterfaceInput (report (1, 6, 1, 0)));   // cut on channel 5: a quarter turn
    juce::Thread::sleep (200);
    shot = sampler.capture();
    save ("console-cut-turned");

    const auto landedBefore = countWarm (shot, lower);
    ASSERT_TRUE (f.toInterfaceInput (report (24, 1, 1, 0)));  // select: hard drop
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        shot = sampler.capture();
        return countWarm (shot, lower) > landedBefore + 200;
    }, 3000)) << save ("console-select-not-dropped");
    save ("console-select-dropped");

    // Pause and on.
    sampler.typeKey (XK_Return);
    juce::Thread::sleep (300);
    shot = sampler.capture();
    save ("pause");
    sampler.typeKey (XK_Return);

    EXPECT_GT (dropUntilGameOver (sampler, shot), 0) << save ("no-game-over");
    save ("game-over-new-best");

    sampler.typeKey (XK_Escape);
    EXPECT_TRUE (testsupport::waitUntil ([&] { return ! gameShown(); }, 5000)) << save ("not-left");

    app.signal (SIGTERM);
    EXPECT_TRUE (app.waitForExit (30000));
}

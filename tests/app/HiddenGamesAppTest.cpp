#include <gtest/gtest.h>
#include "support/AppFolders.h"
#include "support/ChildApp.h"
#include "support/PngSnapshot.h"
#include "support/WindowSampler.h"

// Pong and breakout in the running Corvala, opened by typing their names on
// the mix page and steered by keys and by fader positions written into the
// interface's loopback input. The page fills the window below the 84-pixel
// tab bar (1024 x 676): the games' field is 921 x 540 at (51.5, 88.9).
namespace
{
using Message = testsupport::AppFolders::Message;

constexpr int pageTop = 84;
const juce::Colour field (0xff222222);

bool warm (juce::Colour p) { return p.getRed() > 0xd0 && p.getGreen() > 0x60 && p.getGreen() < 0xc0 && p.getBlue() < 0x50; }

int countOtherThan (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += image.getPixelAt (x, y) != colour ? 1 : 0;
    return n;
}

/** A fader position (0 top .. 1023 bottom) as the interface's note pair. */
std::vector<Message> fader (int channel, int position)
{
    return { { 0x90, (uint8_t) (channel + 1), (uint8_t) (position / 128 + 1) }, { 0x80, (uint8_t) (channel + 1), (uint8_t) (position % 128) } };
}

/** The running program, its main window and the game screens on it. */
struct RunningCorvala
{
    RunningCorvala() : app (CORVALA_BINARY, f.stderrFile ("stderr.txt")) {}

    bool start()
    {
        if (! app.started() || ! testsupport::waitUntil ([&] { return sampler.findWindow(); }, 30000))
            return false;
        return testsupport::waitUntil ([&] { return capture().getPixelAt (512, 5) == juce::Colour (0xff151515); }, 20000);
    }

    juce::Image& capture() { return shot = sampler.capture(); }

    /** A game's black page with its orange frame and grey field covers the mix page. */
    bool gameShown()
    {
        capture();
        return shot.getPixelAt (60, pageTop + 600) == field && warm (shot.getPixelAt (22, pageTop + 300))
            && shot.getPixelAt (8, pageTop + 300) == juce::Colour (0xff000000);
    }

    /** Types a word on the mix page until its game shows (the first keys
        may come before the page has the focus). */
    bool open (const char* word)
    {
        sampler.click (512, 470);
        return testsupport::waitUntil ([&] {
            for (const char* c = word; *c != 0; ++c)
                sampler.typeKey (XStringToKeysym (juce::String::charToString (*c).toLowerCase().toRawUTF8()));
            return testsupport::waitUntil ([&] { return gameShown(); }, 1500);
        }, 15000);
    }

    juce::String save (const char* name) { return testsupport::savePng (shot, "hidden-games-app", name).getFullPathName(); }

    testsupport::AppFolders f { true };
    testsupport::ChildApp app;
    testsupport::WindowSampler sampler;
    juce::Image shot;
};

/** A button body lit by the selection (F0914E22 over black) or not (FF1E0E05). */
bool lit (juce::Colour c) { return c.getRed() > 0x70 && c.getRed() < 0xa0 && c.getRed() > c.getGreen() && c.getGreen() > c.getBlue(); }
bool unlit (juce::Colour c) { return c.getRed() < 0x30 && c.getRed() > c.getBlue(); }
} // namespace

TEST (HiddenGamesApp, PongOpenedServedSteeredAndLeft)
{
    RunningCorvala run;
    run.f.writeWindowSettings (48, -1);
    ASSERT_TRUE (run.start());

    // P, X, N, G is no sequence.
    run.sampler.click (512, 470);
    for (const KeySym key : { KeySym (XK_p), KeySym (XK_x), KeySym (XK_n), KeySym (XK_g) })
        run.sampler.typeKey (key);
    juce::Thread::sleep (500);
    EXPECT_FALSE (run.gameShown()) << run.save ("pxng");

    ASSERT_TRUE (run.open ("PONG")) << run.save ("pong-not-opened");
    juce::Thread::sleep (200);
    run.capture();
    run.save ("pong-menu");
    // "1 PLAYER" (306, 304) selected, "2 PLAYERS" (306, 358) not, both 368 x 54.
    EXPECT_TRUE (lit (run.shot.getPixelAt (312, pageTop + 308))) << run.shot.getPixelAt (312, pageTop + 308).toDisplayString (true);
    EXPECT_TRUE (unlit (run.shot.getPixelAt (312, pageTop + 362))) << run.shot.getPixelAt (312, pageTop + 362).toDisplayString (true);

    // Enter: the waiting screen, paddles hidden. The left paddle's place is
    // (fieldWidth/20 + fieldLeft, 304) = (97, 304), 43 x 108.
    const juce::Rectangle<int> leftPaddle (97, pageTop + 304, 43, 108);
    run.sampler.typeKey (XK_Return);
    ASSERT_TRUE (testsupport::waitUntil ([&] {
        run.capture();
        return ! lit (run.shot.getPixelAt (312, pageTop + 308));
    }, 3000));
    juce::Thread::sleep (200);
    run.capture();
    run.save ("pong-waiting");
    EXPECT_EQ (countOtherThan (run.shot, leftPaddle, field), 0) << "the paddle shows before the serve";

    // A key serves: the left paddle shows with its left edge at x = 97.
    run.sampler.typeKey (XK_space);
    ASSERT_TRUE (testsupport::waitUntil ([&] {
        run.capture();
        return countOtherThan (run.shot, leftPaddle.reduced (3, 3), field) > 37 * 102 * 8 / 10;
    }, 3000)) << run.save ("pong-not-served");
    int edge = -1;
    for (int x = 60; x < 200 && edge < 0; ++x)
        if (run.shot.getPixelAt (x, leftPaddle.getCentreY()) != field)
            edge = x;
    EXPECT_GE (edge, 97);
    EXPECT_LE (edge, 99);
    run.save ("pong-play");

    // Fader 5 at the bottom (position 1023), then near the top (30): the left paddle follows
    // (how near the top depends on the fader law of the shown percentage).
    ASSERT_TRUE (run.f.toInterfaceInput ({ { 0xb1, 99, 127 }, { 0xb1, 6, 0 } }));
    ASSERT_TRUE (run.f.toInterfaceInput (fader (5, 1023)));
    const juce::Rectangle<int> bottom (99, pageTop + 520 + 4, 39, 100), top (99, pageTop + 130, 39, 50);
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        run.capture();
        return countOtherThan (run.shot, bottom, field) > 39 * 100 * 8 / 10;
    }, 5000)) << run.save ("pong-fader-bottom");
    run.save ("pong-fader-bottom");
    ASSERT_TRUE (run.f.toInterfaceInput (fader (5, 30)));
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        run.capture();
        return countOtherThan (run.shot, top, field) > 39 * 50 * 8 / 10;
    }, 5000)) << run.save ("pong-fader-top");

    // Play on to a result: the paddle stays at the top, so the computer wins in the end.
    const auto resultShown = [&] {
        run.capture();
        // "PLAY AGAIN" (396, 328, 230 x 60) selected: two corners lit.
        return lit (run.shot.getPixelAt (402, pageTop + 334)) && lit (run.shot.getPixelAt (620, pageTop + 382));
    };
    EXPECT_TRUE (testsupport::waitUntil (resultShown, 90000)) << run.save ("pong-no-result");
    run.save ("pong-result");

    run.sampler.typeKey (XK_Escape);
    EXPECT_TRUE (testsupport::waitUntil ([&] { return ! run.gameShown(); }, 5000)) << run.save ("pong-not-left");

    run.app.signal (SIGTERM);
    EXPECT_TRUE (run.app.waitForExit (30000));
}

TEST (HiddenGamesApp, BreakoutOpenedPlayedToItsEndAndLeft)
{
    RunningCorvala run;
    run.f.writeWindowSettings (48, -1);
    ASSERT_TRUE (run.start());

    ASSERT_TRUE (run.open ("BRICK")) << run.save ("breakout-not-opened");
    juce::Thread::sleep (200);
    run.capture();
    run.save ("breakout-menu");

    // Enter: 44 bricks in four rows of 11, fieldWidth/20 = 46 high, in two
    // alternating colours; three orange dots beside "Lives:".
    run.sampler.typeKey (XK_Return);
    const auto brickCentre = [] (int i) {
        const int x = (int) ((float) ((i % 11) * 921 / 11) + 51.5f), y = (int) ((float) ((i / 11) * 921 / 20) + 88.947f);
        return juce::Point<int> (x + 41, pageTop + y + 23);
    };
    ASSERT_TRUE (testsupport::waitUntil ([&] {
        run.capture();
        return run.shot.getPixelAt (brickCentre (0).x, brickCentre (0).y) == juce::Colour (0xfffc8803);
    }, 3000)) << run.save ("breakout-no-bricks");
    juce::Thread::sleep (200);
    run.capture();
    run.save ("breakout-waiting");
    for (int i = 0; i < 44; ++i)
    {
        const auto p = brickCentre (i);
        EXPECT_EQ (run.shot.getPixelAt (p.x, p.y), juce::Colour (i % 2 == 0 ? 0xfffc8803 : 0xfffc7f03)) << i;
    }
    // Rows 46 high: the black outline between rows 0 and 1 lies at y 88 + 46 - 1.
    EXPECT_EQ (run.shot.getPixelAt (brickCentre (0).x, pageTop + 134 - 1), juce::Colour (0xff000000));
    EXPECT_EQ (run.shot.getPixelAt (brickCentre (0).x, pageTop + 134 + 2), juce::Colour (0xfffc7f03));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (warm (run.shot.getPixelAt (797 + 50 * i, pageTop + 64)), i < 3) << "dot " << i;

    // A key serves; the paddle waits at the left end, so the balls are lost in the end.
    run.sampler.typeKey (XK_space);
    juce::Thread::sleep (100);
    ASSERT_TRUE (run.f.toInterfaceInput ({ { 0xb1, 99, 127 }, { 0xb1, 6, 0 } }));
    ASSERT_TRUE (run.f.toInterfaceInput (fader (3, 1023)));
    juce::Thread::sleep (1500);
    run.capture();
    run.save ("breakout-play");
    // The paddle (121 x 43 at y 558) at the field's left edge, left of where its rail begins (x 97).
    EXPECT_GT (countOtherThan (run.shot, { 54, pageTop + 562, 40, 35 }, field), 40 * 35 * 8 / 10) << "the paddle left the centre";

    const auto resultShown = [&] {
        run.capture();
        // "PLAY AGAIN" (396, 328, 230 x 60) selected: two corners lit.
        return lit (run.shot.getPixelAt (402, pageTop + 334)) && lit (run.shot.getPixelAt (620, pageTop + 382));
    };
    EXPECT_TRUE (testsupport::waitUntil (resultShown, 120000)) << run.save ("breakout-no-result");
    run.save ("breakout-result");

    run.sampler.typeKey (XK_Escape);
    EXPECT_TRUE (testsupport::waitUntil ([&] { return ! run.gameShown(); }, 5000)) << run.save ("breakout-not-left");

    run.app.signal (SIGTERM);
    EXPECT_TRUE (run.app.waitForExit (30000));
}

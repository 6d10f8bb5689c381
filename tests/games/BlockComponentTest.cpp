/*
 * Tests the Breakout component by calling its timer callbacks, key handlers and button clicks
 * directly and reading its public fields, bricks and child bounds. BlockGame sizes the game to
 * 1024 by 760, from which all the expected layout numbers follow. Its play() serves a ball and
 * stops the frame timer, so each test advances the game one frame per timerCallback call. The
 * tests cover layout and rescaling, speed kept over a long rally, recovery past a side wall, one
 * brick per frame, winning and losing, paddle keys, and painted pixels checked in rendered PNGs.
 */
#include <gtest/gtest.h>
#include "games/BlockComponent.h"
#include "support/PngSnapshot.h"

#include <cmath>

// Breakout driven by its timer callbacks and key handlers; no real timer
// runs a frame.
namespace
{
using Block = BlockComponent;

struct BlockGame
{
    BlockGame() { game.setSize (1024, 760); }
    // Stops timer ids 0 to 5 before the component goes, including any a test started itself, as
    // the win case does with frameTimer.
    ~BlockGame()
    {
        for (int id = 0; id < 6; ++id)
            game.stopTimer (id);
    }

    /** A new game served by a key; the frame is stepped by hand. */
    void play()
    {
        game.newGame();
        game.keyPressed (juce::KeyPress ('x'));
        // The key press starts frame timing, and stopping it leaves every frame to an explicit
        // timerCallback call.
        game.stopTimer (Block::frameTimer);
    }

    void ballAt (int x, int y, bool moving = false)
    {
        game.ball.setTopLeftPosition (x, y);
        game.ballMoving = moving;
    }

    int bricksShown() const
    {
        int n = 0;
        for (auto* b : game.bricks)
            n += b->isVisible() ? 1 : 0;
        return n;
    }

    // The Euclidean length of the velocity; vx 12 and vy -15 give about 19.21.
    float speed() const { return std::hypot (game.velocityX, game.velocityY); }

    Block game;
};

juce::Rectangle<int> r (int x, int y, int w, int h) { return { x, y, w, h }; }

// Ignores alpha and allows a summed RGB difference under 8. The two brick oranges 0xfc8803 and
// 0xfc7f03 differ by 136 - 127 = 9 in green, so they are not near each other.
bool near (juce::Colour a, juce::Colour b)
{
    return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue()) < 8;
}
} // namespace

TEST (Breakout, LayoutAtTheApplicationSize)
{
    BlockGame p;
    auto& g = p.game;
    // The field is centred across the width: (1024 - 921) / 2 = 51.5.
    EXPECT_EQ (g.fieldWidth, 921);
    EXPECT_EQ (g.fieldHeight, 608);
    EXPECT_FLOAT_EQ (g.fieldLeft, 51.5f);
    EXPECT_FLOAT_EQ (g.fieldTop, 100.0f);
    EXPECT_EQ (g.playButtons[0]->getBounds(), r (419, 404, 184, 60));
    EXPECT_EQ (g.gameButtons[Block::closeButton]->getBounds(), r (51, 50, 30, 30));

    // Brick k sits at column k % 11 and row k / 11, so the 44 bricks fill 11 columns by 4 rows;
    // brick 13 is at (218, 146).
    const int columns[] = { 51, 134, 218, 302, 385, 469, 553, 637, 720, 804, 888 };
    const int rows[] = { 100, 146, 192, 238 };
    ASSERT_EQ (g.bricks.size(), 44);
    for (auto* b : g.bricks)
    {
        EXPECT_EQ (b->getBounds(), r (columns[b->index % 11], rows[b->index / 11], 83, 46)) << b->index;
        EXPECT_FALSE (b->isVisible());
    }

    g.newGame();
    // The paddle is centred at (1024 - 121) / 2 = 451.5, cut to 451. The ball rests on it: 598 +
    // 30 = 628, the paddle's top.
    EXPECT_EQ (g.paddle.getBounds(), r (451, 628, 121, 48));
    EXPECT_EQ (g.ball.getBounds(), r (496, 598, 30, 30));
    EXPECT_EQ (p.bricksShown(), 44);
    EXPECT_TRUE (g.paddle.isVisible());
    EXPECT_TRUE (g.ball.isVisible());
    EXPECT_EQ (g.lives, 3);
}

TEST (Breakout, TheFirstLayoutHasNoPreviousSizeToRescaleFrom)
{
    Block g;
    g.setSize (700, 500);
    // With no earlier size to scale from, both pieces stay at the origin until newGame places
    // them.
    EXPECT_EQ (g.ball.getPosition(), juce::Point<int>());
    EXPECT_EQ (g.paddle.getX(), 0);
    g.newGame();
    const auto x = g.paddle.getX();
    EXPECT_EQ (x, 350 - 40);
    g.setSize (1400, 1000);   // later layouts keep the places in proportion
    EXPECT_EQ (g.paddle.getX(), 2 * x);
}

TEST (Breakout, TheBallKeepsItsSpeedOverALongRun)
{
    BlockGame p;
    auto& g = p.game;
    // A fixed seed makes the random serve angle, and so the whole run, repeat.
    std::srand (11);
    p.play();
    EXPECT_FLOAT_EQ (g.velocityY, -15.0f);
    EXPECT_GE (std::abs (g.velocityX), 11.0f);
    EXPECT_LE (std::abs (g.velocityX), 13.99f);
    const auto speed = p.speed();

    // The paddle meets the falling ball a little off its centre, so every return is angled.
    int frames = 0, paddleHits = 0, framesOutside = 0;
    for (; frames < 4000 && g.gameState == Block::playing; ++frames)
    {
        const auto b = g.ball.getBounds();
        // The paddle moves only while the ball is above its top, so it is never pushed into the
        // ball.
        if (g.velocityY > 0.0f && b.getBottom() <= g.paddle.getY())
            g.paddle.setTopLeftPosition (b.getCentreX() - g.paddle.getWidth() / 2 + 20, g.paddle.getY());
        const auto downward = g.velocityY > 0.0f;
        g.timerCallback (Block::frameTimer);
        // Only a downward ball turned upward below y 500 counts as a paddle return. The lowest
        // brick row ends at 238 + 46 = 284, so brick bounces are excluded.
        paddleHits += downward && g.velocityY < 0.0f && g.ball.getY() > 500 ? 1 : 0;
        ASSERT_NEAR (p.speed(), speed, 1e-3f) << "frame " << frames;
        // No ball is lost during the rally.
        ASSERT_EQ (g.lives, 3) << "frame " << frames;
        // The side walls only turn the ball, so it may stand past one for a frame or two.
        const bool outside = (float) g.ball.getX() < g.fieldLeft || (float) g.ball.getRight() > g.fieldLeft + (float) g.fieldWidth;
        framesOutside = outside ? framesOutside + 1 : 0;
        ASSERT_LE (framesOutside, 4) << "frame " << frames;
    }
    EXPECT_GT (paddleHits, 5);
    // At least 15 of the 44 bricks are gone by the end.
    EXPECT_LT (p.bricksShown(), 30);
}

TEST (Breakout, ABallDeepPastASideWallComesBack)
{
    // Deeper past the wall than one step: turning back each frame would trap it there.
    for (auto [x, vx] : { std::pair { 51 - 40, -5.0f }, std::pair { 972 - 30 + 40, 5.0f } })
    {
        BlockGame p;
        auto& g = p.game;
        p.play();
        p.ballAt (x, 400, true);
        g.velocityX = vx;
        g.velocityY = -1.0f;
        for (int i = 0; i < 9; ++i)
            g.timerCallback (Block::frameTimer);
        EXPECT_GE ((float) g.ball.getX(), g.fieldLeft) << x;
        EXPECT_LE ((float) g.ball.getRight(), g.fieldLeft + (float) g.fieldWidth) << x;
        // The velocity ends reversed, so it turned an odd number of times rather than flipping
        // back and forth at the wall.
        EXPECT_FLOAT_EQ (g.velocityX, -vx);
    }
}

TEST (Breakout, OnlyTheLowestIndexBrickGoesInAFrame)
{
    BlockGame p;
    auto& g = p.game;
    p.play();
    // The ball spans x 120 to 150, touching brick 0 (51 to 134) and brick 1 (134 to 217) in the
    // top row.
    p.ballAt (120, 110);       // over bricks 0 and 1
    g.velocityY = -15.0f;
    g.timerCallback (Block::frameTimer);
    EXPECT_FALSE (g.bricks[0]->isVisible());
    EXPECT_TRUE (g.bricks[1]->isVisible());
    EXPECT_FLOAT_EQ (g.velocityY, 15.0f);
    g.timerCallback (Block::frameTimer);
    EXPECT_FALSE (g.bricks[1]->isVisible());
    EXPECT_FLOAT_EQ (g.velocityY, -15.0f);
    EXPECT_EQ (p.bricksShown(), 42);
}

TEST (Breakout, TheLastBrickWinsAndTheThirdLostBallLoses)
{
    {
        BlockGame p;
        auto& g = p.game;
        p.play();
        // This leaves only brick 43 (row 3, column 10, at 888, 238), and (900, 250) lies inside
        // it.
        for (int i = 0; i < 43; ++i)
            g.bricks[i]->setVisible (false);
        p.ballAt (900, 250, true);   // on brick 43
        // Started here so the test can see the win stop it.
        g.startTimer (Block::frameTimer, 50);
        g.timerCallback (Block::frameTimer);
        EXPECT_EQ (g.gameState, Block::result);
        EXPECT_EQ (g.resultText(), "You Win!");
        EXPECT_FALSE (g.isTimerRunning (Block::frameTimer));
        EXPECT_FALSE (g.ball.isVisible());
        EXPECT_TRUE (g.gameButtons[Block::playAgainButton]->getToggleState());
        testsupport::renderToPng (g, 1024, 760, "breakout", "you-win");
    }
    {
        BlockGame p;
        auto& g = p.game;
        p.play();
        for (int lost = 1; lost <= 3; ++lost)
        {
            // y 690 is below the paddle's top at 628, so one frame at 15 px loses the ball.
            p.ballAt (500, 690, true);
            g.velocityY = 15.0f;
            g.timerCallback (Block::frameTimer);
            EXPECT_EQ (g.lives, 3 - lost);
            if (lost < 3)
            {
                EXPECT_EQ (g.gameState, Block::playing);
                EXPECT_FALSE (g.ballMoving);
                EXPECT_TRUE (g.isTimerRunning (Block::serveTimer));
                EXPECT_EQ (g.ball.getBounds(), r (496, 598, 30, 30)) << "waits on the paddle's rail at the centre";
                if (lost == 1)
                    testsupport::renderToPng (g, 1024, 760, "breakout", "ball-lost");
                // The serve relaunches the ball upward at -15 and stops its own timer. The frame
                // timer it starts is stopped again so frames stay manual.
                g.timerCallback (Block::serveTimer);
                EXPECT_FALSE (g.isTimerRunning (Block::serveTimer));
                EXPECT_TRUE (g.ballMoving);
                EXPECT_FLOAT_EQ (g.velocityY, -15.0f);
                g.stopTimer (Block::frameTimer);
            }
        }
        EXPECT_EQ (g.gameState, Block::result);
        EXPECT_EQ (g.resultText(), "You Lose");
        EXPECT_FALSE (g.isTimerRunning (Block::serveTimer));
        const auto image = testsupport::renderToPng (g, 1024, 760, "breakout", "you-lose");
        EXPECT_EQ (image.getPixelAt (60, 700), juce::Colour (0xff222222));

        // Enter plays again: all bricks and three balls.
        g.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        // Enter on the result screen restores all bricks and three lives and waits for a serve.
        EXPECT_EQ (g.gameState, Block::waitingForKey);
        EXPECT_EQ (p.bricksShown(), 44);
        EXPECT_EQ (g.lives, 3);
    }
}

TEST (Breakout, KeysMoveThePaddleOnlyDuringPlay)
{
    BlockGame p;
    auto& g = p.game;

    // The menu: the arrows do nothing, Enter starts.
    g.keyPressed (juce::KeyPress (juce::KeyPress::rightKey));
    EXPECT_EQ (g.gameState, Block::menu);
    g.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (g.gameState, Block::waitingForKey);

    // Waiting for a key: a held key starts nothing.
    g.heldKeysChanged (true, false, false, false);
    EXPECT_FALSE (g.rightHeld);
    EXPECT_FALSE (g.isTimerRunning (Block::rightTimer));

    p.play();
    struct Case { bool right, left, d, a; int timer; int dx; };
    // Each held key runs its own timer, and one tick moves the paddle 5 px its way; releasing
    // every key stops that timer.
    for (const auto& c : { Case { true, false, false, false, Block::rightTimer, 5 }, Case { false, true, false, false, Block::leftTimer, -5 },
                           Case { false, false, true, false, Block::dTimer, 5 }, Case { false, false, false, true, Block::aTimer, -5 } })
    {
        g.heldKeysChanged (c.right, c.left, c.d, c.a);
        EXPECT_TRUE (g.isTimerRunning (c.timer));
        const auto x = g.paddle.getX();
        g.timerCallback (c.timer);
        EXPECT_EQ (g.paddle.getX() - x, c.dx) << c.timer;
        g.heldKeysChanged (false, false, false, false);
        EXPECT_FALSE (g.isTimerRunning (c.timer));
    }

    // Right held, then left pressed: left takes over.
    g.heldKeysChanged (true, false, false, false);
    // The newer left key replaces right, so only one movement timer runs.
    g.heldKeysChanged (true, true, false, false);
    EXPECT_FALSE (g.isTimerRunning (Block::rightTimer));
    EXPECT_TRUE (g.isTimerRunning (Block::leftTimer));
    g.heldKeysChanged (false, false, false, false);

    // The paddle stops at the field's edges.
    g.paddle.setTopLeftPosition (52, g.paddle.getY());
    // From 52, the first left step lands at 47 and the second is refused, so the paddle stops at
    // the left edge.
    g.timerCallback (Block::leftTimer);
    EXPECT_EQ (g.paddle.getX(), 47);
    g.timerCallback (Block::leftTimer);
    EXPECT_EQ (g.paddle.getX(), 47);
    // Here the paddle's right edge is 973, past the field's right edge at 51.5 + 921 = 972.5, so a
    // right step leaves it in place.
    g.paddle.setTopLeftPosition (973 - 121, g.paddle.getY());   // right edge past 972.5
    g.timerCallback (Block::rightTimer);
    EXPECT_EQ (g.paddle.getX(), 973 - 121);

    // Escape leaves from any screen.
    int backs = 0;
    // Escape calls onBack once and returns to the menu with the bricks hidden.
    g.onBack = [&backs] { ++backs; };
    g.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_EQ (backs, 1);
    EXPECT_EQ (g.gameState, Block::menu);
    EXPECT_EQ (p.bricksShown(), 0);
}

TEST (Breakout, ScreensPaintBricksLivesAndTexts)
{
    BlockGame p;
    auto& g = p.game;
    auto image = testsupport::renderToPng (g, 1024, 760, "breakout", "menu");
    EXPECT_EQ (image.getPixelAt (60, 650), juce::Colour (0xff222222));

    // The button toggles the help screen; its caption changes while the help is shown, and a
    // second click returns.
    g.clicked (Block::howToPlayButton);
    EXPECT_EQ (g.gameButtons[Block::howToPlayButton]->getButtonText(), "Back to Game");
    testsupport::renderToPng (g, 1024, 760, "breakout", "how-to-play");
    g.clicked (Block::howToPlayButton);

    g.newGame();
    testsupport::renderToPng (g, 1024, 760, "breakout", "waiting");
    p.play();
    image = testsupport::renderToPng (g, 1024, 760, "breakout", "play");
    for (auto* b : g.bricks)
    {
        const auto centre = b->getBounds().getCentre();
        // Brick fills alternate between the two oranges by index parity, and each brick's
        // left-edge pixel must be the black outline.
        EXPECT_TRUE (near (image.getPixelAt (centre.x, centre.y), juce::Colour (b->index % 2 == 0 ? 0xfffc8803 : 0xfffc7f03))) << b->index;
        EXPECT_EQ (image.getPixelAt (b->getX(), centre.y), juce::Colour (0xff000000)) << "outline " << b->index;
    }
    // Three orange dots beside "Lives:", 50 px apart.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (near (image.getPixelAt (797 + 50 * i, 70), juce::Colour (0xffffa500)), i < 3) << i;
}

#include <gtest/gtest.h>
#include "games/PongComponent.h"
#include "support/PngSnapshot.h"

#include <cmath>

// Pong driven by its timer callbacks and key handlers; no real timer runs a
// frame (each test stops the frame and serve timers it starts).
namespace
{
using Pong = PongComponent;

struct PongGame
{
    explicit PongGame (GamesVariant v = GamesVariant::application) : game (v) { game.setSize (1024, 760); }
    ~PongGame()
    {
        for (int id = 0; id < 6; ++id)
            game.stopTimer (id);
    }

    /** A new game served by a key press; timers stopped, the frame is stepped by hand. */
    void play (bool twoPlayers)
    {
        game.newGame (twoPlayers);
        game.keyPressed (juce::KeyPress (' '));
        game.stopTimer (Pong::frameTimer);
    }

    /** Puts the ball at a place, standing still unless told otherwise. */
    void ballAt (int x, int y, bool moving = false)
    {
        game.ball.setTopLeftPosition (x, y);
        game.ballMoving = moving;
    }

    Pong game;
};

juce::Rectangle<int> r (int x, int y, int w, int h) { return { x, y, w, h }; }
} // namespace

TEST (Pong, LayoutOfTheApplicationAndPluginVariants)
{
    PongGame p;
    auto& g = p.game;
    EXPECT_EQ (g.fieldWidth, 921);
    EXPECT_EQ (g.fieldHeight, 608);
    EXPECT_FLOAT_EQ (g.fieldLeft, 51.5f);
    EXPECT_FLOAT_EQ (g.fieldTop, 100.0f);
    EXPECT_EQ (g.gameButtons[Pong::closeButton]->getBounds(), r (51, 50, 30, 30));
    EXPECT_EQ (g.gameButtons[Pong::playAgainButton]->getBounds(), r (396, 370, 230, 67));
    EXPECT_EQ (g.gameButtons[Pong::backToMenuButton]->getBounds(), r (396, 437, 230, 67));
    EXPECT_EQ (g.gameButtons[Pong::howToPlayButton]->getBounds(), r (396, 543, 230, 67));
    EXPECT_EQ (g.modeButtons[0]->getBounds(), r (306, 343, 368, 60));
    EXPECT_EQ (g.modeButtons[1]->getBounds(), r (306, 404, 368, 60));

    g.newGame (false);
    EXPECT_EQ (g.ball.getBounds().getCentre(), juce::Point<int> (511, 404));
    EXPECT_EQ (g.ball.getWidth(), 30);
    EXPECT_EQ (g.leftPaddle.getBounds(), r (97, 343, 48, 121));
    EXPECT_EQ (g.rightPaddle.getBounds(), r (877, 343, 48, 121));

    // A later layout keeps the places in proportion.
    g.setSize (512, 380);
    EXPECT_EQ (g.leftPaddle.getY(), 171);
    EXPECT_EQ (g.ball.getPosition(), juce::Point<int> (248, 194));

    PongGame plugin (GamesVariant::plugin);
    EXPECT_EQ (plugin.game.modeButtons[0]->getBounds(), r (419, 343, 184, 60));
    EXPECT_EQ (plugin.game.modeButtons[1]->getBounds(), r (419, 404, 184, 60));
}

TEST (Pong, TheFirstLayoutHasNoPreviousSizeToRescaleFrom)
{
    Pong g;
    EXPECT_EQ (g.ball.getPosition(), juce::Point<int>());
    g.setSize (400, 462);
    // Without the guard the positions would be 0 x (W / 0): NaN turned into a pixel.
    EXPECT_EQ (g.ball.getPosition(), juce::Point<int>());
    EXPECT_EQ (g.leftPaddle.getY(), 0);
    EXPECT_EQ (g.rightPaddle.getY(), 0);
    EXPECT_FLOAT_EQ (g.lastWidth, 400.0f);
}

TEST (Pong, ScreensShowTheirButtonsAndPieces)
{
    PongGame p;
    auto& g = p.game;
    const auto shown = [&g] {
        juce::String s;
        for (auto* b : g.modeButtons) s << (b->isVisible() ? "m" : "-");
        for (auto* b : g.gameButtons) s << (b->isVisible() ? "g" : "-");
        for (auto* c : { &g.ball, &g.leftPaddle, &g.rightPaddle }) s << (c->isVisible() ? "p" : "-");
        return s;
    };
    EXPECT_EQ (shown(), "mmg--g---");
    EXPECT_TRUE (g.modeButtons[0]->getToggleState());
    g.clicked (Pong::howToPlayButton);
    EXPECT_EQ (g.gameState, Pong::howToPlayScreen);
    EXPECT_EQ (shown(), "--g--g---");
    EXPECT_EQ (g.gameButtons[Pong::howToPlayButton]->getButtonText(), "Back to Game");
    g.clicked (Pong::howToPlayButton);
    EXPECT_EQ (g.gameButtons[Pong::howToPlayButton]->getButtonText(), "How to play ?");
    g.newGame (false);
    EXPECT_EQ (shown(), "--g------");
    p.play (false);
    EXPECT_EQ (shown(), "--g---ppp");
    g.setGameState (Pong::result);
    EXPECT_EQ (shown(), "--ggg----");
    EXPECT_TRUE (g.gameButtons[Pong::playAgainButton]->getToggleState());
}

TEST (Pong, ServesGoRightFirstThenTowardTheLoser)
{
    PongGame p;
    auto& g = p.game;
    p.play (false);
    EXPECT_GT (g.velocityX, 0.0f);
    EXPECT_TRUE (g.ballMoving);

    // The right side misses: the left scores and serves toward the right again.
    p.ballAt (1000, 400);
    g.timerCallback (Pong::frameTimer);
    EXPECT_EQ (g.scoreLeft, 1);
    EXPECT_FALSE (g.ballMoving);
    EXPECT_EQ (g.ball.getBounds().getCentre(), juce::Point<int> (511, 404));
    ASSERT_TRUE (g.isTimerRunning (Pong::serveTimer));
    EXPECT_FALSE (g.isTimerRunning (Pong::frameTimer));
    g.timerCallback (Pong::serveTimer);
    EXPECT_FALSE (g.isTimerRunning (Pong::serveTimer));
    EXPECT_GT (g.velocityX, 0.0f);

    // The left side misses: the next serve goes to the left.
    p.ballAt (40, 400);
    g.timerCallback (Pong::frameTimer);
    EXPECT_EQ (g.scoreRight, 1);
    g.timerCallback (Pong::serveTimer);
    EXPECT_LT (g.velocityX, 0.0f);
    EXPECT_FLOAT_EQ (std::abs (g.velocityX), 10.0f);

    // A new game serves to the right again.
    g.newGame (false);
    g.keyPressed (juce::KeyPress ('a'));
    EXPECT_GT (g.velocityX, 0.0f);
}

TEST (Pong, VerticalServeSpeedSpansItsThreeHundredValues)
{
    PongGame p;
    auto& g = p.game;
    std::srand (7);
    float lowest = 100.0f, highest = 0.0f;
    int upward = 0;
    for (int i = 0; i < 4000; ++i)
    {
        p.play (false);
        const auto v = std::abs (g.velocityY);
        lowest = std::min (lowest, v);
        highest = std::max (highest, v);
        upward += g.velocityY < 0.0f ? 1 : 0;
        ASSERT_EQ (g.computerSpeed < 0, g.velocityY < 0.0f) << "the computer's paddle starts the ball's way";
        ASSERT_EQ (std::abs (g.computerSpeed), 10);
        // A whole hundredth: the draw is divided as a float.
        ASSERT_NEAR (v * 100.0f, std::round (v * 100.0f), 1e-2f);
    }
    EXPECT_FLOAT_EQ (lowest, 11.0f);
    EXPECT_FLOAT_EQ (highest, 13.99f);
    EXPECT_GT (upward, 1500);
    EXPECT_LT (upward, 2500);
}

TEST (Pong, PaddleHitsTurnTheBallAndSpeedItUpOffCentre)
{
    PongGame p;
    auto& g = p.game;
    p.play (false);
    // An even height, so a ball can meet the paddle's centre line exactly.
    g.leftPaddle.setBounds (97, 340, 48, 120);
    const auto paddle = g.leftPaddle.getBounds();   // centre y 400

    struct Case { int ballTop; float startVx; float expectedVx; };
    const Case cases[] = {
        { 385, -10.0f, 10.0f },    // centre on centre: unchanged speed
        { 355, -10.0f, 12.5f },    // 30 px above: a quarter of the height adds a quarter of 10
        { 445, -14.0f, 19.0f },    // 60 px below, already faster: no limit
    };
    for (const auto& c : cases)
    {
        p.ballAt (paddle.getRight() - 10, c.ballTop);
        g.velocityX = c.startVx;
        g.velocityY = 12.0f;
        g.checkPaddleCollision (g.leftPaddle);
        EXPECT_FLOAT_EQ (g.velocityX, c.expectedVx) << c.ballTop;
        EXPECT_FLOAT_EQ (g.velocityY, 12.0f);
        EXPECT_EQ (g.ball.getX(), paddle.getRight()) << "put beside the paddle";
    }

    // A ball moving on is carried once more; a ball beside but not touching is left.
    p.ballAt (paddle.getRight() - 10, 385, true);
    g.velocityX = -10.0f;
    g.checkPaddleCollision (g.leftPaddle);
    EXPECT_EQ (g.ball.getX(), paddle.getRight() + 10);
    p.ballAt (paddle.getRight() + 1, 385);
    g.velocityX = -10.0f;
    g.checkPaddleCollision (g.leftPaddle);
    EXPECT_FLOAT_EQ (g.velocityX, -10.0f);

    // The right paddle sends the ball back to the left side of it.
    const auto right = g.rightPaddle.getBounds();
    p.ballAt (right.getX() - 20, right.getCentreY() - 15);
    g.velocityX = 10.0f;
    g.checkPaddleCollision (g.rightPaddle);
    EXPECT_LT (g.velocityX, 0.0f);
    EXPECT_EQ (g.ball.getRight(), right.getX());
}

TEST (Pong, TheGameEndsAtFivePointsWithItsResultText)
{
    struct Case { bool twoPlayers; bool leftWins; const char* text; };
    for (const auto& c : { Case { false, true, "You Win!" }, Case { false, false, "You Lose" },
                           Case { true, true, "Player 1 Wins!" }, Case { true, false, "Player 2 Wins!" } })
    {
        PongGame p;
        auto& g = p.game;
        p.play (c.twoPlayers);
        // Four points to each side leave the game running.
        for (int i = 0; i < 8; ++i)
        {
            p.ballAt (i % 2 == 0 ? 1000 : 40, 400);
            g.timerCallback (Pong::frameTimer);
            ASSERT_EQ (g.gameState, Pong::play);
            g.timerCallback (Pong::serveTimer);
        }
        p.ballAt (c.leftWins ? 1000 : 40, 400);
        g.timerCallback (Pong::frameTimer);
        EXPECT_EQ (g.gameState, Pong::result);
        EXPECT_EQ (c.leftWins ? g.scoreLeft : g.scoreRight, 5);
        EXPECT_FALSE (g.isTimerRunning (Pong::frameTimer));
        EXPECT_FALSE (g.isTimerRunning (Pong::serveTimer));
        EXPECT_EQ (g.resultText(), c.text);
        const auto image = testsupport::renderToPng (g, 1024, 760, "pong", juce::String ("result-") + (c.twoPlayers ? "2p-" : "1p-") + (c.leftWins ? "left" : "right"));
        EXPECT_EQ (image.getPixelAt (60, 700), juce::Colour (0xff222222));

        // Enter plays again in the same mode; down then Enter goes to the menu.
        g.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        EXPECT_EQ (g.gameState, Pong::waitingForKey);
        EXPECT_EQ (g.twoPlayers, c.twoPlayers);
        EXPECT_EQ (g.scoreLeft + g.scoreRight, 0);
        g.setGameState (Pong::result);
        g.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
        g.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        EXPECT_EQ (g.gameState, Pong::menu);
    }
}

TEST (Pong, TheComputerPaddleSweepsBetweenTheEdges)
{
    PongGame p;
    auto& g = p.game;
    p.play (false);
    p.ballAt (500, 400);
    g.velocityY = 0.0f;
    auto& paddle = g.rightPaddle;

    paddle.setTopLeftPosition (paddle.getX(), 100);       // at the top edge, heading up
    g.computerSpeed = -10;
    g.timerCallback (Pong::frameTimer);
    EXPECT_EQ (g.computerSpeed, 10);
    EXPECT_EQ (paddle.getY(), 110);

    paddle.setTopLeftPosition (paddle.getX(), 708 - 121); // bottom on the bottom edge, heading down
    g.timerCallback (Pong::frameTimer);
    EXPECT_EQ (g.computerSpeed, -10);
    EXPECT_EQ (paddle.getY(), 708 - 121 - 10);

    g.timerCallback (Pong::frameTimer);                   // in between: carries on
    EXPECT_EQ (paddle.getY(), 708 - 121 - 20);

    // Two players: nobody moves the right paddle for them.
    p.play (true);
    p.ballAt (500, 400);
    const auto y = paddle.getY();
    g.timerCallback (Pong::frameTimer);
    EXPECT_EQ (paddle.getY(), y);
}

TEST (Pong, KeysByModeAndHeldKeys)
{
    PongGame p;
    auto& g = p.game;

    // Menu: Enter starts one player; down then Enter two players; Escape leaves.
    g.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (g.gameState, Pong::waitingForKey);
    EXPECT_FALSE (g.twoPlayers);
    g.setGameState (Pong::menu);
    g.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    EXPECT_TRUE (g.modeButtons[1]->getToggleState());
    g.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_TRUE (g.twoPlayers);
    g.setGameState (Pong::menu);
    int backs = 0;
    g.onBack = [&backs] { ++backs; };
    EXPECT_TRUE (g.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (backs, 1);
    EXPECT_EQ (g.gameState, Pong::menu);

    struct Case { bool twoPlayers; int timer; bool Pong::*flag; bool leftMoves; int dy; };
    const Case cases[] = {
        { false, Pong::upTimer, &Pong::upHeld, true, -5 },
        { false, Pong::downTimer, &Pong::downHeld, true, 5 },
        { false, Pong::wTimer, &Pong::wHeld, true, -5 },
        { true, Pong::upTimer, &Pong::upHeld, false, -5 },
        { true, Pong::downTimer, &Pong::downHeld, false, 5 },
        { true, Pong::sTimer, &Pong::sHeld, true, 5 },
    };
    for (const auto& c : cases)
    {
        p.play (c.twoPlayers);
        const bool keys[4] = { c.timer == Pong::upTimer, c.timer == Pong::downTimer, c.timer == Pong::wTimer, c.timer == Pong::sTimer };
        g.heldKeysChanged (keys[0], keys[1], keys[2], keys[3]);
        EXPECT_TRUE (g.*c.flag);
        EXPECT_TRUE (g.isTimerRunning (c.timer));
        const auto left = g.leftPaddle.getY(), right = g.rightPaddle.getY();
        g.timerCallback (c.timer);
        EXPECT_EQ (g.leftPaddle.getY() - left, c.leftMoves ? c.dy : 0) << c.twoPlayers << " " << c.timer;
        EXPECT_EQ (g.rightPaddle.getY() - right, c.leftMoves ? 0 : c.dy) << c.twoPlayers << " " << c.timer;
        g.heldKeysChanged (false, false, false, false);
        EXPECT_FALSE (g.isTimerRunning (c.timer));
    }

    // Up held, then down pressed: down wins; releasing down stops, up still held.
    p.play (false);
    g.heldKeysChanged (true, false, false, false);
    g.heldKeysChanged (true, true, false, false);
    EXPECT_FALSE (g.isTimerRunning (Pong::upTimer));
    EXPECT_TRUE (g.isTimerRunning (Pong::downTimer));
    g.heldKeysChanged (true, false, false, false);
    EXPECT_FALSE (g.isTimerRunning (Pong::upTimer));
    EXPECT_FALSE (g.isTimerRunning (Pong::downTimer));

    // The paddle stops at the field's edges.
    g.leftPaddle.setTopLeftPosition (g.leftPaddle.getX(), 100);
    g.timerCallback (Pong::upTimer);
    EXPECT_EQ (g.leftPaddle.getY(), 100);
    g.leftPaddle.setTopLeftPosition (g.leftPaddle.getX(), 708 - 121);
    g.timerCallback (Pong::downTimer);
    EXPECT_EQ (g.leftPaddle.getY(), 708 - 121);

    // A key held when the play ends does not stay held into the next game.
    g.heldKeysChanged (true, false, false, false);
    g.setGameState (Pong::result);
    EXPECT_FALSE (g.upHeld);
    EXPECT_FALSE (g.isTimerRunning (Pong::upTimer));
    // Held keys are not read off the play screen.
    g.heldKeysChanged (true, false, false, false);
    EXPECT_FALSE (g.isTimerRunning (Pong::upTimer));
}

TEST (Pong, ScreensPaintTheirTexts)
{
    for (auto variant : { GamesVariant::application, GamesVariant::plugin })
    {
        PongGame p (variant);
        auto& g = p.game;
        const juce::String name = variant == GamesVariant::application ? "app-" : "plugin-";
        auto image = testsupport::renderToPng (g, 1024, 760, "pong", name + "menu");
        EXPECT_EQ (image.getPixelAt (5, 5), juce::Colour (0xff000000));
        EXPECT_EQ (image.getPixelAt (60, 650), juce::Colour (0xff222222));
        const auto on = image.getPixelAt (g.modeButtons[0]->getX() + 5, g.modeButtons[0]->getY() + 5);
        const auto off = image.getPixelAt (g.modeButtons[1]->getX() + 5, g.modeButtons[1]->getY() + 5);
        EXPECT_NE (on, off);
        EXPECT_GT (on.getRed(), off.getRed());

        g.clicked (Pong::howToPlayButton);
        testsupport::renderToPng (g, 1024, 760, "pong", name + "how-to-play");
        g.newGame (false);
        testsupport::renderToPng (g, 1024, 760, "pong", name + "waiting");
        p.play (false);
        g.scoreLeft = 3;
        g.scoreRight = 2;
        image = testsupport::renderToPng (g, 1024, 760, "pong", name + "play");
        // The dashed centre line: orange dashes and gaps along x = 512.
        int dash = 0, gap = 0;
        for (int y = 140; y < 660; ++y)
        {
            const auto c = image.getPixelAt (511, y);
            (c.getRed() > 0xc0 && c.getBlue() < 0x40 ? dash : gap) += 1;
        }
        EXPECT_GT (dash, 150);
        EXPECT_GT (gap, 150);
    }

    // The plug-in's copy at an editor size: the mode buttons centred in the field.
    Pong plugin (GamesVariant::plugin);
    plugin.setSize (600, 462);
    const auto image = testsupport::renderToPng (plugin, 600, 462, "pong", "plugin-editor-size-menu");
    const auto mode = plugin.modeButtons[0]->getBounds();
    EXPECT_NEAR (mode.getCentreX(), plugin.fieldLeft + (float) plugin.fieldWidth / 2.0f, 2.0f);
    EXPECT_EQ (image.getPixelAt ((int) plugin.fieldLeft + 4, 400), juce::Colour (0xff222222));
}

/*
 * Smoke tests for both games at 800 x 600. Each starts on a screen with its controls shown, and
 * newGame shows the pieces. A click on a game button then leaves play with the frame timer
 * stopped, and Pong also calls onBack.
 */
#include <gtest/gtest.h>
#include "games/BlockComponent.h"
#include "games/PongComponent.h"

TEST (PongComponent, MenuAndBack)
{
    PongComponent pong;
    pong.setSize (800, 600);
    EXPECT_EQ (pong.gameState, 0);
    EXPECT_EQ (pong.firstFader, -1);
    EXPECT_TRUE (pong.modeButtons[0]->isVisible());

    pong.newGame (true);
    EXPECT_TRUE (pong.twoPlayers);
    EXPECT_EQ (pong.gameState, 1);
    EXPECT_TRUE (pong.leftPaddle.isVisible());
    EXPECT_TRUE (pong.isTimerRunning (PongComponent::frameTimer));

    bool back = false;
    pong.onBack = [&back] { back = true; };
    pong.clicked (0);
    EXPECT_TRUE (back);
    EXPECT_EQ (pong.gameState, 0);
    EXPECT_FALSE (pong.isTimerRunning (PongComponent::frameTimer));
}

TEST (BlockComponent, StatesAndBricks)
{
    BlockComponent game;
    game.setSize (800, 600);
    // All 44 bricks exist right after the first layout, before newGame; index 43 is the last.
    EXPECT_EQ (game.bricks.size(), 44);
    EXPECT_EQ (game.gameButtons[3]->getButtonText(), "How to play ?");
    game.setGameState (4);
    EXPECT_EQ (game.gameButtons[3]->getButtonText(), "Back to Game");

    game.newGame();
    EXPECT_EQ (game.lives, 3);
    EXPECT_TRUE (game.paddle.isVisible());
    EXPECT_TRUE (game.bricks[43]->isVisible());
    game.clicked (1);
    EXPECT_EQ (game.gameState, 0);
    EXPECT_FALSE (game.isTimerRunning (BlockComponent::frameTimer));
}

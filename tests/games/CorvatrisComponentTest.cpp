#include <gtest/gtest.h>
#include "games/CorvatrisComponent.h"
#include "support/ChangeCounter.h"

namespace
{
/** A game in play with a known piece at a known place; no timers running. */
void placePiece (CorvatrisComponent& game, int type, int anchor, int rotation = 0)
{
    game.gameState = CorvatrisComponent::playing;
    game.paused = false;
    game.board.fill (false);
    game.currentCells.clear();
    game.currentPiece = type;
    game.piecePosition = anchor;
    game.rotation = 0;
    game.setPiece (0, rotation, false);
}

juce::Array<int> cellsOf (const CorvatrisComponent& game)
{
    return game.currentCells;
}
} // namespace

TEST (CorvatrisComponent, StartsStoppedAtTheMenu)
{
    CorvatrisComponent game;
    EXPECT_EQ (game.gameState, CorvatrisComponent::menu);
    EXPECT_EQ (game.highScore, 0);
}

TEST (CorvatrisComponent, SetPieceOnlyWhilePlaying)
{
    CorvatrisComponent game;
    placePiece (game, 0, 24);
    const auto before = cellsOf (game);
    ASSERT_EQ (before, juce::Array<int> ({ 34, 35, 44, 45 }));

    for (int state : { CorvatrisComponent::menu, CorvatrisComponent::gameOver, CorvatrisComponent::howToPlay })
    {
        game.gameState = state;
        game.setPiece (1, 0, false);
        EXPECT_EQ (cellsOf (game), before);
    }

    game.gameState = CorvatrisComponent::playing;
    game.paused = true;
    game.setPiece (1, 0, false);
    EXPECT_EQ (cellsOf (game), before);

    game.paused = false;
    game.setPiece (1, 0, false);
    EXPECT_EQ (cellsOf (game), juce::Array<int> ({ 35, 36, 45, 46 }));
    EXPECT_EQ (game.piecePosition, 25);
}

TEST (CorvatrisComponent, BlockedMovesLeaveThePiece)
{
    CorvatrisComponent game;
    placePiece (game, 0, 24);
    game.board[36] = true; // a landed cell to the right
    game.setPiece (1, 0, false);
    EXPECT_EQ (game.piecePosition, 24);
    EXPECT_EQ (cellsOf (game), juce::Array<int> ({ 34, 35, 44, 45 }));
    for (auto c : { 34, 35, 44, 45, 36 })
        EXPECT_TRUE (game.board[(size_t) c]);

    // At the right wall a move would wrap into column 0: refused.
    placePiece (game, 0, 28); // columns 8 and 9
    game.setPiece (1, 0, false);
    EXPECT_EQ (game.piecePosition, 28);

    // Below the floor: refused.
    placePiece (game, 0, 188); // rows 19 and 20
    ASSERT_EQ (cellsOf (game).size(), 4);
    game.setPiece (10, 0, false);
    EXPECT_EQ (game.piecePosition, 188);
}

TEST (CorvatrisComponent, RotationThatFitsIsTaken)
{
    CorvatrisComponent game;
    placePiece (game, 5, 44); // T
    game.setPiece (0, 1, false);
    EXPECT_EQ (game.rotation, 1);
    EXPECT_EQ (cellsOf (game), juce::Array<int> ({ 45, 54, 55, 65 }));

    // The upright I piece on the left edge must not turn into the right edge.
    placePiece (game, 6, 28, 1); // cells in column 0 (index 30, 40...)
    ASSERT_EQ (cellsOf (game), juce::Array<int> ({ 30, 40, 50, 60 }));
    game.setPiece (-1, 1, false);
    EXPECT_EQ (game.piecePosition, 28);
}

TEST (CorvatrisComponent, SpawnCollisionEndsTheGameAndRecordsHighScore)
{
    CorvatrisComponent game;
    testsupport::ChangeCounter changes (game);
    placePiece (game, 0, 4);
    game.currentCells.clear(); // landed
    game.score = 900;
    game.highScore = 500;
    game.nextPiece = 0;
    game.setNextPiece();       // the new O piece lands on the old one

    EXPECT_EQ (game.gameState, CorvatrisComponent::gameOver);
    EXPECT_EQ (game.highScore, 900);
    EXPECT_TRUE (game.newHighScore);
    EXPECT_EQ (changes.flush(), 1);
    EXPECT_FALSE (game.isTimerRunning (CorvatrisComponent::gravityTimer));
}

TEST (CorvatrisComponent, FullRowsScoreAndClear)
{
    CorvatrisComponent game;
    placePiece (game, 0, 188); // O piece in rows 19..20, columns 8..9
    for (int c = 0; c < 8; ++c)
        game.board[(size_t) (200 + c)] = game.board[(size_t) (190 + c)] = true;
    game.gameLevel = 1;
    game.clearLines();
    EXPECT_EQ (game.clearedRows, juce::Array<int> ({ 19, 20 }));
    EXPECT_EQ (game.score, 100 * 2);
    EXPECT_TRUE (game.isTimerRunning (CorvatrisComponent::lineClearTimer));

    // While the rows flash the piece cannot be moved.
    game.currentCells.clear();
    game.timerCallback (CorvatrisComponent::lineClearTimer);
    EXPECT_EQ (game.linesCleared, 2);
    for (int c = 0; c < 10; ++c)
        EXPECT_FALSE (game.board[(size_t) (200 + c)]);
    game.stop();
}

TEST (CorvatrisComponent, StartAndStop)
{
    CorvatrisComponent game;
    game.levelPlusTen = true;
    game.start (3);
    EXPECT_EQ (game.gameState, CorvatrisComponent::playing);
    EXPECT_EQ (game.gameLevel, 13);
    EXPECT_TRUE (game.faderMemoryReset);
    EXPECT_EQ (game.currentCells.size(), 4);
    EXPECT_TRUE (game.isTimerRunning (CorvatrisComponent::startDelayTimer));

    bool back = false;
    game.onBack = [&back] { back = true; };
    EXPECT_TRUE (game.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (back);
    EXPECT_EQ (game.gameState, CorvatrisComponent::menu);
    game.stopTimer (CorvatrisComponent::startDelayTimer);
}

/*
 * Drives the Corvatris game model directly through its public members and its timer callback, with
 * no real clock running. Each test sets the board, the piece and the timers by hand, then calls
 * setPiece, clearLines, setNextPiece, keyPressed, heldKeysChanged or timerCallback, and checks the
 * cells shown, the score, the state and which timers run at what interval. A board index is row *
 * 10 + column, and row 0 lies above the drawn area. Calling timerCallback with a timer id plays
 * exactly one tick of that timer, so time moves one step per call. Most tests end with stop() so
 * that no timer outlives the game.
 */
#include <gtest/gtest.h>
#include "games/CorvatrisComponent.h"
#include "support/ChangeCounter.h"

namespace
{
using Game = CorvatrisComponent;

/** A game in play with a known piece at a known place on an empty board;
    no timers running. */
void placePiece (Game& game, int type, int anchor, int rotation = 0)
{
    // stop() first, so that no timer left by an earlier case ticks or blocks the setPiece call
    // below. With currentCells emptied, setPiece (0, rotation) builds the four cells of the piece
    // from its type, anchor and rotation, as RefusedMoves asserts.
    game.stop();
    game.gameState = Game::playing;
    game.paused = false;
    game.currentPiece = type;
    game.piecePosition = anchor;
    game.rotation = rotation;
    game.currentCells.clear();
    game.setPiece (0, rotation, false);
}

// Landed blocks are board cells made visible; isOccupied reads this back, so filled cells block
// moves exactly as landed pieces do.
void fill (Game& game, std::initializer_list<int> cells)
{
    for (auto c : cells)
        game.boardCells[c]->setVisible (true);
}

// A gap column keeps the row from being full, so clearLines leaves it alone.
void fillRow (Game& game, int row, int exceptColumn = -1)
{
    for (int c = 0; c < 10; ++c)
        if (c != exceptColumn)
            game.boardCells[row * 10 + c]->setVisible (true);
}

// Indices come out in ascending order, which is why the expected arrays are sorted.
juce::Array<int> shownCells (const Game& game)
{
    juce::Array<int> cells;
    for (int i = 0; i < Game::numCells; ++i)
        if (game.isOccupied (i))
            cells.add (i);
    return cells;
}

// Counts over every timer id from 0 to numTimers - 1, so a test can check that nothing is left
// pending.
int runningTimers (const Game& game)
{
    int n = 0;
    for (int id = 0; id < Game::numTimers; ++id)
        n += game.isTimerRunning (id) ? 1 : 0;
    return n;
}

const juce::KeyPress enterKey (juce::KeyPress::returnKey), upKey (juce::KeyPress::upKey),
    downKey (juce::KeyPress::downKey), escapeKey (juce::KeyPress::escapeKey);
} // namespace

TEST (CorvatrisModel, EveryPieceSpawnsInTheTopRowsAtItsAnchor)
{
    // Cells of each type at rotation 0 right after it spawns. For the O (type 0) the anchor is 4,
    // giving anchor + 10, + 11, + 20 and + 21: 14, 15, 24, 25. The I (type 6) anchors one column
    // further left, at 3.
    const juce::Array<int> expected[7] = { { 14, 15, 24, 25 }, { 15, 16, 24, 25 }, { 14, 15, 25, 26 }, { 14, 15, 16, 26 },
                                           { 14, 15, 16, 24 }, { 14, 15, 16, 25 }, { 13, 14, 15, 16 } };
    Game game;
    for (int type = 0; type < 7; ++type)
    {
        game.stop();
        game.gameState = Game::playing;
        game.nextPiece = type;
        // setNextPiece makes nextPiece the current piece and picks a new nextPiece; only the
        // preview of that new next piece should be visible.
        game.setNextPiece();
        EXPECT_EQ (game.currentPiece, type);
        EXPECT_EQ (game.piecePosition, type == 6 ? 3 : 4);
        EXPECT_EQ (game.currentCells, expected[type]) << "type " << type;
        EXPECT_EQ (shownCells (game), expected[type]) << "type " << type;
        EXPECT_EQ (game.gameState, Game::playing);
        EXPECT_TRUE (game.previewImages[game.nextPiece]->isVisible());
        EXPECT_FALSE (game.previewImages[type]->isVisible() && game.nextPiece != type);
    }
}

TEST (CorvatrisModel, RefusedMovesLeaveThePieceWhereItWas)
{
    // offset is added to the anchor (±1 for a column, +10 for a row down) and newRotation is the
    // rotation asked for; accepted says whether setPiece should take both.
    struct Case { const char* name; int type, anchor, rotation; std::initializer_list<int> blocks; int offset, newRotation; bool accepted; };
    // Worked case: the O at anchor 28 covers 38, 39, 48, 49 (columns 8 and 9). One step right
    // would put a cell on 40, column 0 of the next row, so the move is refused even though that
    // cell is free. At anchor 24 a move down would need 54, which the sixth case fills.
    const Case cases[] = {
        { "O moves right", 0, 24, 0, {}, 1, 0, true },
        { "O against a landed cell", 0, 24, 0, { 36 }, 1, 0, false },
        { "O at the right wall would wrap", 0, 28, 0, {}, 1, 0, false },
        { "O at the left wall would wrap", 0, 30, 0, {}, -1, 0, false },
        { "O on the floor cannot go lower", 0, 188, 0, {}, 10, 0, false },
        { "O above a landed cell cannot go lower", 0, 24, 0, { 54 }, 10, 0, false },
        { "T at the left wall cannot turn across the edge", 5, 29, 3, {}, 0, 0, false },
        { "T at the left wall cannot turn to 2 either", 5, 29, 3, {}, 0, 2, false },
        { "J at the left wall cannot move left", 3, 30, 1, {}, -1, 1, false },
        { "T in the open turns", 5, 44, 0, {}, 0, 1, true },
        { "turn blocked by a landed cell", 5, 44, 0, { 45 }, 0, 1, false },
        { "upright I in column 9 cannot move right", 6, 27, 1, {}, 1, 1, false },
        { "upright I in column 0 cannot move left", 6, 18, 1, {}, -1, 1, false },
        { "upright I in column 0 moves right", 6, 18, 1, {}, 1, 1, true },
        { "upright I in column 9 cannot turn flat across the edge", 6, 27, 1, {}, 0, 2, false },
        { "flat I near the top turns up into the spawn row", 6, 3, 0, {}, 0, 1, true },
    };

    Game game;
    for (const auto& c : cases)
    {
        placePiece (game, c.type, c.anchor, c.rotation);
        ASSERT_EQ (game.currentCells.size(), 4) << c.name;
        fill (game, c.blocks);
        const auto before = game.currentCells;
        game.setPiece (c.offset, c.newRotation, false);

        EXPECT_EQ (game.piecePosition, c.anchor + (c.accepted ? c.offset : 0)) << c.name;
        EXPECT_EQ (game.rotation, c.accepted ? c.newRotation : c.rotation) << c.name;
        if (! c.accepted)
            EXPECT_EQ (game.currentCells, before) << c.name;
        // Accepted or refused, every cell of the piece must be drawn when it is in a visible row,
        // and every landed block must stay drawn.
        for (auto cell : game.currentCells)
            EXPECT_EQ (game.isOccupied (cell), cell >= 10) << c.name << " cell " << cell; // row 0 is never drawn
        for (auto cell : c.blocks)
            EXPECT_TRUE (game.isOccupied (cell)) << c.name;
    }
}

TEST (CorvatrisModel, TwoSeparatedRowsFlashThenTheRestShiftsDown)
{
    Game game;
    placePiece (game, 0, 4);
    game.currentCells.clear(); // between landing and the next piece
    game.stop();
    game.gameState = Game::playing;
    game.gameLevel = 2;
    fillRow (game, 20);
    fillRow (game, 18);
    fill (game, { 193, 170 }); // row 19 column 3, row 17 column 0

    // Rows 18 and 20 are full and row 19 is not. clearLines records both rows, scores 100 for two
    // rows times (level + 1) = 300 at level 2, stops gravity and starts a 100 ms flash.
    game.clearLines();
    EXPECT_EQ (game.clearedRows, juce::Array<int> ({ 18, 20 }));
    EXPECT_EQ (game.score, 100 * 3);
    EXPECT_FALSE (game.isTimerRunning (Game::gravityTimer));
    EXPECT_EQ (game.getTimerInterval (Game::lineClearTimer), 100);
    // 185 and 205 lie in the flashing rows 18 and 20; 195 lies in row 19, which stays unflashed.
    EXPECT_TRUE (game.flashCells[185]->isVisible());
    EXPECT_TRUE (game.flashCells[205]->isVisible());
    EXPECT_FALSE (game.flashCells[195]->isVisible());

    // Fixing nextPiece makes the piece spawned at the end of the flash a known O.
    game.nextPiece = 0;
    game.timerCallback (Game::lineClearTimer);
    EXPECT_FALSE (game.isTimerRunning (Game::lineClearTimer));
    EXPECT_EQ (game.linesCleared, 2);
    EXPECT_TRUE (game.clearedRows.isEmpty());
    for (auto* f : game.flashCells)
        EXPECT_FALSE (f->isVisible());
    // Row 19's cell ends in row 20, row 17's in row 19; the new O piece shows at the top.
    EXPECT_EQ (shownCells (game), juce::Array<int> ({ 14, 15, 24, 25, 190, 203 }));
    // 633 ms is the level-2 period of the gravity table, restarted with the new piece.
    EXPECT_EQ (game.getTimerInterval (Game::gravityTimer), 633);
}

TEST (CorvatrisModel, ScoresAndFlashTimesByRowCount)
{
    struct Case { int rows, level, points, flash; };
    // Points are 40, 100, 300 or 1200 for 1 to 4 rows, times (level + 1): one row at level 4 gives
    // 40 × 5 = 200, four rows at level 9 give 1200 × 10 = 12000. Only four rows flash longer, 150
    // ms.
    for (auto c : { Case { 1, 0, 40, 100 }, Case { 2, 0, 100, 100 }, Case { 3, 0, 300, 100 }, Case { 4, 0, 1200, 150 },
                    Case { 1, 4, 200, 100 }, Case { 4, 9, 12000, 150 } })
    {
        Game game;
        game.gameState = Game::playing;
        game.gameLevel = c.level;
        for (int r = 0; r < c.rows; ++r)
            fillRow (game, 20 - r);
        // The row above the cleared ones has a gap at column 4, so exactly c.rows rows are full.
        fillRow (game, 20 - c.rows, 4);
        game.clearLines();
        EXPECT_EQ (game.clearedRows.size(), c.rows);
        EXPECT_EQ (game.score, c.points) << c.rows << " rows at level " << c.level;
        EXPECT_EQ (game.getTimerInterval (Game::lineClearTimer), c.flash) << c.rows << " rows";
        game.stop();
    }

    // No full row: the spawn delay takes the next piece after 90 ms.
    Game game;
    game.gameState = Game::playing;
    // The gap at column 0 leaves no full row, so clearLines goes straight to the spawn delay.
    fillRow (game, 20, 0);
    game.clearLines();
    EXPECT_EQ (game.getTimerInterval (Game::spawnDelayTimer), 90);
    EXPECT_EQ (game.score, 0);
    game.timerCallback (Game::spawnDelayTimer);
    EXPECT_FALSE (game.isTimerRunning (Game::spawnDelayTimer));
    // The spawn-delay tick stops its own timer, spawns a piece and starts gravity at the level-0
    // period of 800 ms.
    EXPECT_EQ (game.getTimerInterval (Game::gravityTimer), 800);
    EXPECT_EQ (game.currentCells.size(), 4);
    game.stop();
}

TEST (CorvatrisModel, GravityPeriodsAndLevelUps)
{
    // Gravity period per level; from level 19 on every level shares 33 ms.
    const int periods[] = { 800, 716, 633, 550, 466, 383, 300, 216, 133, 100, 83, 83, 83, 66, 66, 66, 50, 50, 50 };
    for (int level = 0; level < 19; ++level)
        EXPECT_EQ (Game::gravityPeriod (level), periods[level]) << level;
    for (int level : { 19, 20, 29 })
        EXPECT_EQ (Game::gravityPeriod (level), 33);

    struct Case { int level, linesBefore, levelAfter; };
    // The level rises when the one cleared line brings linesCleared to (level + 1) * 10: 9 to 10
    // at level 0, 59 to 60 at level 5, 199 to 200 at level 19. Going from 8 to 9 or from 50 to 51
    // keeps the level.
    for (auto c : { Case { 0, 9, 1 }, Case { 0, 8, 0 }, Case { 5, 59, 6 }, Case { 5, 50, 5 }, Case { 6, 69, 7 }, Case { 19, 199, 20 } })
    {
        Game game;
        game.gameState = Game::playing;
        game.gameLevel = c.level;
        game.linesCleared = c.linesBefore;
        fillRow (game, 20);
        game.clearLines();
        // The level changes on the tick that ends the flash, which also restarts gravity at the
        // new level's period.
        game.timerCallback (Game::lineClearTimer);
        EXPECT_EQ (game.gameLevel, c.levelAfter) << "level " << c.level << " after " << c.linesBefore;
        EXPECT_EQ (game.getTimerInterval (Game::gravityTimer), Game::gravityPeriod (c.levelAfter));
        game.stop();
    }
}

TEST (CorvatrisModel, GravityFallsAndLands)
{
    Game game;
    // Anchor 174 puts the O on 184, 185, 194, 195. The first tick moves it to rows 19 and 20, and
    // on the second the floor stops it, so it lands there.
    placePiece (game, 0, 174); // rows 18 and 19
    game.timerCallback (Game::gravityTimer);
    EXPECT_EQ (game.piecePosition, 184);
    game.timerCallback (Game::gravityTimer); // on the floor: lands
    EXPECT_EQ (game.piecePosition, 184);
    // Landing leaves the cells drawn as landed blocks and starts the spawn delay in place of a new
    // piece.
    EXPECT_TRUE (game.isTimerRunning (Game::spawnDelayTimer));
    EXPECT_EQ (shownCells (game), juce::Array<int> ({ 194, 195, 204, 205 }));
    game.stop();
}

TEST (CorvatrisModel, HardAndSoftDropPoints)
{
    Game game;
    placePiece (game, 0, 4);
    game.gameLevel = 3;
    // Up starts a hard drop, which adds level + 1 points at once (4 at level 3) and sets gravity
    // to 1 ms.
    EXPECT_TRUE (game.keyPressed (upKey));
    EXPECT_TRUE (game.hardDrop);
    EXPECT_EQ (game.score, 4);
    EXPECT_EQ (game.getTimerInterval (Game::gravityTimer), 1);

    // It falls one row per 1 ms tick and lands; the next piece restores the period.
    int ticks = 0;
    // The cap of 30 ticks ends the loop if the piece never lands.
    while (! game.isTimerRunning (Game::spawnDelayTimer) && ticks < 30)
    {
        game.timerCallback (Game::gravityTimer);
        ++ticks;
    }
    EXPECT_EQ (ticks, 19); // 18 rows down, then the landing
    game.timerCallback (Game::spawnDelayTimer);
    EXPECT_FALSE (game.hardDrop);
    // 550 ms is the level-3 period.
    EXPECT_EQ (game.getTimerInterval (Game::gravityTimer), 550);

    // Soft drop: a point per tick, also when the piece cannot move.
    placePiece (game, 0, 184);
    game.score = 0;
    // The third flag is the down arrow. The piece already rests on the floor at anchor 184, yet
    // each 50 ms tick still scores.
    game.heldKeysChanged (false, false, true, false);
    EXPECT_EQ (game.getTimerInterval (Game::softDropTimer), 50);
    game.timerCallback (Game::softDropTimer);
    game.timerCallback (Game::softDropTimer);
    EXPECT_EQ (game.score, 2);
    EXPECT_EQ (game.piecePosition, 184);
    game.heldKeysChanged (false, false, false, false);
    EXPECT_FALSE (game.isTimerRunning (Game::softDropTimer));

    // The down arrow's own press moves one row at once.
    placePiece (game, 0, 24);
    // A fresh press of down moves one row (+10) without waiting for a timer.
    game.keyPressed (downKey);
    EXPECT_EQ (game.piecePosition, 34);
    game.stop();
}

TEST (CorvatrisModel, HeldArrowsRepeatFasterDownTo80)
{
    Game game;
    placePiece (game, 6, 3); // flat I, room to move 3 left and 3 right
    // The first flag is the left arrow. Its press moves at once, from anchor 3 to 2, and starts
    // repeating at 110 ms.
    game.heldKeysChanged (true, false, false, false);
    EXPECT_EQ (game.piecePosition, 2);
    EXPECT_EQ (game.getTimerInterval (Game::moveLeftTimer), 110);

    std::vector<int> periods;
    for (int i = 0; i < 8; ++i)
    {
        game.timerCallback (Game::moveLeftTimer);
        periods.push_back (game.getTimerInterval (Game::moveLeftTimer));
    }
    EXPECT_EQ (periods, (std::vector<int> { 105, 100, 95, 90, 85, 80, 80, 80 }));
    EXPECT_EQ (game.piecePosition, 0); // stopped at the wall

    // The right arrow takes over: the left timer stops and the period starts again.
    game.heldKeysChanged (true, true, false, false);
    EXPECT_FALSE (game.isTimerRunning (Game::moveLeftTimer));
    EXPECT_EQ (game.getTimerInterval (Game::moveRightTimer), 110);
    // The right arrow's own press moves at once, from 0 to 1.
    EXPECT_EQ (game.piecePosition, 1);
    game.heldKeysChanged (false, false, false, false);
    EXPECT_EQ (runningTimers (game), 0);
    game.stop();
}

TEST (CorvatrisModel, PauseFreezesGravityAndMoves)
{
    Game game;
    game.start (0);
    // One start-delay tick ends the delay and starts gravity, so the test begins with a piece in
    // free fall.
    game.timerCallback (Game::startDelayTimer);
    ASSERT_TRUE (game.isTimerRunning (Game::gravityTimer));
    const auto cells = game.currentCells;

    game.keyPressed (enterKey);
    EXPECT_TRUE (game.paused);
    EXPECT_FALSE (game.isTimerRunning (Game::gravityTimer));
    // While paused, a hard drop, a turn on x, held arrows and a direct setPiece are all refused,
    // and no timer starts.
    game.keyPressed (upKey);
    game.keyPressed (juce::KeyPress ('x'));
    game.heldKeysChanged (true, false, true, false);
    game.setPiece (1, game.rotation, false);
    EXPECT_EQ (game.currentCells, cells);
    EXPECT_FALSE (game.hardDrop);
    EXPECT_EQ (game.score, 0);
    EXPECT_EQ (runningTimers (game), 0);

    game.keyPressed (enterKey);
    EXPECT_FALSE (game.paused);
    // Unpausing restarts gravity at the level-0 period.
    EXPECT_EQ (game.getTimerInterval (Game::gravityTimer), 800);
    game.keyPressed (juce::KeyPress ('z'));
    EXPECT_EQ (game.rotation, 3);
    game.stop();
}

TEST (CorvatrisModel, MovesWaitForTheSpawnDelayAndTheFlash)
{
    Game game;
    // Each of these two timers blocks every move and turn while it runs; once it stops, the same
    // move goes through.
    for (auto timer : { Game::spawnDelayTimer, Game::lineClearTimer })
    {
        placePiece (game, 0, 24);
        game.startTimer (timer, 1000);
        game.setPiece (1, 0, false);
        game.setPiece (0, 1, false);
        EXPECT_EQ (game.piecePosition, 24);
        EXPECT_EQ (game.rotation, 0);
        game.stopTimer (timer);
        game.setPiece (1, 0, false);
        EXPECT_EQ (game.piecePosition, 25);
    }

    // The start delay lets the first piece move; it only holds gravity back.
    game.start (0);
    EXPECT_FALSE (game.isTimerRunning (Game::gravityTimer));
    EXPECT_EQ (game.getTimerInterval (Game::startDelayTimer), 1500);
    const auto anchor = game.piecePosition;
    // Moving down a row works during the 1500 ms start delay.
    game.setPiece (10, game.rotation, false);
    EXPECT_EQ (game.piecePosition, anchor + 10);
    game.timerCallback (Game::startDelayTimer);
    EXPECT_FALSE (game.isTimerRunning (Game::startDelayTimer));
    EXPECT_EQ (game.getTimerInterval (Game::gravityTimer), 800);
    game.stop();
}

TEST (CorvatrisModel, GameOverSendsOneMessageOnlyForANewBest)
{
    struct Case { int score, best; bool newBest; };
    // Only a score strictly above the best counts: 900 against 900 is not a new best, nor is 0
    // against 0.
    for (auto c : { Case { 1000, 900, true }, Case { 900, 900, false }, Case { 0, 0, false } })
    {
        Game game;
        testsupport::ChangeCounter changes (game);
        placePiece (game, 0, 4);
        game.currentCells.clear(); // landed where the next piece spawns
        game.score = c.score;
        game.highScore = c.best;
        game.nextPiece = 0;
        // placePiece drew the O on 14, 15, 24, 25 and currentCells was emptied, so those cells
        // count as landed; the new O spawns onto them and the game ends.
        game.setNextPiece();

        EXPECT_EQ (game.gameState, Game::gameOver);
        EXPECT_EQ (game.highScore, c.newBest ? c.score : c.best);
        EXPECT_EQ (game.newHighScore, c.newBest);
        EXPECT_EQ (game.celebration.isVisible(), c.newBest);
        // A new best sends exactly one change message; otherwise none is sent.
        EXPECT_EQ (changes.flush(), c.newBest ? 1 : 0) << c.score;
        EXPECT_TRUE (shownCells (game).isEmpty());
        EXPECT_EQ (runningTimers (game), 0);

        // Keys do nothing until Enter goes back to the menu.
        EXPECT_TRUE (game.keyPressed (upKey));
        EXPECT_EQ (game.gameState, Game::gameOver);
        game.keyPressed (enterKey);
        EXPECT_EQ (game.gameState, Game::menu);
        EXPECT_FALSE (game.celebration.isVisible());
        // Going back to the menu sends one more change message, again only after a new best.
        EXPECT_EQ (changes.flush(), c.newBest ? 1 : 0);
    }
}

TEST (CorvatrisModel, MenuKeysAndXHeldOnEnter)
{
    Game game;
    EXPECT_EQ (game.gameState, Game::menu);
    EXPECT_TRUE (game.levelButtons[0]->getToggleState());

    game.keyPressed (juce::KeyPress (juce::KeyPress::rightKey));
    // Levels sit in two rows of five: right goes from 0 to 1 and down adds 5, giving 6.
    game.keyPressed (downKey);
    EXPECT_EQ (game.selectedLevel, 6);
    game.keyPressed (downKey); // would leave 0..9
    EXPECT_EQ (game.selectedLevel, 6);
    game.keyPressed (juce::KeyPress (juce::KeyPress::leftKey));
    game.keyPressed (upKey);
    EXPECT_EQ (game.selectedLevel, 0);
    // toggleLevel selects one button and turns all the others off.
    game.toggleLevel (3);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ (game.levelButtons[i]->getToggleState(), i == 3);

    // The fourth flag is the X key, held so that Enter starts ten levels higher: 3 + 10 = 13.
    game.heldKeysChanged (false, false, false, true);
    EXPECT_TRUE (game.levelPlusTen);
    EXPECT_TRUE (game.keyPressed (enterKey));
    EXPECT_EQ (game.gameState, Game::playing);
    EXPECT_EQ (game.gameLevel, 13);
    EXPECT_TRUE (game.faderMemoryReset);
    EXPECT_EQ (game.currentCells.size(), 4);
    for (auto* b : game.levelButtons)
        EXPECT_FALSE (b->isVisible());
    EXPECT_TRUE (game.previewImages[game.nextPiece]->isVisible());

    game.stop();
    game.heldKeysChanged (false, false, false, false);
    // The click starts the game through the message loop, so the dispatch loop has to run before
    // the state changes.
    game.levelButtons[2]->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (game.gameState, Game::playing);
    EXPECT_EQ (game.gameLevel, 2);
    game.stop();
}

TEST (CorvatrisModel, StopCancelsEveryPendingStep)
{
    Game game;
    bool back = false;
    game.onBack = [&back] { back = true; };

    // Sets up a pending flash together with held left and down arrows, so that escape has timers
    // of each kind to cancel.
    game.start (0);
    game.gameLevel = 0;
    fillRow (game, 20);
    game.currentCells.clear();
    game.clearLines();
    game.heldKeysChanged (true, false, true, false);
    ASSERT_TRUE (game.isTimerRunning (Game::lineClearTimer));

    // Escape stops everything, clears the flash and the board, and calls onBack.
    EXPECT_TRUE (game.keyPressed (escapeKey));
    EXPECT_TRUE (back);
    EXPECT_EQ (game.gameState, Game::menu);
    EXPECT_EQ (runningTimers (game), 0);
    EXPECT_TRUE (game.clearedRows.isEmpty());
    for (auto* f : game.flashCells)
        EXPECT_FALSE (f->isVisible());
    EXPECT_TRUE (shownCells (game).isEmpty());

    // Without a back function the close button only stops.
    game.onBack = nullptr;
    game.start (0);
    // The close button does the same stop as escape; with onBack empty nothing more happens.
    game.menuButtonClicked (Game::closeButton);
    EXPECT_EQ (game.gameState, Game::menu);
    EXPECT_EQ (runningTimers (game), 0);
}

TEST (CorvatrisModel, HardDropIsIgnoredWhilePausedOrOutOfPlay)
{
    Game game;
    // In the menu a hard drop does nothing.
    game.startHardDrop();
    EXPECT_FALSE (game.hardDrop);
    game.start (0);
    game.keyPressed (enterKey);
    game.startHardDrop();
    EXPECT_FALSE (game.hardDrop);
    EXPECT_EQ (game.score, 0);
    EXPECT_FALSE (game.isTimerRunning (Game::gravityTimer));
    game.keyPressed (enterKey);
    game.startHardDrop();
    // Once play resumes the hard drop works and scores level + 1 = 1 point at level 0.
    EXPECT_TRUE (game.hardDrop);
    EXPECT_EQ (game.score, 1);
    game.stop();
}

/*
 * Runs a falling-blocks game on a board of image components: each cell is an ImageComponent whose
 * visibility is the occupancy record, paired with a flash image shown while full rows are cleared.
 * A MultiTimer drives it: gravityTimer steps the piece down through setPiece, and landing calls
 * clearLines, which either waits on spawnDelayTimer or flashes rows on lineClearTimer before
 * endOfFlash collapses them; both paths end in setNextPiece. Pressed and held keys feed setPiece
 * directly or through the repeat and soft-drop timers. gameState chooses what paint draws over the
 * frame and board, and stop returns everything to the level menu.
 */
#include "CorvatrisComponent.h"
#include "GamesArtwork.h"
#include "common/Emblem.h"

namespace
{
// Row-major cell index with ten cells per row; the double modulo keeps negative indices in 0..9,
// as the comment shows.
int columnOf (int cell)
{
    return ((cell % 10) + 10) % 10; // -1 counts as column 9
}

const juce::Colour orange (0xffffa500);
const juce::Colour white (0xfff5f5f5);
const juce::Colour boardGrey (0xff222222);

// Truncates each float toward zero, so the layout falls on whole pixels.
juce::Rectangle<int> box (float x, float y, float w, float h)
{
    return { (int) x, (int) y, (int) w, (int) h };
}
} // namespace

CorvatrisComponent::CorvatrisComponent (GamesVariant v) : variant (v), gamesLook (v)
{
    // A click starts at that button's own level, whatever selectedLevel holds; only button 0
    // starts lit.
    for (int i = 0; i < 10; ++i)
    {
        auto* b = levelButtons.add (new juce::TextButton (juce::String (i)));
        b->setLookAndFeel (&gamesLook);
        b->setClickingTogglesState (false);
        b->setToggleState (i == 0, juce::dontSendNotification);
        b->onClick = [this, i] { start (i); };
        addAndMakeVisible (b);
    }

    for (int t = 0; t < 7; ++t)
    {
        auto* p = previewImages.add (new juce::ImageComponent());
        p->setImage (games::artwork::preview (t), juce::RectanglePlacement::stretchToFit);
        p->setInterceptsMouseClicks (false, false);
        addChildComponent (p);
    }

    // Each cell gets a board image and a flash image at the same bounds, set in resized; the flash
    // copy, added later, sits on top when its row is being cleared.
    for (int i = 0; i < numCells; ++i)
    {
        for (auto [list, image] : { std::pair { &boardCells, &games::artwork::boardCell() },
                                    std::pair { &flashCells, &games::artwork::flashCell() } })
        {
            auto* c = list->add (new juce::ImageComponent());
            c->setImage (*image, juce::RectanglePlacement::stretchToFit);
            c->setInterceptsMouseClicks (false, false);
            addChildComponent (c);
        }
    }

    // A button's position in this list is the index menuButtonClicked receives and
    // menuButtons[...] looks up, so the caption order must match the button enum.
    for (auto caption : { "X", "How to play ?", "Back to game" })
    {
        const int index = menuButtons.size();
        auto* b = menuButtons.add (new juce::TextButton (caption));
        b->setLookAndFeel (&gamesButtonLook);
        b->onClick = [this, index] { menuButtonClicked (index); };
        addAndMakeVisible (b);
    }
    // The close button drops the games look and takes a plain grey fill.
    menuButtons[closeButton]->setLookAndFeel (nullptr);
    menuButtons[closeButton]->setColour (juce::TextButton::buttonColourId, boardGrey);

    addChildComponent (celebration);

    setWantsKeyboardFocus (true);
    // Enters the menu state, which shows the level buttons and hides every cell.
    stop();
}

CorvatrisComponent::~CorvatrisComponent()
{
    // Timers stop and look-and-feels are detached first, so no callback runs and no button still
    // points at gamesLook or gamesButtonLook while members are destroyed.
    for (int id = 0; id < numTimers; ++id)
        stopTimer (id);
    for (auto* b : levelButtons)
        b->setLookAndFeel (nullptr);
    for (auto* b : menuButtons)
        b->setLookAndFeel (nullptr);
}

//==============================================================================
std::array<int, 4> CorvatrisComponent::pieceOffsets (int type, int rot)
{
    // Rows are piece types and columns the four rotations; each entry is row * 10 + column
    // measured from piecePosition.
    static const int table[7][4][4] = {
        { { 10, 11, 20, 21 }, { 10, 11, 20, 21 }, { 10, 11, 20, 21 }, { 10, 11, 20, 21 } },
        { { 11, 12, 20, 21 }, { 1, 11, 12, 22 }, { 11, 12, 20, 21 }, { 1, 11, 12, 22 } },
        { { 10, 11, 21, 22 }, { 2, 11, 12, 21 }, { 10, 11, 21, 22 }, { 2, 11, 12, 21 } },
        { { 10, 11, 12, 22 }, { 1, 11, 20, 21 }, { 0, 10, 11, 12 }, { 1, 2, 11, 21 } },
        { { 10, 11, 12, 20 }, { 0, 1, 11, 21 }, { 2, 10, 11, 12 }, { 1, 11, 21, 22 } },
        { { 10, 11, 12, 21 }, { 1, 10, 11, 21 }, { 1, 10, 11, 12 }, { 1, 11, 12, 21 } },
        { { 10, 11, 12, 13 }, { 2, 12, 22, 32 }, { 10, 11, 12, 13 }, { 2, 12, 22, 32 } },
    };
    // Out-of-range types clamp to 0..6 and rotations wrap by masking, so rotation 5 reads as 1.
    const auto& cells = table[juce::jlimit (0, 6, type)][rot & 3];
    return { cells[0], cells[1], cells[2], cells[3] };
}

int CorvatrisComponent::gravityPeriod (int level)
{
    static const int periods[] = { 800, 716, 633, 550, 466, 383, 300, 216, 133, 100,
                                   83, 83, 83, 66, 66, 66, 50, 50, 50 };
    // Milliseconds between gravity steps for levels 0 to 18; any other level, above or below, gets
    // 33 ms.
    return level >= 0 && level <= 18 ? periods[level] : 33;
}

int CorvatrisComponent::lineScore (int rowCount)
{
    static const int scores[] = { 40, 100, 300, 1200 };
    // Points per landing by rows cleared, from 40 for one to 1200 for four; more than four is
    // priced as four, and zero or fewer earns nothing.
    return rowCount >= 1 ? scores[juce::jmin (4, rowCount) - 1] : 0;
}

// Pads to at least six digits, so 420 prints as 000420; longer values keep every digit.
juce::String CorvatrisComponent::sixDigits (int value) { return juce::String (value).paddedLeft ('0', 6); }

juce::StringArray CorvatrisComponent::gameOverLines() const
{
    // A new high score wins and yields a single line; paintGameOver then draws only lines[0], and
    // two lines otherwise.
    if (newHighScore)
        return { "New Highscore!" };
    if (score >= 100000)
        return { "You are an", "CORVATRIS master!" };
    return { "BOOM!", "CORVATRIS" };
}

int CorvatrisComponent::randomPiece() { return juce::Random::getSystemRandom().nextInt (7); }

juce::Font CorvatrisComponent::getCustomFont() const { return juce::Font (games::gamePadTypeface()); }

bool CorvatrisComponent::isOccupied (int cell) const
{
    // Indices outside 0..numCells-1 count as free, so a piece may stick out above the board.
    return juce::isPositiveAndBelow (cell, numCells) && boardCells[cell]->isVisible();
}

bool CorvatrisComponent::occupiedByOthers (int cell) const
{
    // The falling piece's own cells never block its next position.
    return isOccupied (cell) && ! currentCells.contains (cell);
}

void CorvatrisComponent::showCells (const juce::Array<int>& cells, bool shown)
{
    // Showing skips row 0 (cells below columns), the hidden spawn row placed above the board's top
    // edge; hiding starts from cell 0.
    for (auto cell : cells)
        if (cell >= (shown ? columns : 0) && cell < numCells)
            boardCells[cell]->setVisible (shown);
}

void CorvatrisComponent::hideBoard()
{
    for (auto* c : boardCells)
        c->setVisible (false);
}

void CorvatrisComponent::showPreview (int type, bool shown)
{
    // previewImages[type] is null for a type outside 0..6, leaving nothing to toggle.
    if (auto* p = previewImages[type])
        p->setVisible (shown);
}

//==============================================================================
void CorvatrisComponent::setPiece (int offset, int newRotation, bool spawnCheck)
{
    // Nothing moves outside play, while paused, or during the spawn wait or a line flash, so keys
    // and repeat timers can't shift a piece that has already landed.
    if (gameState != playing || paused || isTimerRunning (spawnDelayTimer) || isTimerRunning (lineClearTimer))
        return;

    // The current cells are hidden first so the candidate is tested against the rest of the board
    // alone; a rejected move shows them again.
    showCells (currentCells, false);

    // Offset 10 moves one row down and -1 or 1 one column sideways, e.g. piecePosition 4 plus 10
    // gives 14.
    const auto d = piecePosition + offset;
    juce::Array<int> candidate;
    for (auto o : pieceOffsets (currentPiece, newRotation))
        candidate.add (d + o);

    // Only a fresh piece checks for overlap here; if it spawns onto occupied cells the game ends.
    if (spawnCheck)
        for (auto cell : candidate)
            if (isOccupied (cell))
            {
                endGame();
                return;
            }

    bool rejected = false, hasLeft = false, hasRight = false;
    for (auto cell : candidate)
    {
        // A candidate fails if any cell lies past the last cell or is held by another piece.
        rejected = rejected || cell > numCells - 1 || occupiedByOthers (cell);
        hasLeft = hasLeft || columnOf (cell) == 0;
        hasRight = hasRight || columnOf (cell) == 9;
    }
    // Cells in both column 0 and column 9 mean the move wrapped round an edge, e.g. a piece
    // touching column 9 moved right puts a cell in column 0 of the next row.
    rejected = rejected || (hasLeft && hasRight);

    // The upright I piece is one column wide, so it must not jump to the other edge.
    if (currentPiece == 6 && (rotation == 1 || rotation == 3) && ! currentCells.isEmpty())
    {
        const auto firstColumn = columnOf (currentCells.getFirst());
        rejected = rejected || (hasLeft && firstColumn == 9) || (hasRight && firstColumn == 0);
    }

    if (rejected)
    {
        showCells (currentCells, true);
        return;
    }

    // Sorted so getFirst() is the lowest index, the cell the upright-I check reads.
    candidate.sort();
    showCells (candidate, true);
    currentCells = candidate;
    piecePosition += offset;
    // Stored masked to 0..3, so callers may pass rotation + 1 or + 3 and wrap round.
    rotation = newRotation & 3;
}

void CorvatrisComponent::endGame()
{
    stopTimer (gravityTimer);
    gameState = gameOver;
    hideBoard();
    // Strictly greater, so equalling the old high score is no new record; a better one shows the
    // celebration and notifies change listeners.
    if (highScore < score)
    {
        highScore = score;
        newHighScore = true;
        celebration.setVisible (true);
        sendChangeMessage();
    }
    repaint();
}

void CorvatrisComponent::startHardDrop()
{
    // Paused or between games a drop would restart gravity and score points
    // while nothing may move, leaving the game without a falling piece.
    if (gameState != playing || paused)
        return;
    // Gravity at 1 ms drops the piece a row per tick until it lands, and setNextPiece then
    // restores the level's period; the bonus is level + 1 once per drop, e.g. 4 at level 3.
    hardDrop = true;
    startTimer (gravityTimer, 1);
    score += gameLevel + 1;
}

void CorvatrisComponent::start (int level)
{
    hideBoard();
    for (auto* b : levelButtons)
        b->setVisible (false);
    menuButtons[howToPlayButton]->setVisible (false);

    // Holding X in the menu sets levelPlusTen and adds ten, so level 2 starts as 12.
    gameLevel = levelPlusTen ? level + 10 : level;
    // Gravity begins only after the 1.5 s start delay, though the first piece is placed at once.
    startTimer (startDelayTimer, 1500);
    gameState = playing;
    newHighScore = false;
    paused = false;
    faderMemoryReset = true;
    repaint();
    linesCleared = 0;
    score = 0;

    // The previous game's next-piece preview is hidden before a new one is drawn.
    showPreview (nextPiece, false);
    nextPiece = randomPiece();
    showPreview (nextPiece, true);
    currentPiece = randomPiece();
    // Type 6 spawns one column further left than the others.
    piecePosition = currentPiece == 6 ? 3 : 4;
    rotation = 0;
    currentCells.clear();
    // No spawn check, since the board was just cleared.
    setPiece (0, 0, false);
}

void CorvatrisComponent::stop()
{
    // Every timer stops, so no gravity, repeat or flash callback fires in the menu.
    for (int id = 0; id < numTimers; ++id)
        stopTimer (id);
    for (auto* f : flashCells)
        f->setVisible (false);
    clearedRows.clear();
    leftHeld = rightHeld = downHeld = false;
    hardDrop = false; // its timer is stopped, so the drop is over

    gameState = menu;
    repaint();
    for (auto* b : levelButtons)
        b->setVisible (true);
    for (auto* p : previewImages)
        p->setVisible (false);
    hideBoard();
    currentCells.clear();
    menuButtons[howToPlayButton]->setVisible (true);
    menuButtons[backToGameButton]->setVisible (false);
    celebration.setVisible (false);
}

void CorvatrisComponent::toggleLevel (int delta)
{
    // Steps outside 0..9 are ignored rather than clamped: from 7, +5 does nothing; ±5 jumps
    // between the two rows of five buttons.
    const auto level = selectedLevel + delta;
    if (level < 0 || level > 9)
        return;
    selectedLevel = level;
    for (int i = 0; i < levelButtons.size(); ++i)
        levelButtons[i]->setToggleState (i == selectedLevel, juce::dontSendNotification);
}

void CorvatrisComponent::menuButtonClicked (int index)
{
    switch (index)
    {
        case closeButton:
            stop();
            if (onBack)
                onBack();
            break;
        case howToPlayButton:
            // The how-to-play screen hides the level buttons and preview and offers back-to-game,
            // which goes through stop to the menu.
            gameState = howToPlay;
            repaint();
            menuButtons[howToPlayButton]->setVisible (false);
            menuButtons[backToGameButton]->setVisible (true);
            showPreview (nextPiece, false);
            for (auto* b : levelButtons)
                b->setVisible (false);
            break;
        case backToGameButton: stop(); break;
        default: break;
    }
}

void CorvatrisComponent::setNextPiece()
{
    repaint();
    // A hard drop ends at landing, so gravity returns to the level's period here.
    if (hardDrop)
    {
        hardDrop = false;
        startTimer (gravityTimer, gravityPeriod (gameLevel));
    }
    currentCells.clear();
    showPreview (nextPiece, false);
    currentPiece = nextPiece;
    piecePosition = currentPiece == 6 ? 3 : 4;
    // Rerolled once on a repeat, which makes back-to-back repeats rarer but still possible.
    nextPiece = randomPiece();
    if (nextPiece == currentPiece)
        nextPiece = randomPiece();
    showPreview (nextPiece, true);
    // The spawn check ends the game if the new piece overlaps the stack.
    setPiece (0, 0, true);
}

void CorvatrisComponent::gravityStep()
{
    // With no cells recorded, the piece is stepped down by position alone until piecePosition
    // reaches 200, then treated as landed.
    if (currentCells.isEmpty())
    {
        if (piecePosition < 200)
            setPiece (10, rotation, false);
        else
            clearLines();
        return;
    }

    // The piece lands when any cell is past index 199 or the cell below belongs to another piece;
    // otherwise it moves one row down.
    for (auto cell : currentCells)
        if (cell > 199 || occupiedByOthers (cell + 10))
        {
            clearLines();
            return;
        }
    setPiece (10, rotation, false);
}

void CorvatrisComponent::clearLines()
{
    // Row 0 is the hidden spawn row and never counts; rows are collected top to bottom, which
    // endOfFlash relies on.
    for (int row = 1; row < rows; ++row)
    {
        bool full = true;
        for (int c = 0; c < columns && full; ++c)
            full = isOccupied (row * columns + c);
        if (full)
            clearedRows.add (row);
    }
    // Stopped in both outcomes; the spawn or flash timer restarts it.
    stopTimer (gravityTimer);

    if (clearedRows.isEmpty())
    {
        // With no full row the next piece arrives after 90 ms.
        startTimer (spawnDelayTimer, 90);
        return;
    }

    const auto n = juce::jmin (4, clearedRows.size());
    startTimer (lineClearTimer, n == 4 ? 150 : 100);
    for (auto row : clearedRows)
        for (int c = 0; c < columns; ++c)
            flashCells[row * columns + c]->setVisible (true);
    // Example: two rows at level 3 score 100 * 4 = 400, added now, before the flash ends.
    score += lineScore (n) * (gameLevel + 1);
}

void CorvatrisComponent::endOfFlash()
{
    stopTimer (lineClearTimer);
    // Each cleared row collapses by copying every row above it down one; going top to bottom keeps
    // lower indices valid, e.g. with rows 18 and 19 full, collapsing 18 leaves 19 in place and
    // collapsing 19 then pulls down the rows already moved.
    for (auto row : clearedRows)
    {
        for (int c = 0; c < columns; ++c)
            flashCells[row * columns + c]->setVisible (false);
        for (int r = row; r >= 1; --r)
            for (int c = 0; c < columns; ++c)
                boardCells[r * columns + c]->setVisible (isOccupied ((r - 1) * columns + c));
        ++linesCleared;
        // The level rises when total lines reach ten times the next level: from level 0 the steps
        // come at 10 lines, then 20; from level 5 at 60.
        if (linesCleared >= (gameLevel + 1) * 10)
        {
            ++gameLevel;
            startTimer (gravityTimer, gravityPeriod (gameLevel));
        }
    }
    clearedRows.clear();
    // Gravity restarts in every case, overriding the restart above.
    startTimer (gravityTimer, gravityPeriod (gameLevel));
    setNextPiece();
}

void CorvatrisComponent::timerCallback (int id)
{
    switch (id)
    {
        case gravityTimer: gravityStep(); break;
        case moveLeftTimer:
        case moveRightTimer:
            setPiece (id == moveLeftTimer ? -1 : 1, rotation, false);
            // Each repeat shortens the period by 5 ms to a floor of 80: 110, 105, ..., 85, 80, 80.
            repeatPeriod = juce::jmax (repeatPeriod, 85) - 5;
            startTimer (id, repeatPeriod);
            break;
        case softDropTimer:
            // Soft drop scores a point per tick even when the step is rejected.
            setPiece (10, rotation, false);
            ++score;
            break;
        case lineClearTimer: endOfFlash(); break;
        case startDelayTimer:
            // One-shot timers stop themselves before handing over to gravity.
            stopTimer (startDelayTimer);
            startTimer (gravityTimer, gravityPeriod (gameLevel));
            break;
        case spawnDelayTimer:
            stopTimer (spawnDelayTimer);
            startTimer (gravityTimer, gravityPeriod (gameLevel));
            setNextPiece();
            break;
        default: break;
    }
}

//==============================================================================
bool CorvatrisComponent::keyPressed (const juce::KeyPress& key)
{
    const auto code = key.getKeyCode();
    // Escape works in every state: it resets to the menu and calls onBack.
    if (code == juce::KeyPress::escapeKey)
    {
        stop();
        if (onBack)
            onBack();
        return true;
    }

    switch (gameState)
    {
        case menu:
            // Up and down move the selection a row of five level buttons, left and right by one;
            // Enter starts at the selected level.
            if (code == juce::KeyPress::upKey) toggleLevel (-5);
            else if (code == juce::KeyPress::downKey) toggleLevel (5);
            else if (code == juce::KeyPress::leftKey) toggleLevel (-1);
            else if (code == juce::KeyPress::rightKey) toggleLevel (1);
            else if (code == juce::KeyPress::returnKey) start (selectedLevel);
            return true;

        case gameOver:
            if (code == juce::KeyPress::returnKey)
                stop();
            return true;

        case playing:
            if (code == juce::KeyPress::returnKey)
            {
                // Enter toggles pause; gravity stops while paused and restarts at the full level
                // period.
                paused = ! paused;
                if (paused)
                    stopTimer (gravityTimer);
                else
                    startTimer (gravityTimer, gravityPeriod (gameLevel));
                repaint();
                return true;
            }
            // While paused every other key is consumed and ignored.
            if (paused)
                return true;
            if (code == juce::KeyPress::upKey)
                startHardDrop();
            else if (code == juce::KeyPress::downKey)
                setPiece (10, rotation, false);
            else if (code == 'X' || code == 'x')
                setPiece (0, (rotation + 1) % 4, false);
            else if (code == 'Z' || code == 'z')
                setPiece (0, (rotation + 3) % 4, false);
            return true;

        // Keys in the how-to-play screen are not consumed.
        default:
            return false;
    }
}

bool CorvatrisComponent::keyStateChanged (bool)
{
    using KP = juce::KeyPress;
    // Reads the live key state on every change and returns false so the event still passes on.
    heldKeysChanged (KP::isKeyCurrentlyDown (KP::leftKey), KP::isKeyCurrentlyDown (KP::rightKey),
                     KP::isKeyCurrentlyDown (KP::downKey), KP::isKeyCurrentlyDown ('X') || KP::isKeyCurrentlyDown ('x'));
    return false;
}

void CorvatrisComponent::heldKeysChanged (bool left, bool right, bool down, bool xHeld)
{
    // X held in the menu arms the plus-ten start; the flag keeps its value once play begins.
    if (gameState == menu)
        levelPlusTen = xHeld;
    // Held flags update only during unpaused play, so keys changed while paused register at the
    // next key event after play resumes.
    if (gameState != playing || paused)
        return;

    if (left != leftHeld)
    {
        leftHeld = left;
        // A press moves at once, then repeats after 110 ms, and cancels the other direction's
        // repeat.
        if (left)
        {
            setPiece (-1, rotation, false);
            repeatPeriod = 110;
            startTimer (moveLeftTimer, 110);
            stopTimer (moveRightTimer);
        }
        else
            stopTimer (moveLeftTimer);
    }
    if (right != rightHeld)
    {
        rightHeld = right;
        if (right)
        {
            setPiece (1, rotation, false);
            repeatPeriod = 110;
            startTimer (moveRightTimer, 110);
            stopTimer (moveLeftTimer);
        }
        else
            stopTimer (moveRightTimer);
    }
    if (down != downHeld)
    {
        downHeld = down;
        // Soft drop steps every 50 ms while held.
        if (down)
            startTimer (softDropTimer, 50);
        else
            stopTimer (softDropTimer);
    }
}

//==============================================================================
float CorvatrisComponent::ratio (float a, float b) const
{
    // When isApplication() is true both values are truncated and divided as integers, e.g.
    // ratio(250, 3) gives 83 instead of 83.33.
    return isApplication() ? (float) ((int) a / (int) b) : a / b;
}

void CorvatrisComponent::resized()
{
    const int W = getWidth(), H = getHeight();
    const bool app = isApplication();
    // Board width B: in application mode 250/1024 of the width, e.g. 250 at W = 1024 with its left
    // at 375; otherwise 0.4 of the width, centred.
    boardUnit = app ? W * 250 / 1024 : (int) ((float) W * 4.0f / 10.0f);
    const auto B = (float) boardUnit;
    boardLeft = app ? (float) (W * 375 / 1024) : ((float) W - B) / 2.0f;
    boardTop = (float) (H * 100 / 760);
    const auto X = boardLeft, Y = boardTop;

    // Level buttons are a seventh of B square, in two rows of five beginning one button in from
    // the board's left.
    const auto S = (float) (app ? W * 250 / 7168 : (int) (B / 7.0f));
    for (int i = 0; i < levelButtons.size(); ++i)
        levelButtons[i]->setBounds (box (X + (float) (i % 5 + 1) * S, Y + ratio (3 * B, 4) + (float) (i / 5) * S, S, S));

    const auto previewSize = ratio (4 * B, 15);
    for (auto* p : previewImages)
        p->setBounds (box (X + ratio (57 * B, 50), Y + ratio (Y, 10), previewSize, previewSize));

    // Cell size is B / 10, so ten columns span the board; each cell sits one cell above its row,
    // placing row 0 over boardTop and rows 1 onward on the 2B-tall board.
    const auto s = app ? (float) W * 25.0f / 1024.0f : B / 10.0f;
    for (int i = 0; i < numCells; ++i)
    {
        const auto cell = box (X + (float) (i % columns) * s, Y - s + (float) (i / columns) * s, s, s);
        boardCells[i]->setBounds (cell);
        flashCells[i]->setBounds (cell);
    }

    menuButtons[closeButton]->setBounds (box (ratio (B, 5), ratio (Y, 2), ratio (4 * B, 25), ratio (4 * B, 25)));
    const auto menuArea = box (X + ratio (B, 2) - ratio (B, 4), Y + ratio (16 * B, 10), ratio (B, 2), ratio (B, 5));
    menuButtons[howToPlayButton]->setBounds (menuArea);
    menuButtons[backToGameButton]->setBounds (menuArea);

    celebration.setBounds (box (X, Y + ratio (29 * B, 50), B, B));
}

//==============================================================================
void CorvatrisComponent::paint (juce::Graphics& g)
{
    // Frame and board first, then the overlay for the state; the pause veil is drawn in
    // paintOverChildren so it covers the cells.
    paintFrameAndBoard (g);
    switch (gameState)
    {
        case menu: paintMenu (g); break;
        case playing: paintPlaying (g); break;
        case gameOver: paintGameOver (g); break;
        case howToPlay: paintHowToPlay (g); break;
        default: break;
    }
}

void CorvatrisComponent::paintFrameAndBoard (juce::Graphics& g)
{
    const auto B = (float) boardUnit, X = boardLeft, Y = boardTop;
    g.fillAll (juce::Colours::black);

    g.setColour (orange);
    g.drawRoundedRectangle (box (Y / 4, Y / 4, (float) getWidth() - Y / 2, (float) getHeight() - Y / 2).toFloat(),
                            Y / 10, Y / 20);

    g.setColour (white);
    g.setFont (juce::Font (0.3f * Y));
    g.drawText ("CORVATRIS", box (isApplication() ? X / 3 : X / 2, Y / 2, X * 300 / 375, Y * 40 / 100),
                juce::Justification::centredLeft, true);

    g.setColour (boardGrey);
    // The grey board is B wide and 2B tall.
    g.fillRect (box (X, Y, B, 2 * B));

    const auto& emblem = corvala::emblemImage (1000, 984);
    // The emblem is 21/25 of B square, inset 2/25 of B from each side and centred on the board's
    // middle height.
    const auto D = B - ratio (4 * B, 25);
    if (emblem.isValid() && D > 0)
        g.drawImage (emblem, box (X + ratio (2 * B, 25), Y + B - ratio (D, 2), D, D).toFloat(),
                     juce::RectanglePlacement::stretchToFit);
}

void CorvatrisComponent::paintMenu (juce::Graphics& g)
{
    const auto B = (float) boardUnit, X = boardLeft, Y = boardTop;
    const auto u = ratio (B, 100);

    // Semi-transparent grey dims the board beneath the menu.
    g.setColour (juce::Colour (0xaa222222));
    g.fillRect (box (X, Y, B, 2 * B));

    const auto panel = box (X + ratio (B, 2) - ratio (2 * B, 5), Y + ratio (5 * B, 4), ratio (4 * B, 5), ratio (B, 5)).toFloat();
    g.setColour (boardGrey);
    g.fillRoundedRectangle (panel, 2.0f);
    g.setColour (orange);
    g.drawRoundedRectangle (panel, 2.0f, 1.0f);

    g.setFont (getCustomFont().withHeight (12 * u));
    g.drawText ("CORVATRIS", box (X, Y + ratio (B, 3), B, ratio (B, 6)), juce::Justification::centred, false);
    g.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), ratio (7 * B, 100), juce::Font::plain));
    g.drawText ("Choose level to start", box (X, Y + ratio (13 * B, 10), B, ratio (B, 10)), juce::Justification::centred, false);
}

void CorvatrisComponent::paintSidePanel (juce::Graphics& g, float numberHeight)
{
    const auto B = (float) boardUnit, Y = boardTop;
    const auto u = ratio (B, 100);
    // The panel starts a tenth of B right of the board; numberHeight sizes the digits, 8 in play
    // and 9 at game over.
    const auto P = (float) (int) (boardLeft + B + ratio (B, 10));
    const auto third = ratio (B, 3), sixth = ratio (B, 6);

    g.setColour (boardGrey);
    g.fillRect (box (P, Y, third, third));

    g.setColour (white);
    g.setFont (getCustomFont().withHeight (7 * u));
    g.drawText ("NEXT", box (P, Y - sixth, third, sixth), juce::Justification::centred, false);
    g.drawText ("LEVEL", box (P, Y + ratio (B, 2), third, sixth), juce::Justification::centred, false);
    g.drawText ("LINES", box (P, Y + ratio (5 * B, 6) + ratio (B, 15), third, sixth), juce::Justification::centred, false);

    g.setColour (orange);
    g.setFont (getCustomFont().withHeight (numberHeight * u));
    g.drawText (juce::String (gameLevel), box (P, Y + ratio (2 * B, 3), third, sixth), juce::Justification::centred, false);
    g.drawText (juce::String (linesCleared), box (P, Y + ratio (16 * B, 15), third, sixth), juce::Justification::centred, false);
}

void CorvatrisComponent::paintPlaying (juce::Graphics& g)
{
    const auto B = (float) boardUnit, X = boardLeft, Y = boardTop;
    const auto u = ratio (B, 100);

    g.setColour (juce::Colour (0xaa222222));
    g.fillRect (box (X, Y, B, 2 * B));
    paintSidePanel (g, 8);

    const auto half = ratio (B, 2), sixth = ratio (B, 6);
    g.setFont (getCustomFont().withHeight (7 * u));
    g.setColour (orange);
    g.drawText (sixDigits (score), box (X + half, Y - sixth, half, sixth), juce::Justification::centredLeft, false);
    g.setColour (white);
    g.drawText ("SCORE: ", box (X, Y - sixth, half, sixth), juce::Justification::centredRight, false);
}

void CorvatrisComponent::paintGameOver (juce::Graphics& g)
{
    const auto B = (float) boardUnit, X = boardLeft, Y = boardTop;
    const auto u = ratio (B, 100);
    const auto sixth = ratio (B, 6);
    const auto font = getCustomFont();
    paintSidePanel (g, 9);

    g.setFont (font.withHeight (6 * u));
    g.setColour (white);
    g.drawText ("HIGHSCORE: ", box (X + ratio (B, 12), Y, ratio (B, 2), sixth), juce::Justification::centredRight, false);
    g.setColour (orange);
    g.drawText (" " + sixDigits (highScore), box (X + ratio (B, 2) + ratio (B, 12), Y, B, sixth), juce::Justification::centredLeft, false);

    g.setColour (white);
    g.setFont (font.withHeight (8 * u));
    g.drawText ("SCORE", box (X, Y + ratio (B, 5), B, sixth), juce::Justification::centred, false);
    g.setColour (orange);
    g.setFont (font.withHeight (9 * u));
    g.drawText (sixDigits (score), box (X, Y + ratio (B, 3), B, sixth), juce::Justification::centred, false);

    g.setColour (white);
    const auto lines = gameOverLines();
    if (newHighScore)
    {
        g.setFont (font.withHeight (7 * u));
        g.drawText (lines[0], box (X, Y + ratio (5 * B, 3), B, sixth), juce::Justification::centred, false);
    }
    else
    {
        g.setFont (font.withHeight (6 * u));
        g.drawText (lines[0], box (X, Y + ratio (3 * B, 2), B, sixth), juce::Justification::centred, false);
        g.drawText (lines[1], box (X, Y + ratio (19 * B, 12), B, sixth), juce::Justification::centred, false);
    }

    g.setColour (orange);
    g.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(),
                           isApplication() ? ratio (3 * B, 100) : ratio (6 * B, 100), juce::Font::bold));
    g.drawText ("CLICK ENTER TO RESTART", box (X, Y + ratio (11 * B, 6), B, sixth), juce::Justification::centred, false);
}

void CorvatrisComponent::paintHowToPlay (juce::Graphics& g)
{
    const auto B = (float) boardUnit, X = boardLeft, Y = boardTop;
    const auto u = ratio (B, 100);
    const auto tenth = ratio (B, 10), fifth = ratio (B, 5), top = Y + ratio (2 * B, 3);
    const auto font = getCustomFont();
    const juce::Font mono (juce::Font::getDefaultMonospacedFontName(), ratio (6 * B, 100), juce::Font::bold);

    g.setColour (juce::Colour (0xdd222222));
    g.fillRect (box (X, Y, B, 2 * B));

    g.setColour (orange);
    g.setFont (font.withHeight (10 * u));
    g.drawText ("CONTROLS", box (X, Y + ratio (5 * B, 24), B, ratio (B, 6)), juce::Justification::centred, false);
    g.setFont (font.withHeight (7 * u));
    g.drawText ("Keyboard", box (X + ratio (B, 6), top - fifth, B, tenth), juce::Justification::centredLeft, false);
    g.drawText ("Console", box (X + ratio (B, 6), top + ratio (2 * B, 5), B, tenth), juce::Justification::centredLeft, false);

    // The glyph font has no arrows, so the control lines use the monospaced face.
    g.setColour (white);
    g.setFont (mono);
    // Each control line starts a fifth of B in from the board's left.
    const auto line = [&] (const juce::String& text, float y)
    { g.drawText (text, box (X + fifth, y, B, tenth), juce::Justification::centredLeft, false); };
    line ("z x : Rotate", top - tenth);
    line (leftArrow + downArrow + rightArrow + " : Move", top);
    line (" " + upArrow + "  : Hard drop", top + tenth);
    line (" " + returnArrow + "  : Pause", top + fifth);
    line ("Faders : Move", top + ratio (B, 2));
    line ("Mutes  : Rotate", top + ratio (3 * B, 5));
}

void CorvatrisComponent::paintOverChildren (juce::Graphics& g)
{
    // Only a paused game gets the veil and PAUSE label, drawn above the cell components.
    if (gameState != playing || ! paused)
        return;
    const auto B = (float) boardUnit;
    const auto area = box (boardLeft, boardTop, B, 2 * B);
    g.setColour (juce::Colour (0x55222222));
    g.fillRect (area);
    g.setColour (orange);
    g.setFont (juce::Font (B / 10));
    g.drawText ("PAUSE", area, juce::Justification::centred, true);
}

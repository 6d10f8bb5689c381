#include "CorvatrisComponent.h"

namespace
{
constexpr int lineScores[] = { 40, 100, 300, 1200 };

int columnOf (int cell)
{
    return ((cell % 10) + 10) % 10; // -1 counts as column 9
}
} // namespace

CorvatrisComponent::CorvatrisComponent()
{
    setWantsKeyboardFocus (true);
}

CorvatrisComponent::~CorvatrisComponent()
{
    for (int id = gravityTimer; id <= spawnDelayTimer; ++id)
        stopTimer (id);
}

std::array<int, 4> CorvatrisComponent::pieceOffsets (int type, int rot)
{
    static const int table[7][4][4] = {
        { { 10, 11, 20, 21 }, { 10, 11, 20, 21 }, { 10, 11, 20, 21 }, { 10, 11, 20, 21 } },
        { { 11, 12, 20, 21 }, { 1, 11, 12, 22 }, { 11, 12, 20, 21 }, { 1, 11, 12, 22 } },
        { { 10, 11, 21, 22 }, { 2, 11, 12, 21 }, { 10, 11, 21, 22 }, { 2, 11, 12, 21 } },
        { { 10, 11, 12, 22 }, { 1, 11, 20, 21 }, { 0, 10, 11, 12 }, { 1, 2, 11, 21 } },
        { { 10, 11, 12, 20 }, { 0, 1, 11, 21 }, { 2, 10, 11, 12 }, { 1, 11, 21, 22 } },
        { { 10, 11, 12, 21 }, { 1, 10, 11, 21 }, { 1, 10, 11, 12 }, { 1, 11, 12, 21 } },
        { { 10, 11, 12, 13 }, { 2, 12, 22, 32 }, { 10, 11, 12, 13 }, { 2, 12, 22, 32 } },
    };
    const auto& cells = table[juce::jlimit (0, 6, type)][rot & 3];
    return { cells[0], cells[1], cells[2], cells[3] };
}

int CorvatrisComponent::gravityPeriod (int level)
{
    static const int periods[] = { 800, 716, 633, 550, 466, 383, 300, 216, 133, 100,
                                   83, 83, 83, 66, 66, 66, 50, 50, 50 };
    return level >= 0 && level <= 18 ? periods[level] : 33;
}

int CorvatrisComponent::randomPiece() const
{
    return juce::Random::getSystemRandom().nextInt (7);
}

bool CorvatrisComponent::occupiedByOthers (int cell) const
{
    return cell >= 0 && cell < numCells && board[(size_t) cell] && ! currentCells.contains (cell);
}

void CorvatrisComponent::setPiece (int offset, int newRotation, bool spawnCheck)
{
    if (gameState != playing || paused || isTimerRunning (spawnDelayTimer) || isTimerRunning (lineClearTimer))
        return;

    for (auto cell : currentCells)
        if (cell >= 0 && cell < numCells)
            board[(size_t) cell] = false;

    const auto d = piecePosition + offset;
    juce::Array<int> candidate;
    for (auto o : pieceOffsets (currentPiece, newRotation))
        candidate.add (d + o);

    if (spawnCheck)
    {
        for (auto cell : candidate)
            if (cell >= 0 && cell < numCells && board[(size_t) cell])
            {
                stopTimer (gravityTimer);
                gameState = gameOver;
                board.fill (false);
                if (highScore < score)
                {
                    highScore = score;
                    newHighScore = true;
                    sendChangeMessage();
                }
                repaint();
                return;
            }
    }

    bool rejected = false, hasLeft = false, hasRight = false;
    for (auto cell : candidate)
    {
        if (cell > numCells - 1)
            rejected = true;
        // The cells were just cleared above, so any occupied cell belongs to the board.
        if (cell >= 0 && cell < numCells && board[(size_t) cell])
            rejected = true;
        hasLeft = hasLeft || columnOf (cell) == 0;
        hasRight = hasRight || columnOf (cell) == 9;
    }
    if (hasLeft && hasRight)
        rejected = true;

    // The upright I piece is one column wide, so it must not jump to the other edge.
    if (currentPiece == 6 && (rotation == 1 || rotation == 3) && ! currentCells.isEmpty())
    {
        const auto firstColumn = columnOf (currentCells.getFirst());
        if ((hasLeft && firstColumn == 9) || (hasRight && firstColumn == 0))
            rejected = true;
    }

    const auto& shown = rejected ? currentCells : candidate;
    for (auto cell : shown)
        if (cell >= 10 && cell < numCells)
            board[(size_t) cell] = true;

    if (! rejected)
    {
        candidate.sort();
        currentCells = candidate;
        piecePosition += offset;
        rotation = newRotation & 3;
    }
    repaint();
}

void CorvatrisComponent::start (int level)
{
    board.fill (false);
    gameLevel = levelPlusTen ? level + 10 : level;
    startTimer (startDelayTimer, 1500);
    gameState = playing;
    newHighScore = false;
    paused = false;
    faderMemoryReset = true;
    linesCleared = 0;
    score = 0;
    nextPiece = randomPiece();
    currentPiece = randomPiece();
    piecePosition = currentPiece == 6 ? 3 : 4;
    rotation = 0;
    currentCells.clear();
    setPiece (0, 0, false);
    repaint();
}

void CorvatrisComponent::stop()
{
    for (int id = gravityTimer; id <= softDropTimer; ++id)
        stopTimer (id);
    gameState = menu;
    board.fill (false);
    currentCells.clear();
    repaint();
}

void CorvatrisComponent::toggleLevel (int delta)
{
    const auto level = selectedLevel + delta;
    if (level < 0 || level > 9)
        return;
    selectedLevel = level;
    repaint();
}

void CorvatrisComponent::setNextPiece()
{
    repaint();
    if (hardDrop)
    {
        hardDrop = false;
        startTimer (gravityTimer, gravityPeriod (gameLevel));
    }
    currentCells.clear();
    currentPiece = nextPiece;
    piecePosition = currentPiece == 6 ? 3 : 4;
    nextPiece = randomPiece();
    if (nextPiece == currentPiece)
        nextPiece = randomPiece();
    setPiece (0, 0, true);
}

void CorvatrisComponent::gravityStep()
{
    if (currentCells.isEmpty())
    {
        if (piecePosition < 200)
            setPiece (10, rotation, false);
        else
            clearLines();
        return;
    }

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
    clearedRows.clear();
    for (int row = 1; row < rows; ++row)
    {
        bool full = true;
        for (int c = 0; c < columns; ++c)
            full = full && board[(size_t) (row * columns + c)];
        if (full)
            clearedRows.add (row);
    }
    stopTimer (gravityTimer);

    if (clearedRows.isEmpty())
    {
        startTimer (spawnDelayTimer, 90);
        return;
    }

    const auto n = juce::jmin (4, clearedRows.size());
    startTimer (lineClearTimer, n == 4 ? 150 : 100);
    score += lineScores[n - 1] * (gameLevel + 1);
    repaint();
}

void CorvatrisComponent::endOfFlash()
{
    stopTimer (lineClearTimer);
    for (auto row : clearedRows)
    {
        for (int r = row; r >= 1; --r)
            for (int c = 0; c < columns; ++c)
                board[(size_t) (r * columns + c)] = board[(size_t) ((r - 1) * columns + c)];
        ++linesCleared;
        if (linesCleared >= (gameLevel + 1) * 10)
            ++gameLevel;
    }
    clearedRows.clear();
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
            repeatPeriod = juce::jmax (50, repeatPeriod - 20);
            startTimer (id, repeatPeriod);
            break;
        case softDropTimer:
            setPiece (10, rotation, false);
            ++score;
            break;
        case lineClearTimer: endOfFlash(); break;
        case startDelayTimer:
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

bool CorvatrisComponent::keyPressed (const juce::KeyPress& key)
{
    const auto code = key.getKeyCode();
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
                paused = ! paused;
                if (paused)
                    stopTimer (gravityTimer);
                else
                    startTimer (gravityTimer, gravityPeriod (gameLevel));
                repaint();
                return true;
            }
            if (paused)
                return true;
            if (code == juce::KeyPress::upKey)
            {
                hardDrop = true;
                startTimer (gravityTimer, 1);
                score += gameLevel + 1;
            }
            else if (code == juce::KeyPress::downKey)
                setPiece (10, rotation, false);
            else if (code == 'X' || code == 'x')
                setPiece (0, (rotation + 1) % 4, false);
            else if (code == 'Z' || code == 'z')
                setPiece (0, (rotation + 3) % 4, false);
            return true;

        default:
            return false;
    }
}

bool CorvatrisComponent::keyStateChanged (bool)
{
    levelPlusTen = juce::KeyPress::isKeyCurrentlyDown ('X') || juce::KeyPress::isKeyCurrentlyDown ('x');
    if (gameState != playing || paused)
        return false;

    const auto left = juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::leftKey);
    const auto right = juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::rightKey);
    const auto down = juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::downKey);

    if (left != leftHeld)
    {
        leftHeld = left;
        if (left) { repeatPeriod = 150; setPiece (-1, rotation, false); startTimer (moveLeftTimer, repeatPeriod); }
        else stopTimer (moveLeftTimer);
    }
    if (right != rightHeld)
    {
        rightHeld = right;
        if (right) { repeatPeriod = 150; setPiece (1, rotation, false); startTimer (moveRightTimer, repeatPeriod); }
        else stopTimer (moveRightTimer);
    }
    if (down != downHeld)
    {
        downHeld = down;
        if (down) startTimer (softDropTimer, 50);
        else stopTimer (softDropTimer);
    }
    return false;
}

void CorvatrisComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff111111));
    const auto cell = juce::jmax (1, juce::jmin (getWidth() / 24, getHeight() / 22));
    const auto left = (getWidth() - columns * cell) / 2;
    const auto top = (getHeight() - (rows - 1) * cell) / 2;

    g.setColour (juce::Colour (0xff333333));
    g.drawRect (left - 1, top - 1, columns * cell + 2, (rows - 1) * cell + 2);

    for (int i = columns; i < numCells; ++i)
        if (board[(size_t) i])
        {
            g.setColour (currentCells.contains (i) ? juce::Colour (0xfff17a26) : juce::Colour (0xffaaaaaa));
            g.fillRect (left + (i % columns) * cell + 1, top + (i / columns - 1) * cell + 1, cell - 2, cell - 2);
        }

    g.setColour (juce::Colours::white);
    g.setFont ((float) cell);
    const auto infoX = left + columns * cell + cell;
    g.drawText ("SCORE " + juce::String (score), infoX, top, 8 * cell, cell, juce::Justification::left);
    g.drawText ("LEVEL " + juce::String (gameLevel), infoX, top + 2 * cell, 8 * cell, cell, juce::Justification::left);
    g.drawText ("BEST " + juce::String (highScore), infoX, top + 4 * cell, 8 * cell, cell, juce::Justification::left);

    if (gameState == menu)
        g.drawText ("LEVEL " + juce::String (selectedLevel) + "  -  ENTER TO START", getLocalBounds(), juce::Justification::centred);
    else if (gameState == gameOver)
        g.drawText (newHighScore ? "NEW HIGH SCORE!" : "GAME OVER", getLocalBounds(), juce::Justification::centred);
    else if (paused)
        g.drawText ("PAUSED", getLocalBounds(), juce::Justification::centred);
}

void CorvatrisComponent::resized()
{
}

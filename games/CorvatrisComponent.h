#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <functional>

/** The hidden falling-blocks game. Ten columns by 21 rows; row 0 is the
    unseen spawn row. The owner may steer it from the console through
    setPiece and the public fields. */
class CorvatrisComponent : public juce::Component,
                           public juce::MultiTimer,
                           public juce::ChangeBroadcaster
{
public:
    enum GameState { menu = 0, playing = 1, gameOver = 2, howToPlay = 3 };
    enum TimerId { gravityTimer = 0, moveLeftTimer, moveRightTimer, softDropTimer,
                   lineClearTimer, startDelayTimer, spawnDelayTimer };

    static constexpr int columns = 10;
    static constexpr int rows = 21;
    static constexpr int numCells = columns * rows;
    static constexpr int numChannels = 96;

    CorvatrisComponent();
    ~CorvatrisComponent() override;

    void start (int level);
    void stop();
    void toggleLevel (int delta);

    /** Moves (offset -1 left, +1 right, +10 down, 0 in place) and turns the
        falling piece; a move that does not fit leaves the piece. Only while
        playing, not paused, and not between a landing and the next piece.
        With spawnCheck a collision ends the game. */
    void setPiece (int offset, int newRotation, bool spawnCheck);

    void setNextPiece();
    void clearLines();

    /** The cells of a piece type in a rotation, relative to its anchor. */
    static std::array<int, 4> pieceOffsets (int type, int rotation);
    static int gravityPeriod (int level);

    void timerCallback (int id) override;
    bool keyPressed (const juce::KeyPress&) override;
    bool keyStateChanged (bool isKeyDown) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    int gameState = menu;
    int currentPiece = 0;
    int nextPiece = 0;
    int piecePosition = 4;
    int rotation = 0;
    juce::Array<int> currentCells;
    int linesCleared = 0;
    int gameLevel = 0;
    int score = 0;
    int highScore = 0;
    bool newHighScore = false;
    bool hardDrop = false;
    bool levelPlusTen = false;
    bool paused = false;
    int selectedLevel = 0;
    juce::Array<int> clearedRows;
    int repeatPeriod = 150;
    bool leftHeld = false, rightHeld = false, downHeld = false;
    int faderMemory[numChannels] {};
    bool faderMemoryReset = false;
    std::function<void()> onBack;

    /** Occupancy of the board, falling piece included. */
    std::array<bool, numCells> board {};

private:
    void gravityStep();
    void endOfFlash();
    bool occupiedByOthers (int cell) const;
    int randomPiece() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorvatrisComponent)
};

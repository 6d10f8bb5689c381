#pragma once

#include "CelebrationComponent.h"
#include "GamesLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <functional>

/** The hidden falling-blocks game. Ten columns by 21 rows; row 0 is the
    unseen spawn row. A cell is occupied exactly when its board cell is
    visible (the falling piece included). The owner may steer it from the
    console through setPiece, startHardDrop and the public fields. */
class CorvatrisComponent : public juce::Component,
                           public juce::MultiTimer,
                           public juce::ChangeBroadcaster
{
public:
    enum GameState { menu = 0, playing = 1, gameOver = 2, howToPlay = 3 };
    enum TimerId { gravityTimer = 0, moveLeftTimer, moveRightTimer, softDropTimer,
                   lineClearTimer, startDelayTimer, spawnDelayTimer };
    enum MenuButton { closeButton = 0, howToPlayButton = 1, backToGameButton = 2 };

    static constexpr int columns = 10;
    static constexpr int rows = 21;
    static constexpr int numCells = columns * rows;
    static constexpr int numChannels = 96;
    static constexpr int numTimers = 7;

    explicit CorvatrisComponent (GamesVariant variant = GamesVariant::application);
    ~CorvatrisComponent() override;

    void start (int level);
    /** Ends or abandons a game and returns to the menu. Every timer stops and
        a pending flash is cleared, so nothing of the old game acts later. */
    void stop();
    void toggleLevel (int delta);

    /** Moves (offset -1 left, +1 right, +10 down, 0 in place) and turns the
        falling piece; a move that does not fit leaves the piece. Only while
        playing, not paused, and not between a landing and the next piece.
        With spawnCheck a collision ends the game. */
    void setPiece (int offset, int newRotation, bool spawnCheck);

    /** Drops the piece at once (the up arrow and the console's select
        switch): ignored unless playing and not paused. */
    void startHardDrop();

    void setNextPiece();
    void clearLines();
    void menuButtonClicked (int index);

    /** Acts on the held arrow and X keys as keyStateChanged reads them. */
    void heldKeysChanged (bool left, bool right, bool down, bool xHeld);

    bool isOccupied (int cell) const;
    juce::Font getCustomFont() const;

    /** The cells of a piece type in a rotation, relative to its anchor. */
    static std::array<int, 4> pieceOffsets (int type, int rotation);
    static int gravityPeriod (int level);
    static int lineScore (int rowCount);
    static juce::String sixDigits (int value);
    /** The closing lines of the game-over screen for the finished game. */
    juce::StringArray gameOverLines() const;

    void timerCallback (int id) override;
    bool keyPressed (const juce::KeyPress&) override;
    bool keyStateChanged (bool isKeyDown) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

    const GamesVariant variant;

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
    int repeatPeriod = 110;
    bool leftHeld = false, rightHeld = false, downHeld = false;
    int faderMemory[numChannels] {};
    bool faderMemoryReset = false;
    std::function<void()> onBack;

    // Layout, kept by resized.
    int boardUnit = 250;
    float boardLeft = 375.0f, boardTop = 100.0f;

    GamesLookAndFeel gamesLook;
    GamesButtonLookAndFeel gamesButtonLook;
    juce::OwnedArray<juce::TextButton> levelButtons;
    juce::OwnedArray<juce::ImageComponent> previewImages;
    juce::OwnedArray<juce::ImageComponent> boardCells;
    juce::OwnedArray<juce::ImageComponent> flashCells;
    juce::OwnedArray<juce::TextButton> menuButtons;
    CelebrationComponent celebration;

    const juce::String leftArrow { juce::CharPointer_UTF8 ("\xe2\x86\x90") };
    const juce::String upArrow { juce::CharPointer_UTF8 ("\xe2\x86\x91") };
    const juce::String rightArrow { juce::CharPointer_UTF8 ("\xe2\x86\x92") };
    const juce::String downArrow { juce::CharPointer_UTF8 ("\xe2\x86\x93") };
    const juce::String returnArrow { juce::CharPointer_UTF8 ("\xe2\x86\xb5") };

private:
    void gravityStep();
    void endOfFlash();
    void endGame();
    void showCells (const juce::Array<int>& cells, bool shown);
    void hideBoard();
    void showPreview (int type, bool shown);
    bool occupiedByOthers (int cell) const;
    static int randomPiece();
    bool isApplication() const { return variant == GamesVariant::application; }
    /** a / b in the layout's arithmetic: whole pixels in the application,
        unrounded in the plug-in. */
    float ratio (float a, float b) const;

    void paintFrameAndBoard (juce::Graphics&);
    void paintMenu (juce::Graphics&);
    void paintPlaying (juce::Graphics&);
    void paintGameOver (juce::Graphics&);
    void paintHowToPlay (juce::Graphics&);
    void paintSidePanel (juce::Graphics&, float numberHeight);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorvatrisComponent)
};

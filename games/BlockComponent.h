#pragma once

#include "GamesLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** One brick of the breakout game; brick i lies in row i / 11, column i mod 11. */
class TempBlock : public juce::Component
{
public:
    explicit TempBlock (int i) : index (i) { setInterceptsMouseClicks (false, false); }
    void paint (juce::Graphics&) override;
    int index = 0;
};

/** The hidden breakout game: three balls against a wall of 44 bricks. The
    owner steers the paddle from any console fader through the paddle's
    bounds and the field while gameState is playing. */
class BlockComponent : public juce::Component,
                       public juce::MultiTimer,
                       public juce::ChangeBroadcaster
{
public:
    enum GameState { menu = 0, playing = 1, result = 2, waitingForKey = 3, howToPlayScreen = 4 };
    enum TimerId { frameTimer = 0, serveTimer = 1, rightTimer = 2, leftTimer = 3, dTimer = 4, aTimer = 5 };
    enum ButtonIndex { closeButton = 0, backToMenuButton = 1, playAgainButton = 2, howToPlayButton = 3 };
    static constexpr int numBricks = 44;
    static constexpr int bricksPerRow = 11;

    BlockComponent();
    ~BlockComponent() override;

    /** 0 menu, 1 play, 2 result, 3 waiting for a key, 4 how to play. */
    void setGameState (int state);
    void newGame();
    void clicked (int buttonIndex);

    /** Acts on the held right, left, D and A keys as keyStateChanged reads them. */
    void heldKeysChanged (bool right, bool left, bool d, bool a);

    /** The result line of the finished game. */
    juce::String resultText() const;

    void timerCallback (int id) override;
    bool keyPressed (const juce::KeyPress&) override;
    bool keyStateChanged (bool isKeyDown) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    std::function<void()> onBack;
    juce::ImageComponent ball, paddle;
    juce::OwnedArray<TempBlock> bricks;
    juce::OwnedArray<juce::TextButton> gameButtons;  // 0 close, 1 back to menu, 2 play again, 3 how to play
    juce::OwnedArray<juce::TextButton> playButtons;  // 0 "PLAY"
    bool rightHeld = false, leftHeld = false, dHeld = false, aHeld = false;
    int fieldWidth = 0, fieldHeight = 0;
    float lastWidth = 0.0f, lastHeight = 0.0f;
    float fieldLeft = 0.0f, fieldTop = 0.0f;
    int gameState = menu;
    bool ballMoving = false;
    float velocityX = 0.0f, velocityY = 0.0f;
    int baseSpeedX = 15, baseSpeedY = 15;
    int lives = 3;
    int startLives = 3;
    const juce::String rightArrowText { juce::CharPointer_UTF8 ("\xe2\x86\x92") };
    const juce::String leftArrowText { juce::CharPointer_UTF8 ("\xe2\x86\x90") };
    juce::ComponentAnimator animator;
    GamesLookAndFeel gamesLookAndFeel;
    GamesButtonLookAndFeel gamesButtonLookAndFeel;

private:
    void serve();
    void frame();
    void ballLost();
    void repeatMove (int id);
    void moveBall();
    float h5() const { return (float) (fieldHeight / 5); }
    float paddleTop() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BlockComponent)
};

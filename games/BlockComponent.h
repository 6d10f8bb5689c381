#pragma once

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

/** The hidden breakout game. The owner may move the paddle from a console
    fader through the paddle's bounds and the field fields. */
class BlockComponent : public juce::Component,
                       public juce::MultiTimer,
                       public juce::ChangeBroadcaster
{
public:
    enum GameState { menu = 0, ready = 1, result = 2, playing = 3, howToPlayScreen = 4 };
    enum TimerId { frameTimer = 0, serveTimer = 1 };
    static constexpr int numBricks = 44;
    static constexpr int bricksPerRow = 11;

    BlockComponent();
    ~BlockComponent() override;

    /** 0 menu, 1 paddle and ball shown, 2 result, 3 playing, 4 how to play. */
    void setGameState (int state);
    void newGame();
    void clicked (int buttonIndex);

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

private:
    void serve();
    void frame();
    void placeBricks();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BlockComponent)
};

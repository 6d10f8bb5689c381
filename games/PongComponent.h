#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** The hidden pong game. One player against the computer or two players;
    the owner may move the paddles from console faders through the public
    paddle bounds and field fields. */
class PongComponent : public juce::Component,
                      public juce::MultiTimer,
                      public juce::ChangeBroadcaster
{
public:
    enum GameState { menu = 0, play = 1, result = 2, waitingForKey = 3, howToPlayScreen = 4 };
    enum TimerId { frameTimer = 0, serveTimer = 1 };

    PongComponent();
    ~PongComponent() override;

    /** 0 shows the menu; the other states the play, result and how-to-play screens. */
    void setGameState (int state);
    void newGame (bool twoPlayerMode);
    void clicked (int buttonIndex);

    void timerCallback (int id) override;
    bool keyPressed (const juce::KeyPress&) override;
    bool keyStateChanged (bool isKeyDown) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    std::function<void()> onBack;
    juce::ImageComponent ball, leftPaddle, rightPaddle;
    juce::OwnedArray<juce::TextButton> gameButtons;  // 0 close, 1 back to menu, 2 play again, 3 how to play
    juce::OwnedArray<juce::TextButton> modeButtons;  // 0 one player, 1 two players
    bool upHeld = false, downHeld = false, wHeld = false, sHeld = false;
    int fieldWidth = 0, fieldHeight = 0;
    float lastWidth = 0.0f, lastHeight = 0.0f;
    float fieldLeft = 0.0f, fieldTop = 0.0f;
    int gameState = menu;
    bool ballMoving = false;
    int baseSpeedX = 10, baseSpeedY = 10;
    int computerSpeed = 10;
    float velocityX = 0.0f, velocityY = 0.0f;
    int scoreLeft = 0, scoreRight = 0;
    int winningScore = 5;
    bool twoPlayers = false;
    bool serveRight = true;
    int firstFader = -1, secondFader = -1;

private:
    void serve();
    void frame();
    void movePaddle (juce::ImageComponent& paddle, int dy);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PongComponent)
};

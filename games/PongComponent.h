#pragma once

#include "GamesLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** The hidden pong game: one player against the computer's paddle or two
    players, to five points. The owner steers the paddles from console faders
    through firstFader, secondFader, the field and the paddles' bounds while
    gameState is play. */
class PongComponent : public juce::Component,
                      public juce::MultiTimer,
                      public juce::ChangeBroadcaster
{
public:
    enum GameState { menu = 0, play = 1, result = 2, waitingForKey = 3, howToPlayScreen = 4 };
    enum TimerId { frameTimer = 0, serveTimer = 1, upTimer = 2, downTimer = 3, wTimer = 4, sTimer = 5 };
    enum ButtonIndex { closeButton = 0, backToMenuButton = 1, playAgainButton = 2, howToPlayButton = 3 };

    explicit PongComponent (GamesVariant variant = GamesVariant::application);
    ~PongComponent() override;

    /** 0 menu, 1 play, 2 result, 3 waiting for a key, 4 how to play. */
    void setGameState (int state);
    void newGame (bool twoPlayerMode);
    /** After a point that does not end the game: the ball back to the
        centre, the computer's paddle gliding there, a serve a second later. */
    void newRound();
    void clicked (int buttonIndex);
    void checkPaddleCollision (juce::ImageComponent& paddle);

    /** Acts on the held up, down, W and S keys as keyStateChanged reads them. */
    void heldKeysChanged (bool up, bool down, bool w, bool s);

    /** The result line of the finished game. */
    juce::String resultText() const;

    void timerCallback (int id) override;
    bool keyPressed (const juce::KeyPress&) override;
    bool keyStateChanged (bool isKeyDown) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    const GamesVariant variant;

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
    int computerSpeed = 10;
    float velocityX = 0.0f, velocityY = 0.0f;
    int baseSpeedX = 10, baseSpeedY = 10;
    int scoreLeft = 0, scoreRight = 0;
    int winningScore = 5;
    bool twoPlayers = false;
    bool serveRight = true;
    int firstFader = -1, secondFader = -1;
    const juce::String upArrowText { juce::CharPointer_UTF8 ("\xe2\x86\x91") };
    const juce::String downArrowText { juce::CharPointer_UTF8 ("\xe2\x86\x93") };
    juce::ComponentAnimator animator;
    GamesLookAndFeel gamesLookAndFeel;
    GamesButtonLookAndFeel gamesButtonLookAndFeel;

private:
    void serve();
    void frame();
    void moveComputerPaddle();
    void repeatMove (int id);
    /** Ends the point: the game at the winning score, else a new round. */
    void pointScored();
    float h5() const { return (float) (fieldHeight / 5); }
    /** The paddle's x near the right edge, as the layout and the glide place it. */
    float rightPaddleX() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PongComponent)
};

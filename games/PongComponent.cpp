/*
 * Runs a pong game with a menu, a serve prompt, play, a result screen and a controls screen, and
 * draws it all on top of the shared games page. setGameState is the single switch that hides every
 * child and then shows only what the new state needs. The timers drive play: a one-shot serve
 * timer starts the 50 ms frame timer. Each frame moves the ball, checks both paddles and moves the
 * computer's paddle. Four repeat timers step the paddles while keys are held. A point stops the
 * frame timer and either ends the game at five or starts a new round, which re-arms the serve
 * timer.
 */
#include "PongComponent.h"
#include "GamesArtwork.h"
#include "GameParts.h"
#include "common/Emblem.h"

#include <cmath>

namespace
{
const juce::Colour orange (0xffffa500);
const juce::Colour whiteSmoke (0xfff5f5f5);

// Truncates each float toward zero, so 306.7 becomes 306; a negative value would round up toward
// zero.
juce::Rectangle<int> box (float x, float y, float w, float h)
{
    return { (int) x, (int) y, (int) w, (int) h };
}
} // namespace

PongComponent::PongComponent (GamesVariant v) : variant (v), gamesLookAndFeel (v)
{
    // The ball and paddles are pictures; their sizes come from resized, so the sizes of the source
    // images here do not matter.
    ball.setImage (corvala::emblemImage (1000, 984));
    leftPaddle.setImage (games::artwork::faderCapUpright());
    rightPaddle.setImage (games::artwork::faderCapUpright());
    for (auto* c : { &ball, &leftPaddle, &rightPaddle })
    {
        // Clicks pass through the ball and paddles to the component itself.
        c->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (c);
    }

    const char* modes[] = { "1 PLAYER", "2 PLAYERS" };
    for (int i = 0; i < 2; ++i)
    {
        auto* b = modeButtons.add (new juce::TextButton (modes[i]));
        b->setLookAndFeel (&gamesLookAndFeel);
        // Index 1 is "2 PLAYERS", so i != 0 picks two-player mode.
        b->onClick = [this, i] { newGame (i != 0); };
        addAndMakeVisible (b);
    }
    // The callback routes each game button to clicked with its ButtonIndex.
    games::addGameButtons (*this, gameButtons, gamesLookAndFeel, gamesButtonLookAndFeel, [this] (int i) { clicked (i); });

    // Without focus, keyPressed and keyStateChanged would never be called, and the game could not
    // be started or steered from the keyboard.
    setWantsKeyboardFocus (true);
    // Starts on the menu, with "1 PLAYER" preselected by setGameState.
    setGameState (menu);
}

PongComponent::~PongComponent()
{
    // Relies on the TimerId values being consecutive from frameTimer (0) to sTimer (5).
    for (int id = frameTimer; id <= sTimer; ++id)
        stopTimer (id);
    // With false, a paddle in mid-glide stays where it is instead of jumping to its target.
    animator.cancelAllAnimations (false);
    // The buttons go before the styles they are drawn with.
    gameButtons.clear();
    modeButtons.clear();
}

//==============================================================================
float PongComponent::rightPaddleX() const
{
    // Uses the same integer divisions as the layout, so the glide target matches the laid-out x.
    // At fieldWidth 921, fieldLeft 51.5 and h5 121, this is 874 + 51.5 - 48.4 = 877.1.
    return (float) ((fieldWidth * 19) / 20) + fieldLeft - h5() * 4.0f / 10.0f;
}

void PongComponent::resized()
{
    const auto W = (float) getWidth(), H = (float) getHeight();

    // Keep the ball's and paddles' places in proportion; the first layout has
    // no previous size, and a new game places them before they show.
    auto ballBounds = ball.getBounds();
    int leftY = leftPaddle.getY(), rightY = rightPaddle.getY();
    // Scales the old positions by the size change. For example, a ball at x 400 stays at 200 when
    // the width goes from 1024 to 512. The paddles keep their x, because the layout below
    // recomputes it.
    if (lastWidth > 0.0f && lastHeight > 0.0f)
    {
        ballBounds.setPosition ((int) ((float) ballBounds.getX() * W / lastWidth), (int) ((float) ballBounds.getY() * H / lastHeight));
        leftY = (int) ((float) leftY * H / lastHeight);
        rightY = (int) ((float) rightY * H / lastHeight);
    }
    lastWidth = W;
    lastHeight = H;

    // For a 1024 x 760 component this gives a 921 x 608 field, 51.5 from the left and 100 from the
    // top.
    fieldWidth = (int) (9.0f * W / 10.0f);
    fieldHeight = (int) (8.0f * H / 10.0f);
    fieldLeft = (W - (float) fieldWidth) * 0.5f;
    fieldTop = 100.0f * H / 760.0f;

    // The ball is a square 1/30 of the field width, so 30 px for a 921-wide field.
    const int s = fieldWidth / 30;
    ball.setBounds (ballBounds.getX(), ballBounds.getY(), s, s);
    // The paddles are one fifth of the field high and 40% of that wide: 48 x 121 for a 608-high
    // field.
    const int pw = (int) (h5() * 4.0f / 10.0f), ph = (int) h5();
    leftPaddle.setBounds ((int) ((float) (fieldWidth / 20) + fieldLeft), leftY, pw, ph);
    rightPaddle.setBounds ((int) rightPaddleX(), rightY, pw, ph);

    games::layoutGameButtons (gameButtons, fieldLeft, fieldTop, fieldWidth, fieldHeight);

    const bool application = variant == GamesVariant::application;
    // The application centres buttons that are 2/5 of the field wide (306.7 and 368 for a 1024 x
    // 760 window). The plug-in uses narrower buttons, 1/5 wide, starting at 2/5 of the field
    // (419.5 and 184).
    const auto modeX = application ? (float) (fieldWidth / 2) + fieldLeft - W / 5.0f : (float) ((2 * fieldWidth) / 5) + fieldLeft;
    const auto modeW = (float) (application ? (2 * fieldWidth) / 5 : fieldWidth / 5);
    // The two mode buttons are stacked at 40% and 50% of the field height, each a tenth high.
    modeButtons[0]->setBounds (box (modeX, (float) ((4 * fieldHeight) / 10) + fieldTop, modeW, (float) (fieldHeight / 10)));
    modeButtons[1]->setBounds (box (modeX, (float) (fieldHeight / 2) + fieldTop, modeW, (float) (fieldHeight / 10)));
}

//==============================================================================
void PongComponent::setGameState (int state)
{
    for (auto* b : modeButtons)
        b->setVisible (false);
    for (auto* b : gameButtons)
        b->setVisible (false);
    // The close button stays visible in every state.
    gameButtons[closeButton]->setVisible (true);
    // A glide in flight would show its paddle again when it ends.
    animator.cancelAllAnimations (true);
    for (auto* c : { &ball, &leftPaddle, &rightPaddle })
        c->setVisible (false);
    // Held keys are only read during play: forget them, or a key held when
    // the play ends would keep repeating and be ignored when pressed again.
    for (int id = upTimer; id <= sTimer; ++id)
        stopTimer (id);
    upHeld = downHeld = wHeld = sHeld = false;

    // The state is stored after everything is hidden, so paint and keyPressed see the new state
    // together with the new visibility.
    gameState = state;
    auto& howTo = *gameButtons[howToPlayButton];
    switch (state)
    {
        case menu:
            for (auto* b : modeButtons)
                b->setVisible (true);
            games::setCaption (howTo, "How to play ?");
            howTo.setVisible (true);
            // Each return to the menu reselects one player, whatever was chosen before.
            modeButtons[0]->setToggleState (true, juce::dontSendNotification);
            modeButtons[1]->setToggleState (false, juce::dontSendNotification);
            break;
        case play:
            for (auto* c : { &ball, &leftPaddle, &rightPaddle })
                c->setVisible (true);
            break;
        // games::showResultButtons shows play again and back to menu. resultText supplies the
        // headline in paint.
        case result: games::showResultButtons (*gameButtons[playAgainButton], *gameButtons[backToMenuButton]); break;
        case howToPlayScreen:
            games::setCaption (howTo, "Back to Game");
            howTo.setVisible (true);
            break;
        default: break;
    }
    repaint();
}

// The game waits for a key after this; the ball does not move until serve runs.
void PongComponent::newGame (bool twoPlayerMode)
{
    twoPlayers = twoPlayerMode;
    setGameState (waitingForKey);
    serveRight = true;
    // The computer's paddle speed starts again at 10 each game; serve later gives it the serve's
    // sign.
    computerSpeed = baseSpeedY;
    // Both fader slots go back to -1 at each new game.
    firstFader = secondFader = -1;
    scoreLeft = scoreRight = 0;

    // Places the ball at the field centre and both paddles vertically centred. The right paddle's
    // x is the same expression as rightPaddleX.
    ball.setCentrePosition ((int) ((float) (fieldWidth / 2) + fieldLeft), (int) ((float) (fieldHeight / 2) + fieldTop));
    const auto y = (float) (fieldHeight / 2) + fieldTop - h5() * 0.5f;
    leftPaddle.setTopLeftPosition ((int) ((float) (fieldWidth / 20) + fieldLeft), (int) y);
    rightPaddle.setTopLeftPosition ((int) (h5() * -4.0f / 10.0f + (float) ((fieldWidth * 19) / 20) + fieldLeft), (int) y);
}

// Starts the ball moving at 10 px per frame horizontally, rightward when serveRight is true and
// leftward otherwise. The vertical speed and its sign come from games::serveSpeed and
// games::serveSign. The computer's paddle takes the same sign, so it starts moving the way the
// ball does.
void PongComponent::serve()
{
    ballMoving = true;
    velocityX = (float) baseSpeedX;
    velocityY = games::serveSpeed();
    const auto s = games::serveSign();
    computerSpeed = std::abs (computerSpeed) * (int) s;
    velocityY *= s;
    if (! serveRight)
        velocityX = -velocityX;
    // At 50 ms a frame, the 10 px serve speed is about 200 px per second.
    startTimer (frameTimer, 50);
}

void PongComponent::newRound()
{
    // One second later the serve timer fires; timerCallback stops it, so it serves only once.
    startTimer (serveTimer, 1000);
    if (! twoPlayers)
    {
        const auto target = box (rightPaddleX(), (float) (fieldHeight / 2) + fieldTop - h5() * 0.5f, h5() * 4.0f / 10.0f, h5());
        // Only the computer's paddle is recentred: a 750 ms glide with a proxy component. Players
        // keep their own paddles where they left them.
        animator.animateComponent (&rightPaddle, target, 1.0f, 750, true, 0.5, 0.5);
    }
    // The ball holds still at the centre with ballMoving false until the serve.
    velocityX = (float) baseSpeedX;
    velocityY = (float) baseSpeedY;
    ballMoving = false;
    ball.setCentrePosition ((int) ((float) (fieldWidth / 2) + fieldLeft), (int) ((float) (fieldHeight / 2) + fieldTop));
    repaint();
}

void PongComponent::pointScored()
{
    // Stopping the frame timer first means no further frame runs while the game ends or the next
    // round waits for its serve.
    stopTimer (frameTimer);
    if (scoreLeft == winningScore || scoreRight == winningScore)
        setGameState (result);
    else
        newRound();
}

void PongComponent::frame()
{
    const auto start = ball.getBounds();
    const auto bx = (float) start.getX(), by = (float) start.getY();
    const auto bw = (float) start.getWidth(), bh = (float) start.getHeight();

    // A ball whose left edge passes the field's left side is a point for the right player. The
    // next serve then goes to the left, and the other edge does the mirror case.
    if (fieldLeft > bx)
    {
        ++scoreRight;
        serveRight = false;
        pointScored();
    }
    if (bx + bw > fieldLeft + (float) fieldWidth)
    {
        ++scoreLeft;
        serveRight = true;
        pointScored();
    }
    // The ball is clamped back inside the top or bottom of the field, and its vertical speed is
    // reversed.
    if (fieldTop > by)
    {
        ball.setTopLeftPosition (ball.getX(), (int) fieldTop);
        velocityY = -velocityY;
    }
    if (by + bh > fieldTop + (float) fieldHeight)
    {
        ball.setTopLeftPosition (ball.getX(), (int) (fieldTop + (float) fieldHeight - bh));
        velocityY = -velocityY;
    }
    // The ball steps by its velocity once per frame, truncated to whole pixels.
    if (ballMoving)
        ball.setTopLeftPosition ((int) ((float) ball.getX() + velocityX), (int) ((float) ball.getY() + velocityY));

    checkPaddleCollision (leftPaddle);
    checkPaddleCollision (rightPaddle);
    // In one-player mode the computer's paddle moves every frame, whatever the ball does.
    if (! twoPlayers)
        moveComputerPaddle();
}

void PongComponent::checkPaddleCollision (juce::ImageComponent& paddle)
{
    const auto b = ball.getBounds(), p = paddle.getBounds();
    if (! b.intersects (p))
        return;

    // The rectangles must intersect, and the centres must also be closer than half the summed
    // widths and half the summed heights.
    const auto cb = (float) b.getX() + (float) b.getWidth() * 0.5f;
    const auto cp = (float) p.getX() + (float) p.getWidth() * 0.5f;
    if (std::abs (cb - cp) >= (float) p.getWidth() * 0.5f + (float) b.getWidth() * 0.5f)
        return;
    const auto d = ((float) b.getY() + (float) b.getHeight() * 0.5f) - ((float) p.getY() + (float) p.getHeight() * 0.5f);
    if (std::abs (d) >= (float) p.getHeight() * 0.5f + (float) b.getHeight() * 0.5f)
        return;

    // Reverses direction and speeds the ball up by baseSpeedX times the off-centre fraction. For
    // example, vx 10, d 30 and paddle height 121 give 10 + 10 × 0.248 = 12.48, sent back as
    // -12.48. A hit at the exact centre only reverses the ball.
    const auto sign = velocityX < 0.0f ? -1.0f : 1.0f;
    velocityX = -sign * (std::abs (velocityX) + (float) baseSpeedX * std::abs (d / (float) p.getHeight()));
    // The ball is put just outside the paddle, on the side its centre was on, then moved one step,
    // so it does not stay overlapping and bounce again next frame.
    ball.setTopLeftPosition (cb < cp ? p.getX() - b.getWidth() : p.getRight(), b.getY());
    if (ballMoving)
        ball.setTopLeftPosition ((int) ((float) ball.getX() + velocityX), (int) ((float) ball.getY() + velocityY));
}

// The computer's paddle sweeps up and down between the field edges at computerSpeed px per frame.
// It reverses when its top reaches fieldTop or its bottom reaches the field's bottom.
void PongComponent::moveComputerPaddle()
{
    const auto p = rightPaddle.getBounds();
    if (fieldTop >= (float) p.getY())
        computerSpeed = std::abs (computerSpeed);
    else if ((float) p.getBottom() >= fieldTop + (float) fieldHeight)
        computerSpeed = -std::abs (computerSpeed);
    rightPaddle.setTopLeftPosition (p.getX(), p.getY() + computerSpeed);
}

void PongComponent::repeatMove (int id)
{
    // The arrow keys move the right paddle in two-player mode and the left one otherwise. W and S
    // always move the left paddle.
    auto& paddle = (id == upTimer || id == downTimer) && twoPlayers ? rightPaddle : leftPaddle;
    const bool up = id == upTimer || id == wTimer;
    // Each tick moves 5 px, and only while the paddle is still inside the field in that direction.
    if (up && (float) paddle.getY() > fieldTop)
        paddle.setTopLeftPosition (paddle.getX(), paddle.getY() - 5);
    else if (! up && (float) paddle.getBottom() < fieldTop + (float) fieldHeight)
        paddle.setTopLeftPosition (paddle.getX(), paddle.getY() + 5);
}

void PongComponent::timerCallback (int id)
{
    switch (id)
    {
        case frameTimer: frame(); break;
        case serveTimer:
            // The serve timer is stopped before serving so it acts as a one-shot delay.
            stopTimer (serveTimer);
            serve();
            break;
        case upTimer:
        case downTimer:
        case wTimer:
        case sTimer: repeatMove (id); break;
        default: break;
    }
}

void PongComponent::clicked (int index)
{
    switch (index)
    {
        // Leaving the game stops both play timers and returns to the menu before onBack is called,
        // if it is set.
        case closeButton:
            setGameState (menu);
            stopTimer (frameTimer);
            stopTimer (serveTimer);
            if (onBack)
                onBack();
            break;
        case backToMenuButton:
            setGameState (menu);
            repaint();
            break;
        // Plays again in the same mode that was just played.
        case playAgainButton: newGame (twoPlayers); break;
        // The how-to-play button toggles between the menu and the controls screen; any other state
        // goes to the menu.
        case howToPlayButton: setGameState (gameState == menu ? howToPlayScreen : menu); break;
        default: break;
    }
}

//==============================================================================
bool PongComponent::keyPressed (const juce::KeyPress& key)
{
    const auto code = key.getKeyCode();
    // Escape closes the game from any state.
    if (code == juce::KeyPress::escapeKey)
    {
        clicked (closeButton);
        return true;
    }

    switch (gameState)
    {
        // Any key serves, and the ball, paddles and scores appear.
        case waitingForKey:
            serve();
            setGameState (play);
            break;
        case result:
            games::resultScreenKey (code, *gameButtons[playAgainButton], *gameButtons[backToMenuButton], [this] (int i) { clicked (i); });
            break;
        case menu:
            // Up selects one player and down selects two; Return starts the selected mode.
            if (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey)
            {
                modeButtons[0]->setToggleState (code == juce::KeyPress::upKey, juce::dontSendNotification);
                modeButtons[1]->setToggleState (code == juce::KeyPress::downKey, juce::dontSendNotification);
            }
            else if (code == juce::KeyPress::returnKey)
                newGame (modeButtons[1]->getToggleState());
            break;
        default: break;
    }
    // Every key is reported as used, even in states that ignore it.
    return true;
}

bool PongComponent::keyStateChanged (bool)
{
    using KP = juce::KeyPress;
    // The held keys are read only during play. W and S count in either case.
    if (gameState == play)
        heldKeysChanged (KP::isKeyCurrentlyDown (KP::upKey), KP::isKeyCurrentlyDown (KP::downKey),
                         KP::isKeyCurrentlyDown ('W') || KP::isKeyCurrentlyDown ('w'),
                         KP::isKeyCurrentlyDown ('S') || KP::isKeyCurrentlyDown ('s'));
    // Reports false whatever the key state.
    return false;
}

void PongComponent::heldKeysChanged (bool up, bool down, bool w, bool s)
{
    if (gameState != play)
        return;
    // Each entry pairs a key's current state with its held flag, its own timer and the opposite
    // key's timer. All four, with the 20, go to games::updateHeldKeys.
    games::updateHeldKeys (*this, { { up, upHeld, upTimer, downTimer }, { down, downHeld, downTimer, upTimer },
                                    { w, wHeld, wTimer, sTimer }, { s, sHeld, sTimer, wTimer } }, 20);
}

//==============================================================================
juce::String PongComponent::resultText() const
{
    // The winner is whoever reached winningScore; scoreLeft is player 1, or the human in
    // one-player mode.
    if (twoPlayers)
        return juce::String ("Player ") + (scoreLeft == winningScore ? "1" : "2") + " Wins!";
    return juce::String ("You ") + (scoreLeft == winningScore ? "Win!" : "Lose");
}

void PongComponent::paint (juce::Graphics& g)
{
    const auto W = (float) getWidth();
    const auto fw = (float) fieldWidth, fh = (float) fieldHeight;
    const juce::Font plain (juce::Font::getDefaultSansSerifFontName(), 12.0f, juce::Font::plain);

    // Draws the shared page with the field frame and the "PONG" title, then the state's own texts
    // on top.
    games::paintGamePage (g, getLocalBounds().toFloat(), { fieldLeft, fieldTop, fw, fh }, "PONG", (float) (fieldWidth / 10));

    // The plug-in draws the screen texts in the game-pad face; the application in the default one.
    const auto screenFont = variant == GamesVariant::plugin ? juce::Font (games::gamePadTypeface()) : plain;
    // Every screen text uses this font at a height given per text.
    const auto screenText = [&] (const juce::String& text, float height, juce::Rectangle<float> area,
                                 juce::Justification j = juce::Justification::centred)
    {
        g.setFont (screenFont.withHeight (height));
        g.drawText (text, area, j, true);
    };
    const auto dashedLine = [&] (float x, float y1, float y2)
    {
        const float dashes[] = { 8.0f, 8.0f };
        g.drawDashedLine (juce::Line<float> (x, y1, x, y2), dashes, 2, 2.0f);
    };

    g.setColour (orange);
    switch (gameState)
    {
        case menu:
            // Text heights scale with the width against 1024: at a width of 1024 the title is 80
            // px high.
            screenText ("PONG", W * 80.0f / 1024.0f, { 0.0f, (float) (fieldHeight / 10) + fieldTop, W, (float) (fieldHeight / 5) });
            break;
        case play:
        {
            dashedLine (W / 2.0f, (float) (fieldHeight / 20) + fieldTop, (float) ((fieldHeight * 19) / 20) + fieldTop);
            // The score boxes are 48 x 121 for a 608-high field. The left box starts at 3/10 of
            // the field width and the right box ends at 7/10.
            const auto boxW = (float) ((4 * (fieldHeight / 5)) / 10), boxH = (float) (fieldHeight / 5);
            const auto y = (float) (fieldHeight / 20) + fieldTop;
            screenText (juce::String (scoreLeft), W * 45.0f / 1024.0f, { (float) ((3 * fieldWidth) / 10) + fieldLeft, y, boxW, boxH },
                        juce::Justification::topLeft);
            screenText (juce::String (scoreRight), W * 45.0f / 1024.0f, { (float) ((7 * fieldWidth) / 10) + fieldLeft - boxW, y, boxW, boxH },
                        juce::Justification::topLeft);
            break;
        }
        case result:
            screenText (resultText(), W * 40.0f / 1024.0f, { 0.0f, (float) (fieldHeight / 8) + fieldTop, W, (float) (fieldHeight / 5) });
            break;
        case waitingForKey:
            screenText ("Press any key to begin", W * 40.0f / 1024.0f, getLocalBounds().toFloat());
            // The centre line is split into two parts, leaving a gap for the prompt text.
            dashedLine (W * 0.5f, (float) (fieldHeight / 20) + fieldTop, (float) ((35 * fieldHeight) / 100) + fieldTop);
            dashedLine (W * 0.5f, (float) ((6 * fieldHeight) / 10) + fieldTop, (float) ((19 * fieldHeight) / 20) + fieldTop);
            break;
        case howToPlayScreen:
        {
            screenText ("Controls", (float) ((8 * fieldHeight) / 100), { fieldLeft, fieldTop + (float) (fieldHeight / 10), fw, (float) (fieldHeight / 10) });
            // The controls screen has two columns, each half the field wide: player 1 on the left
            // and player 2 on the right.
            const juce::Rectangle<float> column (fieldLeft, (float) ((30 * fieldHeight) / 100) + fieldTop, (float) (fieldWidth / 2), (float) (fieldHeight / 20));
            screenText ("Player 1", (float) ((6 * fieldHeight) / 100), column);
            screenText ("Player 2", (float) ((6 * fieldHeight) / 100), column.translated ((float) (fieldWidth / 2), 0.0f));

            g.setColour (whiteSmoke);
            g.setFont (plain.withHeight ((float) (fieldHeight / 25)));
            const auto arrows = "- Up " + upArrowText + " Down " + downArrowText;
            const auto line = [&] (const juce::String& text, float x, int percent)
            {
                g.drawText (text, juce::Rectangle<float> (x, (float) ((percent * fieldHeight) / 100) + fieldTop, (float) (fieldWidth / 2), (float) (fieldHeight / 20)),
                            juce::Justification::topLeft, true);
            };
            const auto x1 = W * 120.0f / 1024.0f + fieldLeft, x2 = x1 + (float) (fieldWidth / 2);
            line ("- Fader [1st touched]", x1, 40);
            line ("- Up W Down S", x1, 47);
            line (arrows + " [1 PLAYER only]", x1, 54);
            line ("- Fader [2nd touched]", x2, 40);
            line (arrows, x2, 47);
            break;
        }
        default: break;
    }
}

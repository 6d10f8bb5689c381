#include "PongComponent.h"

namespace
{
juce::Image filledPicture (int w, int h, juce::Colour colour, bool round)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    g.setColour (colour);
    if (round)
        g.fillEllipse (0.0f, 0.0f, (float) w, (float) h);
    else
        g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 2.0f);
    return image;
}
} // namespace

PongComponent::PongComponent()
{
    setWantsKeyboardFocus (true);
    ball.setImage (filledPicture (16, 16, juce::Colours::white, true));
    leftPaddle.setImage (filledPicture (8, 48, juce::Colour (0xfff17a26), false));
    rightPaddle.setImage (filledPicture (8, 48, juce::Colour (0xfff17a26), false));
    for (auto* c : { &ball, &leftPaddle, &rightPaddle })
        addChildComponent (c);

    const char* modes[] = { "1 PLAYER", "2 PLAYERS" };
    for (int i = 0; i < 2; ++i)
    {
        auto* b = modeButtons.add (new juce::TextButton (modes[i]));
        b->onClick = [this, i] { newGame (i == 1); };
        addAndMakeVisible (b);
    }
    const char* captions[] = { "X", "BACK TO MENU", "PLAY AGAIN", "How to play ?" };
    for (int i = 0; i < 4; ++i)
    {
        auto* b = gameButtons.add (new juce::TextButton (captions[i]));
        b->onClick = [this, i] { clicked (i); };
        addAndMakeVisible (b);
    }
    gameButtons[0]->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff222222));
    setGameState (menu);
}

PongComponent::~PongComponent()
{
    stopTimer (frameTimer);
    stopTimer (serveTimer);
}

void PongComponent::setGameState (int state)
{
    gameState = state;
    const auto inMenu = state == menu;
    for (auto* b : modeButtons)
        b->setVisible (inMenu);
    gameButtons[1]->setVisible (state == result);
    gameButtons[2]->setVisible (state == result);
    gameButtons[3]->setVisible (inMenu || state == howToPlayScreen);
    gameButtons[3]->setButtonText (state == howToPlayScreen ? "Back to Game" : "How to play ?");
    const auto field = state == play || state == waitingForKey;
    for (auto* c : { &ball, &leftPaddle, &rightPaddle })
        c->setVisible (field);
    repaint();
}

void PongComponent::newGame (bool twoPlayerMode)
{
    twoPlayers = twoPlayerMode;
    scoreLeft = scoreRight = 0;
    firstFader = secondFader = -1;
    computerSpeed = baseSpeedY;
    setGameState (play);
    serve();
    startTimer (frameTimer, 16);
}

void PongComponent::clicked (int index)
{
    switch (index)
    {
        case 0:
        case 1:
            stopTimer (frameTimer);
            stopTimer (serveTimer);
            setGameState (menu);
            if (index == 0 && onBack)
                onBack();
            break;
        case 2: newGame (twoPlayers); break;
        case 3: setGameState (gameState == howToPlayScreen ? menu : howToPlayScreen); break;
        default: break;
    }
}

void PongComponent::serve()
{
    ball.setBounds ((int) fieldLeft + fieldWidth / 2 - 8, (int) fieldTop + fieldHeight / 2 - 8, 16, 16);
    velocityX = (float) (serveRight ? baseSpeedX : -baseSpeedX);
    velocityY = (float) (juce::Random::getSystemRandom().nextBool() ? baseSpeedY : -baseSpeedY) * 0.5f;
    ballMoving = true;
}

void PongComponent::movePaddle (juce::ImageComponent& paddle, int dy)
{
    const auto y = juce::jlimit ((int) fieldTop, (int) fieldTop + fieldHeight - paddle.getHeight(), paddle.getY() + dy);
    paddle.setTopLeftPosition (paddle.getX(), y);
}

void PongComponent::frame()
{
    if (upHeld) movePaddle (twoPlayers ? rightPaddle : leftPaddle, -baseSpeedY);
    if (downHeld) movePaddle (twoPlayers ? rightPaddle : leftPaddle, baseSpeedY);
    if (wHeld) movePaddle (leftPaddle, -baseSpeedY);
    if (sHeld) movePaddle (leftPaddle, baseSpeedY);

    if (! twoPlayers)
    {
        const auto target = ball.getBounds().getCentreY() - rightPaddle.getHeight() / 2;
        movePaddle (rightPaddle, juce::jlimit (-std::abs (computerSpeed), std::abs (computerSpeed), target - rightPaddle.getY()));
    }

    if (! ballMoving)
        return;

    auto b = ball.getBounds().translated ((int) velocityX, (int) velocityY);
    if (b.getY() < (int) fieldTop || b.getBottom() > (int) fieldTop + fieldHeight)
    {
        velocityY = -velocityY;
        b = ball.getBounds().translated ((int) velocityX, (int) velocityY);
    }
    if (b.intersects (leftPaddle.getBounds()) && velocityX < 0)
        velocityX = -velocityX;
    if (b.intersects (rightPaddle.getBounds()) && velocityX > 0)
        velocityX = -velocityX;
    ball.setBounds (b);

    const auto out = b.getRight() < (int) fieldLeft ? -1 : (b.getX() > (int) fieldLeft + fieldWidth ? 1 : 0);
    if (out == 0)
        return;

    (out < 0 ? scoreRight : scoreLeft) += 1;
    serveRight = out < 0;
    if (scoreLeft >= winningScore || scoreRight >= winningScore)
    {
        ballMoving = false;
        stopTimer (frameTimer);
        setGameState (result);
        return;
    }
    serve();
}

void PongComponent::timerCallback (int id)
{
    if (id == frameTimer)
        frame();
    else
        stopTimer (id);
}

bool PongComponent::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() == juce::KeyPress::escapeKey)
    {
        clicked (0);
        return true;
    }
    return gameState != menu;
}

bool PongComponent::keyStateChanged (bool)
{
    upHeld = juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::upKey);
    downHeld = juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::downKey);
    wHeld = juce::KeyPress::isKeyCurrentlyDown ('W') || juce::KeyPress::isKeyCurrentlyDown ('w');
    sHeld = juce::KeyPress::isKeyCurrentlyDown ('S') || juce::KeyPress::isKeyCurrentlyDown ('s');
    return false;
}

void PongComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff111111));
    g.setColour (juce::Colour (0xff444444));
    g.drawRect (juce::Rectangle<float> (fieldLeft, fieldTop, (float) fieldWidth, (float) fieldHeight), 2.0f);

    g.setColour (juce::Colours::white);
    g.setFont (24.0f);
    if (gameState == menu)
        g.drawText ("PONG", getLocalBounds().removeFromTop (getHeight() / 3), juce::Justification::centred);
    else if (gameState == howToPlayScreen)
        g.drawText ("Player 1: W / S    Player 2: up / down arrows, or a console fader each",
                    getLocalBounds(), juce::Justification::centred);
    else
        g.drawText (juce::String (scoreLeft) + "  :  " + juce::String (scoreRight),
                    getLocalBounds().removeFromTop ((int) fieldTop), juce::Justification::centred);
}

void PongComponent::resized()
{
    lastWidth = (float) getWidth();
    lastHeight = (float) getHeight();
    fieldLeft = lastWidth * 0.05f;
    fieldTop = lastHeight * 0.12f;
    fieldWidth = (int) (lastWidth * 0.9f);
    fieldHeight = (int) (lastHeight * 0.8f);

    const auto paddleH = juce::jmax (8, fieldHeight / 6);
    leftPaddle.setBounds ((int) fieldLeft + 10, (int) fieldTop + (fieldHeight - paddleH) / 2, 8, paddleH);
    rightPaddle.setBounds ((int) fieldLeft + fieldWidth - 18, (int) fieldTop + (fieldHeight - paddleH) / 2, 8, paddleH);

    const auto w = getWidth();
    modeButtons[0]->setBounds (w / 2 - 160, getHeight() / 2, 150, 40);
    modeButtons[1]->setBounds (w / 2 + 10, getHeight() / 2, 150, 40);
    gameButtons[0]->setBounds (w - 40, 8, 32, 32);
    gameButtons[1]->setBounds (w / 2 - 160, getHeight() / 2 + 60, 150, 40);
    gameButtons[2]->setBounds (w / 2 + 10, getHeight() / 2 + 60, 150, 40);
    gameButtons[3]->setBounds (w / 2 - 75, getHeight() - 60, 150, 40);
}

#include "BlockComponent.h"

void TempBlock::paint (juce::Graphics& g)
{
    static const juce::uint32 rowColours[] = { 0xffff5205, 0xffff790d, 0xffffa21f, 0xffffd900 };
    g.setColour (juce::Colour (rowColours[(index / BlockComponent::bricksPerRow) & 3]));
    g.fillRoundedRectangle (getLocalBounds().toFloat().reduced (1.0f), 2.0f);
}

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

BlockComponent::BlockComponent()
{
    setWantsKeyboardFocus (true);
    ball.setImage (filledPicture (16, 16, juce::Colours::white, true));
    paddle.setImage (filledPicture (64, 10, juce::Colour (0xfff17a26), false));
    addChildComponent (ball);
    addChildComponent (paddle);

    auto* play = playButtons.add (new juce::TextButton ("PLAY"));
    play->onClick = [this] { newGame(); };
    addAndMakeVisible (play);

    const char* captions[] = { "X", "BACK TO MENU", "PLAY AGAIN", "How to play ?" };
    for (int i = 0; i < 4; ++i)
    {
        auto* b = gameButtons.add (new juce::TextButton (captions[i]));
        b->onClick = [this, i] { clicked (i); };
        addAndMakeVisible (b);
    }
    gameButtons[0]->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff222222));

    for (int i = 0; i < numBricks; ++i)
        addChildComponent (bricks.add (new TempBlock (i)));

    setGameState (menu);
}

BlockComponent::~BlockComponent()
{
    stopTimer (frameTimer);
    stopTimer (serveTimer);
}

void BlockComponent::setGameState (int state)
{
    gameState = state;
    playButtons[0]->setVisible (state == menu);
    gameButtons[1]->setVisible (state == result);
    gameButtons[2]->setVisible (state == result);
    gameButtons[3]->setVisible (state == menu || state == howToPlayScreen);
    gameButtons[3]->setButtonText (state == howToPlayScreen ? "Back to Game" : "How to play ?");
    const auto field = state == ready || state == playing;
    ball.setVisible (field);
    paddle.setVisible (field);
    if (state == menu)
        for (auto* brick : bricks)
            brick->setVisible (false);
    repaint();
}

void BlockComponent::newGame()
{
    lives = startLives;
    for (auto* brick : bricks)
        brick->setVisible (true);
    setGameState (playing);
    serve();
    startTimer (frameTimer, 16);
}

void BlockComponent::clicked (int index)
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
        case 2: newGame(); break;
        case 3: setGameState (gameState == howToPlayScreen ? menu : howToPlayScreen); break;
        default: break;
    }
}

void BlockComponent::serve()
{
    ball.setBounds (paddle.getBounds().getCentreX() - 8, paddle.getY() - 20, 16, 16);
    velocityX = (float) baseSpeedX * 0.5f;
    velocityY = (float) -baseSpeedY;
    ballMoving = true;
}

void BlockComponent::frame()
{
    const auto step = baseSpeedX;
    const auto dx = ((rightHeld || dHeld) ? step : 0) - ((leftHeld || aHeld) ? step : 0);
    if (dx != 0)
        paddle.setTopLeftPosition (juce::jlimit ((int) fieldLeft, (int) fieldLeft + fieldWidth - paddle.getWidth(),
                                                 paddle.getX() + dx), paddle.getY());
    if (! ballMoving)
        return;

    auto b = ball.getBounds().translated ((int) velocityX, (int) velocityY);
    if (b.getX() < (int) fieldLeft || b.getRight() > (int) fieldLeft + fieldWidth)
        velocityX = -velocityX;
    if (b.getY() < (int) fieldTop)
        velocityY = -velocityY;
    if (b.intersects (paddle.getBounds()) && velocityY > 0)
        velocityY = -velocityY;

    for (auto* brick : bricks)
        if (brick->isVisible() && b.intersects (brick->getBounds()))
        {
            brick->setVisible (false);
            velocityY = -velocityY;
            break;
        }

    ball.setBounds (ball.getBounds().translated ((int) velocityX, (int) velocityY));

    const auto cleared = std::none_of (bricks.begin(), bricks.end(), [] (TempBlock* t) { return t->isVisible(); });
    if (ball.getY() > (int) fieldTop + fieldHeight)
    {
        --lives;
        ballMoving = false;
        if (lives > 0)
        {
            serve();
            return;
        }
    }
    if (lives <= 0 || cleared)
    {
        stopTimer (frameTimer);
        ballMoving = false;
        setGameState (result);
    }
}

void BlockComponent::timerCallback (int id)
{
    if (id == frameTimer)
        frame();
    else
        stopTimer (id);
}

bool BlockComponent::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() == juce::KeyPress::escapeKey)
    {
        clicked (0);
        return true;
    }
    return gameState != menu;
}

bool BlockComponent::keyStateChanged (bool)
{
    rightHeld = juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::rightKey);
    leftHeld = juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::leftKey);
    dHeld = juce::KeyPress::isKeyCurrentlyDown ('D') || juce::KeyPress::isKeyCurrentlyDown ('d');
    aHeld = juce::KeyPress::isKeyCurrentlyDown ('A') || juce::KeyPress::isKeyCurrentlyDown ('a');
    return false;
}

void BlockComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff111111));
    g.setColour (juce::Colour (0xff444444));
    g.drawRect (juce::Rectangle<float> (fieldLeft, fieldTop, (float) fieldWidth, (float) fieldHeight), 2.0f);
    g.setColour (juce::Colours::white);
    g.setFont (24.0f);
    if (gameState == menu)
        g.drawText ("BREAKOUT", getLocalBounds().removeFromTop (getHeight() / 3), juce::Justification::centred);
    else if (gameState == howToPlayScreen)
        g.drawText ("Move the paddle with A / D, the arrows or a console fader", getLocalBounds(), juce::Justification::centred);
    else
        g.drawText ("LIVES " + juce::String (lives), getLocalBounds().removeFromTop ((int) fieldTop), juce::Justification::centred);
}

void BlockComponent::placeBricks()
{
    const auto w = (float) fieldWidth / bricksPerRow;
    const auto h = (float) fieldHeight / 20.0f;
    for (auto* brick : bricks)
    {
        const auto row = brick->index / bricksPerRow;
        const auto column = brick->index % bricksPerRow;
        brick->setBounds ((int) (fieldLeft + column * w), (int) (fieldTop + (2 + row) * h), (int) w, (int) h);
    }
}

void BlockComponent::resized()
{
    lastWidth = (float) getWidth();
    lastHeight = (float) getHeight();
    fieldLeft = lastWidth * 0.05f;
    fieldTop = lastHeight * 0.12f;
    fieldWidth = (int) (lastWidth * 0.9f);
    fieldHeight = (int) (lastHeight * 0.8f);
    placeBricks();

    const auto paddleW = juce::jmax (16, fieldWidth / 8);
    paddle.setBounds ((int) fieldLeft + (fieldWidth - paddleW) / 2, (int) fieldTop + fieldHeight - 20, paddleW, 10);

    const auto w = getWidth();
    playButtons[0]->setBounds (w / 2 - 75, getHeight() / 2, 150, 40);
    gameButtons[0]->setBounds (w - 40, 8, 32, 32);
    gameButtons[1]->setBounds (w / 2 - 160, getHeight() / 2 + 60, 150, 40);
    gameButtons[2]->setBounds (w / 2 + 10, getHeight() / 2 + 60, 150, 40);
    gameButtons[3]->setBounds (w / 2 - 75, getHeight() - 60, 150, 40);
}

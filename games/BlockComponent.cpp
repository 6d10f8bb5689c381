/*
 * Runs a brick breaker game page: a paddle on a rail keeps a ball bouncing into a wall of bricks
 * until every brick is gone or the lives run out. The page moves through menu, how-to-play,
 * waiting-for-key, playing and result states. setGameState sets most of them and chooses which
 * widgets show, while newGame enters the waiting state itself. paint draws the text for the
 * current state. Timers started by id drive play: a frame timer steps the ball, a one-shot serve
 * timer resumes after a lost ball, and per-key timers repeat paddle moves. resized scales the
 * field and every piece to the page size.
 */
#include "BlockComponent.h"
#include "GameParts.h"
#include "GamesArtwork.h"
#include "common/Emblem.h"

#include <cmath>

namespace
{
const juce::Colour orange (0xffffa500);
const juce::Colour whiteSmoke (0xfff5f5f5);

// Casting truncates each float toward zero, so fractional layout positions drop to whole pixels.
juce::Rectangle<int> box (float x, float y, float w, float h)
{
    return { (int) x, (int) y, (int) w, (int) h };
}
} // namespace

void TempBlock::paint (juce::Graphics& g)
{
    // Neighbouring bricks alternate between two oranges by index parity.
    g.fillAll (juce::Colour ((index % 2) != 0 ? 0xfffc7f03 : 0xfffc8803));
    g.setColour (juce::Colours::black);
    g.drawRect (getLocalBounds(), 1);
}

//==============================================================================
BlockComponent::BlockComponent()
{
    ball.setImage (corvala::emblemImage (1000, 984));
    paddle.setImage (games::artwork::faderCapLying());
    for (auto* c : { &ball, &paddle })
    {
        // Ball and paddle let clicks pass through to the page.
        c->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (c);
    }

    auto* play = playButtons.add (new juce::TextButton ("PLAY"));
    play->setLookAndFeel (&gamesLookAndFeel);
    play->onClick = [this] { newGame(); };
    addAndMakeVisible (play);

    games::addGameButtons (*this, gameButtons, gamesLookAndFeel, gamesButtonLookAndFeel, [this] (int i) { clicked (i); });

    // Bricks are added hidden; newGame shows them all.
    for (int i = 0; i < numBricks; ++i)
        addChildComponent (bricks.add (new TempBlock (i)));

    // Keyboard focus lets keyPressed and keyStateChanged reach the page.
    setWantsKeyboardFocus (true);
    setGameState (menu);
}

BlockComponent::~BlockComponent()
{
    // Stops every timer id from frameTimer through aTimer, so no callback runs on a page being
    // destroyed.
    for (int id = frameTimer; id <= aTimer; ++id)
        stopTimer (id);
    // false leaves animated components where they stand rather than moving them to their targets.
    animator.cancelAllAnimations (false);
    // The buttons go before the styles they are drawn with.
    gameButtons.clear();
    playButtons.clear();
}

//==============================================================================
float BlockComponent::paddleTop() const
{
    // Takes the field's 19/20 line and raises it by the paddle's height (h5() * 4 / 10, as in its
    // bounds), so the paddle's bottom sits on that line. For example, fieldHeight 608 and fieldTop
    // 100 put the line at 577 + 100 = 677.
    return (float) ((fieldHeight * 19) / 20) + fieldTop - h5() * 4.0f / 10.0f;
}

void BlockComponent::resized()
{
    const auto W = (float) getWidth(), H = (float) getHeight();

    // Keep the ball's place and the paddle's x in proportion; the first
    // layout has no previous size, and a new game places both before they show.
    auto ballPosition = ball.getPosition();
    int paddleX = paddle.getX();
    if (lastWidth > 0.0f && lastHeight > 0.0f)
    {
        // Scales the old positions by the size change: a width change from 800 to 1000 moves a
        // ball at x 400 to x 500.
        ballPosition = { (int) ((float) ballPosition.x * W / lastWidth), (int) ((float) ballPosition.y * H / lastHeight) };
        paddleX = (int) ((float) paddleX * W / lastWidth);
    }
    lastWidth = W;
    lastHeight = H;

    // The field takes 90% of the width, centred, and 80% of the height, with its top at 100/760 of
    // the height. A 1024 by 760 page gives a 921 by 608 field at left 51.5 and top 100.
    fieldWidth = (int) (9.0f * W / 10.0f);
    fieldHeight = (int) (8.0f * H / 10.0f);
    fieldLeft = (W - (float) fieldWidth) * 0.5f;
    fieldTop = 100.0f * H / 760.0f;

    // The ball is a square one thirtieth of the field's width, so 921 gives 30 px.
    const int s = fieldWidth / 30;
    ball.setBounds (ballPosition.x, ballPosition.y, s, s);
    paddle.setBounds (paddleX, (int) paddleTop(), (int) h5(), (int) (h5() * 4.0f / 10.0f));

    games::layoutGameButtons (gameButtons, fieldLeft, fieldTop, fieldWidth, fieldHeight);
    playButtons[0]->setBounds (box ((float) ((2 * fieldWidth) / 5) + fieldLeft, (float) (fieldHeight / 2) + fieldTop,
                                    (float) (fieldWidth / 5), (float) (fieldHeight / 10)));

    // The rows are spaced by the field's width: a wall without gaps at the top.
    for (auto* b : bricks)
    {
        // Each brick is an eleventh of the field wide and a twentieth high. Every position is
        // computed from a product before dividing, so rounding does not build up along a row.
        const int r = b->index / bricksPerRow, c = b->index % bricksPerRow;
        b->setBounds (box ((float) ((c * fieldWidth) / 11) + fieldLeft, (float) ((r * fieldWidth) / 20) + fieldTop,
                           (float) (fieldWidth / 11), (float) (fieldWidth / 20)));
    }
}

//==============================================================================
void BlockComponent::setGameState (int state)
{
    // Every state starts with everything hidden except the close button, then shows what it needs.
    playButtons[0]->setVisible (false);
    for (auto* b : gameButtons)
        b->setVisible (false);
    gameButtons[closeButton]->setVisible (true);
    // A glide in flight would show the paddle again when it ends.
    animator.cancelAllAnimations (true);
    paddle.setVisible (false);
    ball.setVisible (false);
    // Held keys are only read during play: forget them, or a key held when
    // the play ends would keep repeating and be ignored when pressed again.
    for (int id = rightTimer; id <= aTimer; ++id)
        stopTimer (id);
    rightHeld = leftHeld = dHeld = aHeld = false;

    gameState = state;
    auto& howTo = *gameButtons[howToPlayButton];
    const auto hideBricks = [this] { for (auto* b : bricks) b->setVisible (false); };
    switch (state)
    {
        case menu:
            playButtons[0]->setVisible (true);
            games::setCaption (howTo, "How to play ?");
            howTo.setVisible (true);
            hideBricks();
            break;
        // Bricks keep their visibility, so the wall that newGame showed carries on into play.
        case playing:
            paddle.setVisible (true);
            ball.setVisible (true);
            break;
        case result:
            games::showResultButtons (*gameButtons[playAgainButton], *gameButtons[backToMenuButton]);
            hideBricks();
            break;
        case howToPlayScreen:
            games::setCaption (howTo, "Back to Game");
            hideBricks();
            howTo.setVisible (true);
            break;
        default: break;
    }
    repaint();
}

// Enters waitingForKey without setGameState. It hides play and every game button after the first,
// resets lives, places the ball on the paddle and shows all bricks; the next key press then
// serves.
void BlockComponent::newGame()
{
    playButtons[0]->setVisible (false);
    for (int i = 1; i < gameButtons.size(); ++i)
        gameButtons[i]->setVisible (false);
    paddle.setVisible (false);
    ball.setVisible (false);
    gameState = waitingForKey;
    repaint();

    lives = startLives;
    const auto centreX = (int) ((float) (fieldWidth / 2) + fieldLeft);
    ball.setCentrePosition (centreX, paddle.getY() - ball.getHeight() / 2);
    // Centring at h5()/5 above the 19/20 line is half the paddle's height, which gives the same
    // top as paddleTop(), up to rounding.
    paddle.setCentrePosition (centreX, (int) ((float) ((fieldHeight * 19) / 20) + fieldTop + h5() * 2.0f / -10.0f));

    for (auto* b : bricks)
        b->setVisible (true);
    paddle.setVisible (true);
    ball.setVisible (true);
}

void BlockComponent::serve()
{
    ballMoving = true;
    // The ball is served upward at baseSpeedY; the horizontal speed and its sign come from the
    // shared game helpers.
    velocityY = (float) -baseSpeedY;
    velocityX = games::serveSpeed();
    velocityX *= games::serveSign();
    // One frame every 50 ms, about 20 ball steps a second.
    startTimer (frameTimer, 50);
}

void BlockComponent::moveBall()
{
    // Each step is truncated to whole pixels: with velocity -2.7, a ball at y 300 moves to 297.
    ball.setTopLeftPosition ((int) ((float) ball.getX() + velocityX), (int) ((float) ball.getY() + velocityY));
}

void BlockComponent::frame()
{
    // Only the lowest-index brick the ball touches is knocked out in a frame.
    for (auto* b : bricks)
    {
        if (! b->isVisible() || ! b->getBounds().intersects (ball.getBounds()))
            continue;
        // Any touch reverses only the vertical direction, whichever side of the brick was hit.
        velocityY = -velocityY;
        b->setVisible (false);
        bool anyLeft = false;
        for (auto* other : bricks)
            anyLeft = anyLeft || other->isVisible();
        if (! anyLeft)
        {
            stopTimer (frameTimer);
            // Clearing the last brick ends the game, and resultText reads the lives left as a win.
            setGameState (result);
        }
        // An extra step in this frame carries the ball out of the brick it just hit, before the
        // regular step below.
        if (ballMoving)
            moveBall();
        break;
    }

    const auto x = (float) ball.getX(), y = (float) ball.getY();
    const auto w = (float) ball.getWidth(), h = (float) ball.getHeight();
    // A side wall turns the ball back toward the field. Negating alone would
    // trap a ball that stands deeper past the wall than one step: it would
    // turn each frame and slide along outside the field.
    if (fieldLeft > x)
        velocityX = std::abs (velocityX);
    if (x + w > fieldLeft + (float) fieldWidth)
        velocityX = -std::abs (velocityX);
    // The top wall also snaps the ball back to the field's edge before turning it.
    if (fieldTop > y)
    {
        ball.setTopLeftPosition (ball.getX(), (int) fieldTop);
        velocityY = -velocityY;
    }
    // Crossing the bottom loses the ball and stops the frame timer.
    if (y + h > fieldTop + (float) fieldHeight)
        ballLost();

    if (ballMoving)
        moveBall();

    // The paddle sends the ball off along the line from its centre, at unchanged speed.
    const auto b = ball.getBounds(), p = paddle.getBounds();
    if (! b.intersects (p))
        return;
    const auto dx = ((float) b.getX() + (float) b.getWidth() * 0.5f) - ((float) p.getX() + (float) p.getWidth() * 0.5f);
    const auto dy = ((float) b.getY() + (float) b.getHeight() * 0.5f) - ((float) p.getY() + (float) p.getHeight() * 0.5f);
    if (std::abs (dx) >= (float) p.getWidth() * 0.5f + (float) b.getWidth() * 0.5f
        || std::abs (dy) >= (float) p.getHeight() * 0.5f + (float) b.getHeight() * 0.5f)
        return;
    // The direction from the paddle's centre to the ball's centre sets the new heading, at the
    // same speed. A ball 10 px right of and 10 px above that centre gives atan2(-10, 10), which is
    // -45 degrees, so it leaves up and to the right.
    const auto a = std::atan2 (dy, dx);
    const auto v = std::sqrt (velocityX * velocityX + velocityY * velocityY);
    velocityX = v * std::cos (a);
    velocityY = v * std::sin (a);
    if (ballMoving)
        moveBall();
}

void BlockComponent::ballLost()
{
    --lives;
    stopTimer (frameTimer);
    if (lives == 0)
    {
        setGameState (result);
        return;
    }
    // With lives left, the serve timer resumes play after 1 s. Meanwhile the paddle glides back to
    // the middle over 750 ms and the ball waits on it.
    startTimer (serveTimer, 1000);
    // The target is centred on the page's width rather than the field's; the two agree because the
    // field is centred.
    const auto target = box ((float) getWidth() * 0.5f - h5() * 0.5f, paddleTop(), h5(), h5() * 4.0f / 10.0f);
    animator.animateComponent (&paddle, target, 1.0f, 750, true, 0.5, 0.5);
    velocityX = (float) baseSpeedX;
    velocityY = (float) baseSpeedY;
    ballMoving = false;
    // The ball is placed from the paddle's current y, which the glide leaves unchanged because its
    // target top is paddleTop() too.
    ball.setCentrePosition ((int) ((float) (fieldWidth / 2) + fieldLeft), paddle.getY() - ball.getHeight() / 2);
    repaint();
}

void BlockComponent::repeatMove (int id)
{
    // Right arrow and D move right, and left arrow and A move left, 5 px per tick; a move only
    // happens while the paddle is still inside the field's edge on that side.
    const bool right = id == rightTimer || id == dTimer;
    if (right && (float) paddle.getRight() < fieldLeft + (float) fieldWidth)
        paddle.setTopLeftPosition (paddle.getX() + 5, paddle.getY());
    else if (! right && (float) paddle.getX() > fieldLeft)
        paddle.setTopLeftPosition (paddle.getX() - 5, paddle.getY());
}

void BlockComponent::timerCallback (int id)
{
    switch (id)
    {
        case frameTimer: frame(); break;
        case serveTimer:
            // The serve timer is one-shot: it stops itself before serving.
            stopTimer (serveTimer);
            serve();
            break;
        case rightTimer:
        case leftTimer:
        case dTimer:
        case aTimer: repeatMove (id); break;
        default: break;
    }
}

void BlockComponent::clicked (int index)
{
    switch (index)
    {
        case closeButton:
            // Returns to the menu before calling onBack, so the page starts from the menu if it is
            // shown again.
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
        case playAgainButton: newGame(); break;
        // The how-to button toggles: from the menu it opens the controls screen, and from anywhere
        // else it goes back to the menu.
        case howToPlayButton: setGameState (gameState == menu ? howToPlayScreen : menu); break;
        default: break;
    }
}

//==============================================================================
bool BlockComponent::keyPressed (const juce::KeyPress& key)
{
    const auto code = key.getKeyCode();
    // Escape acts as the close button in every state.
    if (code == juce::KeyPress::escapeKey)
    {
        clicked (closeButton);
        return true;
    }

    switch (gameState)
    {
        // Any key serves, including the arrows and letters used to steer.
        case waitingForKey:
            serve();
            setGameState (playing);
            break;
        case result:
            games::resultScreenKey (code, *gameButtons[playAgainButton], *gameButtons[backToMenuButton], [this] (int i) { clicked (i); });
            break;
        case menu:
            if (code == juce::KeyPress::returnKey)
                newGame();
            break;
        default: break;
    }
    // Every key is reported as handled, so none reaches parent components.
    return true;
}

bool BlockComponent::keyStateChanged (bool)
{
    using KP = juce::KeyPress;
    // The whole key state is polled on each change and passed to heldKeysChanged, which acts only
    // during play. Returning false leaves the change to other listeners.
    if (gameState == playing)
        heldKeysChanged (KP::isKeyCurrentlyDown (KP::rightKey), KP::isKeyCurrentlyDown (KP::leftKey),
                         KP::isKeyCurrentlyDown ('D') || KP::isKeyCurrentlyDown ('d'),
                         KP::isKeyCurrentlyDown ('A') || KP::isKeyCurrentlyDown ('a'));
    return false;
}

void BlockComponent::heldKeysChanged (bool right, bool left, bool d, bool a)
{
    if (gameState != playing)
        return;
    games::updateHeldKeys (*this, { { right, rightHeld, rightTimer, leftTimer }, { left, leftHeld, leftTimer, rightTimer },
                                    { d, dHeld, dTimer, aTimer }, { a, aHeld, aTimer, dTimer } }, 10);
}

//==============================================================================
juce::String BlockComponent::resultText() const
{
    // The game only ends with lives left when every brick is cleared, so lives at 0 is the only
    // loss.
    return juce::String ("You ") + (lives == 0 ? "Lose" : "Win!");
}

void BlockComponent::paint (juce::Graphics& g)
{
    const auto W = (float) getWidth();
    const auto fw = (float) fieldWidth, fh = (float) fieldHeight;
    const juce::Font plain (juce::Font::getDefaultSansSerifFontName(), 12.0f, juce::Font::plain);
    const auto text = [&] (const juce::String& s, float height, juce::Rectangle<float> area,
                           juce::Justification j = juce::Justification::centred)
    {
        g.setFont (plain.withHeight (height));
        g.drawText (s, area, j, true);
    };

    games::paintGamePage (g, getLocalBounds().toFloat(), { fieldLeft, fieldTop, fw, fh }, "BRICK BREAKER", (float) (fieldWidth / 4));

    const auto livesAndRail = [&]
    {
        g.setColour (orange);
        text ("Lives:", W * 15.0f / 1024.0f,
              { (float) ((7 * fieldWidth) / 10) + fieldLeft, (float) (fieldHeight / 10), W * 70.0f / 1024.0f, W * 20.0f / 1024.0f });
        // Draws one dot per life, 50 px apart whatever the page size.
        for (int i = 0; i < lives; ++i)
            g.fillRoundedRectangle ((float) ((8 * fieldWidth) / 10) + fieldLeft + 50.0f * (float) i, (float) (fieldHeight / 10),
                                    W * 20.0f / 1024.0f, W * 20.0f / 1024.0f, W * 10.0f / 1024.0f);
        const auto p = paddle.getBounds().toFloat();
        g.setColour (juce::Colours::black);
        // The black rail runs behind the paddle across 9/10 of the field, half the paddle's
        // thickness and centred on it.
        g.fillRoundedRectangle ((float) (fieldWidth / 20) + fieldLeft, p.getY() + p.getHeight() / 4.0f, (float) ((9 * fieldWidth) / 10),
                                p.getHeight() / 2.0f, p.getHeight() / 4.0f);
    };

    g.setColour (orange);
    switch (gameState)
    {
        case menu:
            text ("BRICK BREAKER", W * 60.0f / 1024.0f, { 0.0f, (float) (fieldHeight / 10) + fieldTop, W, (float) (fieldHeight / 5) });
            break;
        case playing: livesAndRail(); break;
        case result:
            text (resultText(), W * 40.0f / 1024.0f,
                  { 0.0f, (float) (fieldHeight / 8) + fieldTop, W, (float) (fieldHeight / 5) });
            break;
        case waitingForKey:
            text ("Press any key to begin", W * 40.0f / 1024.0f, getLocalBounds().toFloat());
            livesAndRail();
            break;
        case howToPlayScreen:
        {
            text ("Controls", (float) ((8 * fieldHeight) / 100), { fieldLeft, fieldTop + (float) (fieldHeight / 10), fw, (float) (fieldHeight / 10) });
            const juce::Rectangle<float> column (fieldLeft, (float) ((30 * fieldHeight) / 100) + fieldTop, (float) (fieldWidth / 2), (float) (fieldHeight / 20));
            text ("Keyboard", (float) ((6 * fieldHeight) / 100), column);
            text ("Fader", (float) ((6 * fieldHeight) / 100), column.translated ((float) (fieldWidth / 2), 0.0f));

            g.setColour (whiteSmoke);
            const auto line = [&] (const juce::String& s, float x, int percent)
            {
                text (s, (float) (fieldHeight / 25),
                      { x, (float) ((percent * fieldHeight) / 100) + fieldTop, (float) (fieldWidth / 2), (float) (fieldHeight / 20) },
                      juce::Justification::topLeft);
            };
            // The keyboard lines are indented 120/1024 of the width; the fader line sits half a
            // field to the right.
            const auto x1 = W * 120.0f / 1024.0f + fieldLeft;
            line ("- Left: A or " + leftArrowText, x1, 40);
            line ("- Right: D or " + rightArrowText, x1, 47);
            line ("- Move with any fader", x1 + (float) (fieldWidth / 2), 40);
            break;
        }
        default: break;
    }
}

/*
 * Shared helpers for the game screens: repeat timers for held keys, the four game buttons with
 * their layout and result-screen keys, and the page painted around the play field. A caller makes
 * the buttons once with addGameButtons and places them from resized through layoutGameButtons;
 * resultScreenKey reads the toggle states that showResultButtons sets. These functions keep no
 * state of their own: the held-key flags belong to the caller and are updated through references.
 */
#include "GameParts.h"

namespace games
{
void updateHeldKeys (juce::MultiTimer& timers, std::initializer_list<HeldKey> keys, int periodMs)
{
    for (const auto& k : keys)
    {
        // An unchanged key is skipped so its running timer is not restarted, which would push its
        // next repeat back by a full period on every call.
        if (k.now == k.flag)
            continue;
        // Writing through the reference records this state for the caller's next comparison. Only
        // the pressed key's flag changes; the opposite key keeps its flag even though its timer
        // stops.
        k.flag = k.now;
        if (k.now)
        {
            timers.startTimer (k.timer, periodMs);
            timers.stopTimer (k.opposite);
        }
        else
            timers.stopTimer (k.timer);
    }
}

void addGameButtons (juce::Component& owner, juce::OwnedArray<juce::TextButton>& buttons, juce::LookAndFeel& toggleStyle,
                     juce::LookAndFeel& menuStyle, const std::function<void (int)>& click)
{
    const char* captions[] = { "X", "BACK TO MENU", "PLAY AGAIN", "How to play ?" };
    for (int i = 0; i < 4; ++i)
    {
        auto* b = buttons.add (new juce::TextButton (captions[i]));
        // The lambda keeps its own copy of click and of i, so each button still reports its index
        // after this function returns.
        b->onClick = [click, i] { click (i); };
        owner.addAndMakeVisible (b);
    }
    // Only "X" gets a colour here; it keeps the owner's look and feel, while the other three get
    // the styles passed in.
    buttons[0]->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff222222));
    buttons[1]->setLookAndFeel (&toggleStyle);
    buttons[2]->setLookAndFeel (&toggleStyle);
    buttons[3]->setLookAndFeel (&menuStyle);
}

void layoutGameButtons (juce::OwnedArray<juce::TextButton>& buttons, float fieldLeft, float fieldTop, int fieldWidth, int fieldHeight)
{
    const auto box = [] (float x, float y, float w, float h) { return juce::Rectangle<int> ((int) x, (int) y, (int) w, (int) h); };
    // Integer divisions truncate before conversion. For example, a field 900 x 540 at top 60 puts
    // a 30 x 30 "X" at y 30. The others are 225 x 60 at x 337 plus fieldLeft, with tops at 240,
    // 300 and 394 (73 * 540 / 100 = 394.2) plus fieldTop.
    buttons[0]->setBounds (box (fieldLeft, fieldTop * 0.5f, (float) (fieldWidth / 30), (float) (fieldWidth / 30)));
    const auto x = (float) ((3 * fieldWidth) / 8) + fieldLeft;
    const auto w = (float) (fieldWidth / 4), h = (float) (fieldHeight / 9);
    buttons[2]->setBounds (box (x, (float) ((4 * fieldHeight) / 9) + fieldTop, w, h));
    buttons[1]->setBounds (box (x, (float) ((5 * fieldHeight) / 9) + fieldTop, w, h));
    buttons[3]->setBounds (box (x, (float) ((73 * fieldHeight) / 100) + fieldTop, w, h));
}

void resultScreenKey (int keyCode, juce::TextButton& playAgain, juce::TextButton& backToMenu,
                      const std::function<void (int)>& click)
{
    if (keyCode == juce::KeyPress::upKey || keyCode == juce::KeyPress::downKey)
    {
        playAgain.setToggleState (keyCode == juce::KeyPress::upKey, juce::dontSendNotification);
        backToMenu.setToggleState (keyCode == juce::KeyPress::downKey, juce::dontSendNotification);
    }
    else if (keyCode == juce::KeyPress::returnKey)
        click (backToMenu.getToggleState() ? 1 : 2);
}

void showResultButtons (juce::TextButton& playAgain, juce::TextButton& backToMenu)
{
    backToMenu.setVisible (true);
    playAgain.setVisible (true);
    playAgain.setToggleState (true, juce::dontSendNotification);
    backToMenu.setToggleState (false, juce::dontSendNotification);
}

void setCaption (juce::TextButton& button, const juce::String& caption)
{
    if (button.getButtonText() != caption)
        button.setButtonText (caption);
}

void paintGamePage (juce::Graphics& g, juce::Rectangle<float> page, juce::Rectangle<float> field,
                    const juce::String& title, float titleWidth)
{
    const auto W = page.getWidth(), H = page.getHeight(), top = field.getY();
    const auto fieldWidth = (int) field.getWidth();

    g.fillAll (juce::Colours::black);
    g.setColour (juce::Colour (0xffffa500));
    // Both frames scale with the field's top. At top 60 the outer frame is inset 15 with corner
    // 8.57, the inner one inset 20 with corner 6, and both are stroked 3 pixels wide.
    g.drawRoundedRectangle (top / 4.0f, top / 4.0f, W - top / 2.0f, H - top / 2.0f, top / 7.0f, top / 20.0f);
    g.drawRoundedRectangle (top / 3.0f, top / 3.0f, W - 2.0f * top / 3.0f, H - 2.0f * top / 3.0f, top / 10.0f, top / 20.0f);

    g.setColour (juce::Colour (0xfff5f5f5));
    // The title is 0.3 of the field's top high, 18 at top 60, in a box fieldWidth / 30 high.
    g.setFont (juce::Font (juce::Font::getDefaultSansSerifFontName(), 3.0f * top / 10.0f, juce::Font::plain));
    g.drawText (title, juce::Rectangle<float> ((float) (fieldWidth / 20) + field.getX(), top * 0.5f, titleWidth, (float) (fieldWidth / 30)),
                juce::Justification::centredLeft, true);

    g.setColour (juce::Colour (0xff222222));
    // The field is filled last, so it covers anything painted over its area earlier.
    g.fillRect (field);
}
} // namespace games

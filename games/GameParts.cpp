#include "GameParts.h"

namespace games
{
void updateHeldKeys (juce::MultiTimer& timers, std::initializer_list<HeldKey> keys, int periodMs)
{
    for (const auto& k : keys)
    {
        if (k.now == k.flag)
            continue;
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
    g.drawRoundedRectangle (top / 4.0f, top / 4.0f, W - top / 2.0f, H - top / 2.0f, top / 7.0f, top / 20.0f);
    g.drawRoundedRectangle (top / 3.0f, top / 3.0f, W - 2.0f * top / 3.0f, H - 2.0f * top / 3.0f, top / 10.0f, top / 20.0f);

    g.setColour (juce::Colour (0xfff5f5f5));
    g.setFont (juce::Font (juce::Font::getDefaultSansSerifFontName(), 3.0f * top / 10.0f, juce::Font::plain));
    g.drawText (title, juce::Rectangle<float> ((float) (fieldWidth / 20) + field.getX(), top * 0.5f, titleWidth, (float) (fieldWidth / 30)),
                juce::Justification::centredLeft, true);

    g.setColour (juce::Colour (0xff222222));
    g.fillRect (field);
}
} // namespace games

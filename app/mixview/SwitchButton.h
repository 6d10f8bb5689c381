#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** An on/off slide switch; its toggle state is the value. */
class SwitchButton : public juce::Button
{
public:
    SwitchButton() : juce::Button ("SwitchButton")
    {
        setClickingTogglesState (true);
        setMouseCursor (juce::MouseCursor::PointingHandCursor);
    }

    bool isOn() const { return getToggleState(); }

    void paintButton (juce::Graphics& g, bool, bool) override
    {
        const auto area = getLocalBounds().toFloat().reduced (1.0f);
        const auto on = isOn();
        g.setColour (on ? juce::Colour (0xfff17a26) : juce::Colour (0xff555555));
        g.fillRoundedRectangle (area, area.getHeight() / 2.0f);
        const auto knob = area.getHeight() - 4.0f;
        g.setColour (juce::Colours::white);
        g.fillEllipse (on ? area.getRight() - knob - 2.0f : area.getX() + 2.0f, area.getY() + 2.0f, knob, knob);
        g.setFont (juce::jmax (1.0f, area.getHeight() * 0.5f));
        g.drawText (on ? onText : offText, area, juce::Justification::centred);
    }

    juce::String onText { "SHOW" };
    juce::String offText { "HIDE" };
    int slideTime = 70;
};

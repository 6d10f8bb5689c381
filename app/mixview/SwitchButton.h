#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** An on/off switch whose round knob slides from one end to the other; its
    toggle state is the value. */
class SwitchButton : public juce::Button
{
public:
    /** The sliding knob: an ellipse in its colour at its opacity. */
    class SwitchCircle : public juce::Component
    {
    public:
        void paint (juce::Graphics& g) override
        {
            g.setColour (colour.withMultipliedAlpha (opacity));
            g.fillEllipse (getLocalBounds().toFloat());
        }

        float opacity = 1.0f;
        juce::Colour colour { 0x00000000 };
    };

    SwitchButton();
    ~SwitchButton() override;

    bool isOn() const { return getToggleState(); }

    void resized() override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    /** Where painting sends the knob for the current state. */
    juce::Rectangle<int> knobTarget() const;

    juce::String onText { "SHOW" };
    juce::String offText { "HIDE" };
    int slideTime = 70;
    SwitchCircle knob;
    juce::ComponentAnimator animator;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SwitchButton)
};

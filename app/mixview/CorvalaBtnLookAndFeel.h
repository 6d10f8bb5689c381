#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The application's text-button style: a rounded body in the button's own
    colour ids with an outline, caption centred. Holds no colours itself, so
    each widget's colour ids decide. */
class CorvalaBtnLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

    /** The body colour: saturation up with focus and down without, half alpha
        when the button or a parent is disabled, contrasted while hovered or pressed. */
    static juce::Colour bodyColour (juce::Button&, juce::Colour background, bool highlighted, bool down);

    /** Fills and outlines the rounded body with the given corner divisor of the height. */
    static void paintBody (juce::Graphics&, juce::Button&, juce::Colour background, bool highlighted,
                           bool down, float cornerDivisor);

    /** The caption colour: on or off text colour, half alpha when disabled. */
    static juce::Colour captionColour (juce::Button&);
};

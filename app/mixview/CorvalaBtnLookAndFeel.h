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
};

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The recall page's progress bar: a flat bar in the bar's background colour,
    the done part in its foreground colour, and the text centred on top. */
class ProgressLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawProgressBar (juce::Graphics&, juce::ProgressBar&, int width, int height,
                          double progress, const juce::String& textToShow) override;
};

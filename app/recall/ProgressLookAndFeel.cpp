/*
 * Fills the whole bar with its background colour, then fills the done part from the left with its
 * foreground colour, and draws any text centred on top in a colour that contrasts the two.
 */
#include "recall/ProgressLookAndFeel.h"

void ProgressLookAndFeel::drawProgressBar (juce::Graphics& g, juce::ProgressBar& bar, int width, int height,
                                           double progress, const juce::String& textToShow)
{
    const auto background = bar.findColour (juce::ProgressBar::backgroundColourId);
    const auto foreground = bar.findColour (juce::ProgressBar::foregroundColourId);

    g.setColour (background);
    g.fillRect (0, 0, width, height);

    // A progress outside 0..1, such as a negative one, draws no done part, so only the background
    // and any text show.
    if (progress >= 0.0 && progress <= 1.0)
    {
        g.saveState();
        g.reduceClipRegion (0, 0, width, height);
        g.setColour (foreground);
        g.fillRect (0.0f, 0.0f, (float) (progress * width), (float) height);
        g.restoreState();
    }

    if (textToShow.isNotEmpty())
    {
        g.setColour (juce::Colour::contrasting (background, foreground));
        g.setFont ((float) height * 0.6f);
        g.drawText (textToShow, 0, 0, width, height, juce::Justification::centred, false);
    }
}

/*
 * Draws one fader of a block: a green bar for any type other than 0 and 5 and, outside editing, a
 * dark band below it holding the title. Mouse clicks pass through to the components beneath it.
 */
#include "mixview/Fader.h"

Fader::Fader (int index) : faderIndex (index), title (index + 1)
{
    setInterceptsMouseClicks (false, false);
}

juce::String Fader::titleText (int t)
{
    // Titles from 100 to 359 become a letter and a digit: 123 gives "C3" and 359 gives "Z9". Other
    // values print as plain numbers.
    if (t >= 100 && t < 360)
        return juce::String::charToString ((juce::juce_wchar) ('A' + (t - 100) / 10)) + juce::String ((t - 100) % 10);
    return juce::String (t);
}

void Fader::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();
    // The band and title sizes follow the parent block's width, falling back to the fader's own
    // width.
    const auto blockWidth = getParentComponent() != nullptr ? getParentComponent()->getWidth() : w;
    const auto h8 = 0.8f * (float) h;

    if (type != 0 && type != 5)
    {
        // Even-indexed and odd-indexed faders alternate between two greens.
        g.setColour ((faderIndex & 1) == 0 ? juce::Colour (0xff268f26) : juce::Colour (0xff00e400));
        g.fillRect (0.0f, 0.0f, (float) w, h8);
    }

    g.setFont (juce::jmax (1.0f, 0.9f * (float) w));
    if (! editing)
    {
        g.setColour (juce::Colour (0xff333333));
        g.fillRect (0.0f, h8 + (float) w / 5.0f, (float) w, (float) blockWidth / 10.0f);
        // In position mode only even-indexed faders show a title.
        if (! positionMode || (faderIndex & 1) == 0)
        {
            g.setColour (juce::Colour (0xffffffff));
            g.drawText (titleText (title), 0, (int) h8, w, (int) ((float) blockWidth / 9.0f),
                        juce::Justification::centredBottom, true);
        }
    }
}

/*
 * Paints one group or link entry as a rounded square: grey when unused and in its colour when
 * used. It adds a plus sign on the next free entry and a ring on the current one.
 */
#include "mixview/GroupButton.h"

GroupButton::GroupButton (int i, juce::Colour c) : juce::Button ({}), colour (c), index (i)
{
}

juce::Colour GroupButton::entryColour (int number)
{
    static const juce::uint32 colours[] = { 0xFFFFD900, 0xFFFFA21F, 0xFFFF790D, 0xFF00FF00,
                                            0xFFFF0000, 0xFFEB0063, 0xFFA9006F, 0xFF78007A };
    // Numbers outside 1 to 8 are clamped, so 0 takes the first colour and 9 the last.
    return juce::Colour (colours[juce::jlimit (1, 8, number) - 1]);
}

void GroupButton::paintButton (juce::Graphics& g, bool over, bool down)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const juce::Rectangle<float> area (0.0f, 0.0f, w, h);

    g.setColour (used ? colour : juce::Colour (0xFF555555));
    g.fillRoundedRectangle (area, 5.0f);

    // Hover and press tints go only to entries that can be picked: used ones that are not current,
    // and the next free one.
    if ((used && ! current) || nextFree)
    {
        if (over)
        {
            g.setColour (juce::Colour (0x1AFFFFFF));
            g.fillRoundedRectangle (area, 5.0f);
        }
        if (down)
        {
            g.setColour (juce::Colour (0x33FFFFFF));
            g.fillRoundedRectangle (area, 5.0f);
        }
    }

    if (showNumber && used)
    {
        g.setColour (juce::Colours::white);
        g.drawText (juce::String (index + 1), area, juce::Justification::centred);
    }

    if (nextFree)
    {
        // The next free entry shows a small light plus when it is also current, and a larger black
        // one otherwise.
        if (current)
        {
            g.setColour (juce::Colour (0xFFCCCCCC));
            g.fillRoundedRectangle (0.46f * w, 0.3f * h, 0.08f * w, 0.4f * h, 3.0f);
            g.fillRoundedRectangle (0.3f * w, 0.46f * h, 0.4f * w, 0.08f * h, 3.0f);
        }
        else
        {
            g.setColour (juce::Colours::black);
            g.fillRoundedRectangle (0.45f * w, 0.2f * h, 0.1f * w, 0.6f * h, 4.0f);
            g.fillRoundedRectangle (0.2f * w, 0.45f * h, 0.6f * w, 0.1f * h, 4.0f);
        }
    }

    if (current)
    {
        g.setColour (juce::Colour (0xCCFFFFFF));
        g.drawRoundedRectangle (1.0f, 1.0f, w - 2.0f, h - 2.0f, 6.0f, 4.0f);
    }
}

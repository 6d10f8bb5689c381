/*
 * Draws a strip's legend as a field filled with the cut colour or the field colour, then white
 * text chosen by stripType. Every size and position is scaled from the width and height stored in
 * labelBounds, not from the component's own size. Input and Group titles go through titleText,
 * while the other kinds show titleNumber in decimal beside a single kind letter.
 */
#include "mixview/MuteLabel.h"
#include <cmath>

namespace
{
constexpr int inputType = 1, groupType = 2, masterType = 3, pvcaType = 4, masterLabelType = 7;

// Truncates toward zero, so 2.9 becomes 2; every text rectangle is snapped this way.
int whole (float v) { return (int) std::trunc (v); }

void boxText (juce::Graphics& g, const juce::String& text, float w, float top, float height, float fontHeight)
{
    g.setFont (juce::Font (fontHeight));
    g.drawText (text, 0, whole (top), whole (w), whole (height), juce::Justification::centred, true);
}

void baselineText (juce::Graphics& g, const juce::String& text, float w, float baseline, float fontHeight)
{
    g.setFont (juce::Font (fontHeight));
    // Places text by its baseline, centred around half the label width, rather than inside a box.
    g.drawMultiLineText (text, whole (0.5f * w), whole (baseline), 1, juce::Justification::centred);
}
} // namespace

MuteLabel::MuteLabel (const juce::String& name)
    : juce::Label (name, {}), stripIndex (name.getIntValue())
{
}

// Example: 100 gives "A0", 125 gives 'A' + 2 and 5, so "C5", and 359 gives 'A' + 25 and 9, so
// "Z9". Outside 100..359, and for any other strip type, the plain decimal number is returned.
juce::String MuteLabel::titleText (int type, int title)
{
    // Beyond Z9 the letters would run past the alphabet, so those titles stay decimal.
    if ((type == inputType || type == groupType) && title >= 100 && title < 360)
        return juce::String::charToString ((juce::juce_wchar) ('A' + (title - 100) / 10)) + juce::String ((title - 100) % 10);
    return juce::String (title);
}

void MuteLabel::paint (juce::Graphics& g)
{
    // Example: with a width of 20, a Group title box starts at y 26 and is about 6 high, with a 17
    // pt font.
    const auto w = labelBounds[2];
    const auto h = labelBounds[3];

    g.setColour (juce::Colour (cutShown ? cutColour : fieldColour));
    // Leaves a 1% margin at each side and 2% at the bottom, so neighbouring strips' fields stay
    // apart.
    g.fillRect (juce::Rectangle<float> (0.01f * w, 0.0f, 0.98f * w, 0.98f * h));

    g.setColour (juce::Colour (0xFFFFFFFF));
    const auto title = titleText (stripType, titleNumber);
    // Always decimal, whatever the type; Master, P and default strips show this form.
    const auto number = juce::String (titleNumber);

    switch (stripType)
    {
        case inputType:
            // Input titles go on every other strip, where there is room for two characters.
            if ((stripIndex & 1) == 0 && ! compact)
            {
                // The monospaced font is 0.9 of the width high, and bold while the cut is shown.
                g.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), 0.9f * w,
                                       cutShown ? juce::Font::bold : juce::Font::plain));
                g.drawText (title, 0, whole (0.05f * w), whole (w), whole (0.95f * w), juce::Justification::centred, true);
            }
            break;

        case groupType:
            boxText (g, title, w, 1.3f * w, w / 3.0f, 0.85f * w);
            baselineText (g, "G", w, 0.78f * w, 0.87f * w);
            break;

        case masterType:
            baselineText (g, "M", w, 0.78f * w, 0.85f * w);
            boxText (g, number, w, 1.3f * w, w / 3.0f, 0.85f * w);
            break;

        case pvcaType:
            baselineText (g, "P", w, 0.78f * w, 0.87f * w);
            boxText (g, number, w, 1.3f * w, w / 3.0f, 0.85f * w);
            break;

        case masterLabelType:
            // The font is as high as the label is wide, larger than the single letters use.
            baselineText (g, "MST", w, 0.78f * w, w);
            break;

        default:
            // Only the first character of shortLabel is shown, and only when it has one; the
            // number is drawn in either case, slightly lower than for the other kinds.
            if (shortLabel.isNotEmpty())
                baselineText (g, shortLabel.substring (0, 1), w, 0.75f * w, 0.95f * w);
            boxText (g, number, w, 1.4f * w, w / 3.0f, 0.85f * w);
            break;
    }
}

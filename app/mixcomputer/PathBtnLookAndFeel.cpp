/*
 * Draws the transport buttons as flat squares with a filled vector glyph in place of their text.
 * The background starts from the button colour, with saturation raised while the button or a child
 * has keyboard focus and lowered otherwise, then half alpha when disabled, and a further contrast
 * step while pressed or hovered. drawButtonText asks glyphFor for a shape by the text's first
 * character and toggle state, scales it into the middle third of the button and fills it in the on
 * or off text colour.
 */
#include "mixcomputer/PathBtnLookAndFeel.h"

namespace
{
// The first point starts a sub-path and each later one adds a line to it; closing joins the last
// point back to the first, so n points give an n-sided polygon.
void addClosed (juce::Path& path, std::initializer_list<juce::Point<float>> points)
{
    bool first = true;
    for (auto p : points)
    {
        if (first)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
        first = false;
    }
    path.closeSubPath();
}

// Shared by background and glyph, so a disabled button fades as a whole.
float disabledAlpha (const juce::Component& c) { return c.isEnabled() ? 1.0f : 0.5f; }
} // namespace

void PathBtnLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                               const juce::Colour& backgroundColour, bool highlighted, bool down)
{
    // hasKeyboardFocus (true) also counts focus held by a child of the button.
    auto base = backgroundColour.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f)
                                .withMultipliedAlpha (disabledAlpha (button));
    if (down)
        base = base.contrasting (0.2f);
    else if (highlighted)
        base = base.contrasting (0.05f);

    // Inset half a pixel so the one-pixel outline lands inside the bounds (a 35 x 30 button gives
    // 0.5, 0.5, 34 x 29); jmax keeps the size from going negative for a button under one pixel.
    const juce::Rectangle<float> area (0.5f, 0.5f, juce::jmax (0.0f, (float) button.getWidth() - 1.0f),
                                       juce::jmax (0.0f, (float) button.getHeight() - 1.0f));
    g.setColour (base);
    g.fillRect (area);
    // The outline uses the ComboBox outline colour id, which the timecode component sets per
    // button.
    g.setColour (button.findColour (juce::ComboBox::outlineColourId));
    g.drawRect (area, 1.0f);
}

juce::Font PathBtnLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // The height is 60 % of the button, so a 30-pixel button gets an 18-point font.
    return juce::Font ("DejaVu Sans", 0.6f * (float) buttonHeight, juce::Font::plain);
}

juce::Path PathBtnLookAndFeel::glyphFor (juce::juce_wchar firstCharacter, bool toggledOn)
{
    juce::Path p;
    switch (firstCharacter)
    {
        // A plus sign: one cross-shaped polygon whose arms run from 0.4 to 0.6.
        case 'A':
            addClosed (p, { { 0, 0.4f }, { 0, 0.6f }, { 0.4f, 0.6f }, { 0.4f, 1 }, { 0.6f, 1 }, { 0.6f, 0.6f },
                            { 1, 0.6f }, { 1, 0.4f }, { 0.6f, 0.4f }, { 0.6f, 0 }, { 0.4f, 0 }, { 0.4f, 0.4f } });
            break;
        case 'P':
            // Two bars for pause while toggled on, else a right-pointing triangle; its tip stops
            // at 0.75, but scaling to fit uses the path's own bounds, so the triangle still fills
            // the box.
            if (toggledOn)
            {
                addClosed (p, { { 0, 0 }, { 0.4f, 0 }, { 0.4f, 1 }, { 0, 1 } });
                addClosed (p, { { 0.6f, 0 }, { 1, 0 }, { 1, 1 }, { 0.6f, 1 } });
            }
            else
            {
                addClosed (p, { { 0, 0 }, { 0.75f, 0.5f }, { 0, 1 } });
            }
            break;
        case 'S':
            addClosed (p, { { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 0 } });
            break;
        case 'U':
            // An upward arrow, with its head and shaft as one polygon, over a separate tray-shaped
            // bracket along the bottom.
            addClosed (p, { { 0.5f, 0 }, { 0.2f, 0.25f }, { 0.4f, 0.25f }, { 0.4f, 0.7f }, { 0.6f, 0.7f },
                            { 0.6f, 0.25f }, { 0.8f, 0.25f } });
            addClosed (p, { { 0, 1 }, { 1, 1 }, { 1, 0.8f }, { 0.8f, 0.8f }, { 0.8f, 0.9f }, { 0.2f, 0.9f },
                            { 0.2f, 0.8f }, { 0, 0.8f } });
            break;
        // Any other character leaves the path empty, and drawButtonText then draws nothing.
        default:
            break;
    }
    return p;
}

void PathBtnLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const bool on = button.getToggleState();
    // An empty text gives character 0 here, which falls to the default case.
    auto glyph = glyphFor (button.getButtonText()[0], on);

    const auto w = (float) button.getWidth(), h = (float) button.getHeight();
    // The middle third of the button: 35 x 30 gives a box at (11.7, 10) of 11.7 x 10.
    const juce::Rectangle<float> box (w / 3.0f, h / 3.0f, w / 3.0f, h / 3.0f);
    if (glyph.isEmpty() || box.isEmpty() || g.isClipEmpty())
        return;

    // Proportions are kept and the shape is centred, so the glyph is never stretched.
    glyph.applyTransform (glyph.getTransformToScaleToFit (box, true, juce::Justification::centred));
    g.setColour (button.findColour (on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId)
                     .withMultipliedAlpha (disabledAlpha (button)));
    g.fillPath (glyph);
}

/*
 * Draws a strip's automation-mode indicator. lookOf maps the low four bits of automationMode to
 * text, sizes and colours, and paint stacks those letters above a square lamp that fills the
 * label's width at its bottom. stripIndex comes from the name's integer value.
 */
#include "mixview/AutoLabel.h"
#include "mixview/StripDrawing.h"
#include <cmath>

AutoLabel::AutoLabel (const juce::String& name)
    : juce::Label (name, {}), stripIndex (name.getIntValue())
{
}

AutoLabel::ModeLook AutoLabel::lookOf (int mode)
{
    constexpr juce::uint32 red = 0xFFFF0000, orange = 0xFFFFA500, green = 0xFF008000, grey = 0xFF808080,
                           white = 0xFFF5F5F5;
    // Only the low four bits count, so 0x13 draws as mode 3, "R". Modes 4 and 8 to 15 fall to the
    // default.
    switch (mode & 15)
    {
        case 0: return { "\xc3\xb8", 1.75f, 1.6f, grey, grey };   // ø
        case 1: return { "W", 1.25f, 1.6f, red, red };
        case 2: return { "T", 1.25f, 1.6f, orange, orange };
        case 3: return { "R", 1.25f, 1.6f, green, green };
        // Two-letter modes draw smaller white letters and leave the colour to the lamp.
        case 5: return { "TW", 1.0f, 0.8f, white, red };
        case 6: return { "TT", 1.0f, 0.8f, white, orange };
        case 7: return { "TR", 1.0f, 0.8f, white, green };
        default: return { "", 1.0f, 0.8f, 0, 0 };   // no lamp, only its thin black edge
    }
}

void AutoLabel::paint (juce::Graphics& g)
{
    const auto W = (float) getWidth();
    const auto H = (float) getHeight();
    const auto look = lookOf (automationMode);

    g.setColour (juce::Colour (look.textColour));
    // Font height and baseline scale with the width, not the height.
    g.setFont (juce::Font (look.fontHeight * W));
    // One pixel of line width stacks the letters, centred on the label's middle.
    g.drawMultiLineText (juce::String::fromUTF8 (look.text), (int) std::trunc (0.5f * W),
                         (int) std::trunc (look.baseline * W), 1, juce::Justification::centredTop);

    g.setColour (juce::Colour (look.lampColour));
    fillAndOutline (g, 0.0f, H - W, W, W);
}

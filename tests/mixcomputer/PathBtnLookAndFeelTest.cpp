/*
 * Paints one 60 x 60 TextButton at a time with PathBtnLookAndFeel into a PNG snapshot and checks
 * chosen pixels against the expected glyph, body and outline colours. paintButton sets every
 * colour the style reads, renders the button, then detaches the style, and near compares the
 * pixels channel by channel. The glyph cases show that only the first character of the text picks
 * the drawing, placed in a 20-pixel box in the middle third. The second test covers the outline,
 * the halved alpha of a disabled button and the font the style hands out.
 */
#include <gtest/gtest.h>
#include "mixcomputer/PathBtnLookAndFeel.h"
#include "support/PngSnapshot.h"

namespace
{
const juce::Colour body (0xff333333);

// Each of the four channels may differ by up to 2, so the small rounding that blending leaves on
// flat areas still passes.
bool near (juce::Colour a, juce::Colour b)
{
    return std::abs (a.getRed() - b.getRed()) <= 2 && std::abs (a.getGreen() - b.getGreen()) <= 2
        && std::abs (a.getBlue() - b.getBlue()) <= 2 && std::abs (a.getAlpha() - b.getAlpha()) <= 2;
}

/** A 60 x 60 transport button painted alone into a PNG. */
juce::Image paintButton (PathBtnLookAndFeel& style, const juce::String& text, bool on, bool enabled,
                         const juce::String& name)
{
    juce::TextButton button (text);
    button.setLookAndFeel (&style);
    // The body colour is the same on and off, so a toggled button differs only in its glyph
    // colour: white off, yellow on.
    button.setColour (juce::TextButton::buttonColourId, body);
    button.setColour (juce::TextButton::buttonOnColourId, body);
    button.setColour (juce::ComboBox::outlineColourId, juce::Colours::black);
    button.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    button.setColour (juce::TextButton::textColourOnId, juce::Colours::yellow);
    button.setToggleState (on, juce::dontSendNotification);
    button.setEnabled (enabled);
    auto image = testsupport::renderToPng (button, 60, 60, "mixcomputer", "path-button-" + name);
    // The style is detached before the button is destroyed, so the button never holds a pointer to
    // the caller's look and feel.
    button.setLookAndFeel (nullptr);
    return image;
}
} // namespace

TEST (PathBtnLookAndFeel, GlyphsByFirstCharacterInTheCentredThird)
{
    PathBtnLookAndFeel style;
    // Points inside and outside each glyph; the glyph box is 20..40 in a 60-pixel button.
    const struct { const char* text; bool on; juce::Colour glyph; std::vector<juce::Point<int>> inside, outside; } cases[] = {
        { "A", false, juce::Colours::white, { { 30, 30 }, { 22, 30 }, { 30, 22 } }, { { 22, 22 }, { 38, 38 } } },
        { "P", false, juce::Colours::white, { { 30, 30 }, { 23, 24 } }, { { 36, 22 }, { 36, 38 } } },
        { "P", true, juce::Colours::yellow, { { 24, 30 }, { 36, 30 } }, { { 30, 30 } } },
        { "Play", false, juce::Colours::white, { { 30, 30 } }, { { 36, 22 } } },
        { "S", false, juce::Colours::white, { { 21, 21 }, { 30, 30 }, { 38, 38 } }, { { 18, 30 } } },
        { "U", false, juce::Colours::white, { { 30, 21 }, { 30, 30 }, { 22, 38 }, { 38, 38 } }, { { 22, 30 }, { 30, 37 } } },
        { "V", false, juce::Colours::white, {}, { { 30, 30 }, { 25, 25 } } },
        { "", false, juce::Colours::white, {}, { { 30, 30 } } },
    };
    for (const auto& c : cases)
    {
        const auto name = juce::String (c.text).isEmpty() ? juce::String ("none") : juce::String (c.text) + (c.on ? "-on" : "");
        const auto image = paintButton (style, c.text, c.on, true, name);
        for (auto p : c.inside)
            EXPECT_TRUE (near (image.getPixelAt (p.x, p.y), c.glyph)) << name << " " << p.toString();
        for (auto p : c.outside)
            EXPECT_TRUE (near (image.getPixelAt (p.x, p.y), body)) << name << " " << p.toString();
    }
}

TEST (PathBtnLookAndFeel, BodyOutlineAndTheDisabledHalfAlpha)
{
    PathBtnLookAndFeel style;
    auto image = paintButton (style, "S", false, true, "S-enabled");
    EXPECT_TRUE (near (image.getPixelAt (5, 5), body));
    EXPECT_GT (image.getPixelAt (0, 30).getAlpha(), 0);
    EXPECT_LT (image.getPixelAt (0, 30).getBrightness(), body.getBrightness());

    image = paintButton (style, "S", false, false, "S-disabled");
    EXPECT_NEAR (image.getPixelAt (5, 5).getAlpha(), 0x80, 2);
    // Two half-alpha layers give 1 - 0.5 * 0.5 = 0.75 coverage, which is about 0xc0.
    EXPECT_NEAR (image.getPixelAt (30, 30).getAlpha(), 0xc0, 3);   // half-alpha glyph over the half-alpha body

    juce::TextButton button ("A");
    EXPECT_EQ (style.getTextButtonFont (button, 30).getTypefaceName(), "DejaVu Sans");
    EXPECT_FLOAT_EQ (style.getTextButtonFont (button, 30).getHeight(), 18.0f);
}

/*
 * Provides the games' fonts and button painting. GamesLookAndFeel draws square-cornered buttons
 * whose captions use a typeface built from embedded font data, sized differently for the
 * application and the plug-in. GamesButtonLookAndFeel sets its own colours and a bold monospaced
 * font. The typeface is created once and shared, and a counter records how many times that
 * creation ran.
 */
#include "GamesLookAndFeel.h"
#include "GamesFontData.h"

#include <atomic>

namespace
{
std::atomic<int> typefaceCreations { 0 };
}

namespace games
{
juce::Typeface::Ptr gamePadTypeface()
{
    // A function-local static is initialised once, even with concurrent first calls, so the lambda
    // runs once and every later call returns the same pointer.
    static const juce::Typeface::Ptr typeface = []
    {
        ++typefaceCreations;
        return juce::Typeface::createSystemTypefaceFor (GamesFontData::GamePadGlyphs_ttf,
                                                        (size_t) GamesFontData::GamePadGlyphs_ttfSize);
    }();
    return typeface;
}

int gamePadTypefaceCreations() { return typefaceCreations.load(); }
} // namespace games

//==============================================================================
GamesLookAndFeel::GamesLookAndFeel (GamesVariant v) : variant (v)
{
    setColour (juce::TextButton::buttonColourId, juce::Colour (0xff1e0e05));
    setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xf0914e22));
    setColour (juce::TextButton::textColourOffId, juce::Colour (0xfff17a26));
    setColour (juce::TextButton::textColourOnId, juce::Colour (0xffffffff));
}

void GamesLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                             bool highlighted, bool down)
{
    const auto bounds = button.getLocalBounds().toFloat().reduced (0.5f, 0.5f);
    // Keyboard focus raises saturation by 1.3, otherwise it drops to 0.9; a disabled button is
    // drawn at half alpha.
    auto base = backgroundColour.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f)
                    .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);
    // A press is checked first, so a pressed button under the mouse gets the stronger 0.2
    // contrast.
    if (down || highlighted)
        base = base.contrasting (down ? 0.2f : 0.05f);

    // Square corners whether or not an edge is connected, so one path serves both.
    juce::Path body;
    // The half-pixel inset keeps the 1-pixel stroke inside the button's bounds.
    body.addRectangle (bounds);
    g.setColour (base);
    g.fillPath (body);
    g.setColour (button.findColour (juce::ComboBox::outlineColourId));
    g.strokePath (body, juce::PathStrokeType (1.0f));
}

juce::Font GamesLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    juce::Font font (games::gamePadTypeface());
    // In the application the height is half the button's, in whole pixels (45 gives 22). The
    // plug-in keeps the typeface's default height here; captionFont then sets 0.35 of the height
    // (15.75 for 45).
    if (variant == GamesVariant::application)
        font.setHeight ((float) (buttonHeight / 2));
    return font;
}

juce::Font GamesLookAndFeel::captionFont (juce::TextButton& button)
{
    auto font = getTextButtonFont (button, button.getHeight());
    if (variant == GamesVariant::plugin)
        font.setHeight (0.35f * (float) button.getHeight());
    return font;
}

void GamesLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto colour = button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                                   : juce::TextButton::textColourOffId)
                            .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);
    g.setColour (colour);
    g.setFont (captionFont (button));
    // Nothing is drawn on a zero-width button.
    if (button.getWidth() > 0)
        g.drawText (button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, false);
}

//==============================================================================
GamesButtonLookAndFeel::GamesButtonLookAndFeel()
{
    setColour (juce::ComboBox::outlineColourId, juce::Colour (0xbbffffff));
    setColour (juce::TextButton::textColourOffId, juce::Colours::orange);
    setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xf0914e22));
    setColour (juce::TextButton::buttonColourId, juce::Colour (0xff1e0e05));
}

juce::Font GamesButtonLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // The caption is 0.3 of the button's height, 12 for a 40-pixel button.
    return juce::Font (juce::Font::getDefaultMonospacedFontName(), 0.3f * (float) buttonHeight, juce::Font::bold);
}

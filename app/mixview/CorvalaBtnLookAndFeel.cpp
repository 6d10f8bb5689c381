/*
 * Implements the shared text-button style. drawButtonBackground goes through paintBody, which
 * takes its colour from bodyColour and fills and then outlines a rounded rectangle. drawButtonText
 * colours the caption with captionColour and sizes it from the button's height. The static helpers
 * read everything from the button, so the style keeps no state.
 */
#include "mixview/CorvalaBtnLookAndFeel.h"

juce::Colour CorvalaBtnLookAndFeel::bodyColour (juce::Button& button, juce::Colour background,
                                                bool highlighted, bool down)
{
    // Passing true counts focus held by a child of the button too.
    auto colour = background.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f);
    if (! button.isEnabled())
        colour = colour.withMultipliedAlpha (0.5f);
    if (highlighted || down)
        colour = colour.contrasting (down ? 0.2f : 0.05f);
    return colour;
}

void CorvalaBtnLookAndFeel::paintBody (juce::Graphics& g, juce::Button& button, juce::Colour background,
                                       bool highlighted, bool down, float cornerDivisor)
{
    // The half-pixel inset places the one-pixel outline on pixel centres; jmax keeps a zero-sized
    // button from giving negative sizes.
    const juce::Rectangle<float> area (0.5f, 0.5f, (float) juce::jmax (0, button.getWidth() - 1),
                                       (float) juce::jmax (0, button.getHeight() - 1));
    // Corners scale with height: a 45-pixel button with divisor 9 gets 5-pixel corners.
    const auto corner = (float) button.getHeight() / cornerDivisor;

    g.setColour (bodyColour (button, background, highlighted, down));
    g.fillRoundedRectangle (area, corner);
    g.setColour (button.findColour (juce::ComboBox::outlineColourId));
    g.drawRoundedRectangle (area, corner, 1.0f);
}

juce::Colour CorvalaBtnLookAndFeel::captionColour (juce::Button& button)
{
    const auto id = button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId;
    return button.findColour (id).withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);
}

void CorvalaBtnLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                  const juce::Colour& backgroundColour,
                                                  bool highlighted, bool down)
{
    paintBody (g, button, backgroundColour, highlighted, down, 9.0f);
}

void CorvalaBtnLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    if (button.getWidth() <= 0)
        return;

    g.setColour (captionColour (button));
    // A 50-pixel-high button gets a 21.5-point caption.
    g.setFont (juce::Font ((float) button.getHeight() * 0.43f));
    g.drawText (button.getButtonText(), 0, 0, button.getWidth(), button.getHeight(),
                juce::Justification::centred, false);
}

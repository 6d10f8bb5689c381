#include "mixview/CorvalaBtnLookAndFeel.h"

void CorvalaBtnLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                  const juce::Colour& backgroundColour,
                                                  bool highlighted, bool down)
{
    auto area = button.getLocalBounds().toFloat().reduced (0.5f);
    const auto corner = juce::jmax (1.0f, area.getHeight() / 7.0f);

    auto body = backgroundColour;
    if (down || highlighted)
        body = body.contrasting (down ? 0.2f : 0.05f);

    g.setColour (body);
    g.fillRoundedRectangle (area, corner);
    g.setColour (button.findColour (juce::ComboBox::outlineColourId));
    g.drawRoundedRectangle (area, corner, 1.0f);
}

void CorvalaBtnLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto on = button.getToggleState();
    g.setColour (button.findColour (on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId)
                     .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));
    g.setFont (juce::Font (juce::jmax (1.0f, button.getHeight() * 0.45f)));
    g.drawFittedText (button.getButtonText(), button.getLocalBounds().reduced (2), juce::Justification::centred, 1);
}

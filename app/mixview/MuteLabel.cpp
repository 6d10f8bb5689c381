#include "mixview/MuteLabel.h"

MuteLabel::MuteLabel (const juce::String& name)
    : juce::Label (name, {}), stripIndex (name.getIntValue())
{
}

void MuteLabel::paint (juce::Graphics& g)
{
    g.setColour (cutShown ? juce::Colour (0xffff0000) : juce::Colour (0xff222222));
    g.fillRect (getLocalBounds());

    // The small-fader panel has no room for Input titles.
    if (compact && stripType == 1)
        return;

    const auto text = shortLabel.isNotEmpty() ? shortLabel.substring (0, 1) + juce::String (titleNumber)
                                              : juce::String (titleNumber);
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (juce::jmax (1.0f, getHeight() * 0.6f)));
    g.drawFittedText (text, getLocalBounds(), juce::Justification::centred, 1);
}

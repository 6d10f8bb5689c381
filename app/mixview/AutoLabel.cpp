#include "mixview/AutoLabel.h"

AutoLabel::AutoLabel (const juce::String& name)
    : juce::Label (name, {}), stripIndex (name.getIntValue())
{
}

juce::String AutoLabel::modeName (int mode)
{
    static const char* names[] = { "OFF", "WRITE", "READ", "TRIM", "LATCH", "TOUCH", "UPDATE", "ISO",
                                   "MODE 8", "MODE 9", "MODE 10", "MODE 11", "MODE 12", "MODE 13",
                                   "MODE 14", "MODE 15" };
    return names[mode & 15];
}

void AutoLabel::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff333333));
    g.fillRect (getLocalBounds());
    g.setColour (juce::Colours::whitesmoke);
    g.setFont (juce::Font (juce::jmax (1.0f, getHeight() * 0.6f)));
    g.drawFittedText (modeName (automationMode), getLocalBounds(), juce::Justification::centred, 1);
}

#include "mixview/Fader.h"

Fader::Fader (int index) : faderIndex (index), title (index + 1)
{
    setInterceptsMouseClicks (false, false);
}

void Fader::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat().reduced (1.0f);
    g.setColour (juce::Colour (0xff1a1a1a));
    g.fillRect (area);
    g.setColour ((faderIndex & 1) != 0 ? juce::Colour (0xff268f26) : juce::Colour (0xff00e400));
    const auto h = area.getHeight() * juce::jlimit (0.0f, 1.0f, level);
    g.fillRect (area.withTop (area.getBottom() - h));

    if (! positionMode || (faderIndex & 1) == 0)
    {
        g.setColour (juce::Colours::white);
        g.setFont (juce::jmax (1.0f, area.getWidth() * 0.5f));
        g.drawText (juce::String (title), getLocalBounds().removeFromBottom (getWidth()), juce::Justification::centred);
    }
}

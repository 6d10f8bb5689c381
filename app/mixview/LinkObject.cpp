#include "mixview/LinkObject.h"
#include "mixview/GroupLinkColours.h"

LinkObject::LinkObject (const juce::String& name)
    : juce::Button (name), stripIndex (name.getIntValue())
{
}

void LinkObject::paintButton (juce::Graphics& g, bool, bool)
{
    const auto area = getLocalBounds().toFloat().reduced (1.0f);
    if (isLink)
    {
        g.setColour (groupLinkColour (linkNumber));
        g.fillEllipse (area);
    }
    else if (selectable)
    {
        g.setColour (juce::Colour (0x44ffffff));
        g.drawEllipse (area, 1.0f);
    }
}

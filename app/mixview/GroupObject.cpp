#include "mixview/GroupObject.h"
#include "mixview/GroupLinkColours.h"

GroupObject::GroupObject (const juce::String& name)
    : juce::Button (name), stripIndex (name.getIntValue())
{
}

void GroupObject::paintButton (juce::Graphics& g, bool, bool)
{
    const auto area = getLocalBounds().toFloat().reduced (1.0f);
    if (isMaster || isSlave)
    {
        g.setColour (groupLinkColour (groupNumber));
        if (isMaster)
            g.fillRoundedRectangle (area, 2.0f);
        else
            g.drawRoundedRectangle (area, 2.0f, 2.0f);
    }
    else if (selectable)
    {
        g.setColour (juce::Colour (0x44ffffff));
        g.drawRoundedRectangle (area, 2.0f, 1.0f);
    }
}

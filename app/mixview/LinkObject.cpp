/*
 * Paints a strip's link indicator as a grey capsule, adding an outline and the link number in the
 * link's colour when isLink is set; stripIndex is the name read as an integer.
 */
#include "mixview/LinkObject.h"
#include "mixview/GroupLinkColours.h"

LinkObject::LinkObject (const juce::String& name)
    : juce::Button (name), stripIndex (name.getIntValue())
{
}

void LinkObject::paintButton (juce::Graphics& g, bool, bool)
{
    const auto W = (float) getWidth();
    const auto H = (float) getHeight();
    const juce::Rectangle<float> body (0.0f, 0.0f, W, H);

    g.setColour (juce::Colour (bodyColour));
    // A corner radius of half the width makes the ends fully round: a 20-wide body gets radius 10.
    g.fillRoundedRectangle (body, 0.5f * W);

    if (isLink)
    {
        g.setColour (groupLinkColour (linkNumber));
        g.drawRoundedRectangle (body, 0.5f * W, 1.0f);
        g.setFont (juce::Font (H));
        g.drawText (juce::String (linkNumber), 0, 0, (int) W, (int) H, juce::Justification::centred, true);
    }
}

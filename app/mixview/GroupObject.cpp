/*
 * Paints a strip's group indicator on a grey body. A member gets a one-pixel outline in its
 * group's colour and a white group number. A master gets a full fill in that colour and a black
 * number. The strip index is the button's name read as an integer, so "12" gives 12.
 */
#include "mixview/GroupObject.h"
#include "mixview/GroupLinkColours.h"

GroupObject::GroupObject (const juce::String& name)
    : juce::Button (name), stripIndex (name.getIntValue())
{
}

void GroupObject::paintButton (juce::Graphics& g, bool, bool)
{
    const auto W = (float) getWidth();
    const auto H = (float) getHeight();
    const juce::Rectangle<float> body (0.0f, 0.0f, W, H);
    // The colour is looked up even for a strip in no group, but only the two flagged branches
    // below use it.
    const auto colour = groupLinkColour (groupNumber);

    g.setColour (juce::Colour (bodyColour));
    g.fillRect (body);

    // A strip that is both master and member shows the master's look.
    if (isSlave)
    {
        g.setColour (colour);
        g.drawRect (body, 1.0f);
        g.setColour (juce::Colour (0xFFFFFFFF));
        // The font height equals the button height, so the number fills the body's full height.
        g.setFont (juce::Font (H));
        g.drawText (juce::String (groupNumber), 0, 0, (int) W, (int) H, juce::Justification::centred, true);
    }
    if (isMaster)
    {
        g.setColour (colour);
        g.fillRect (body);
        g.setColour (juce::Colour (0xFF000000));
        g.setFont (juce::Font (H));
        g.drawText (juce::String (groupNumber), 0, 0, (int) W, (int) H, juce::Justification::centred, true);
    }
}

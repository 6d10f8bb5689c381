#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Option-button colours of the setup page, shared by the technician and
    server pages. */
class SetupLookAndFeel : public juce::LookAndFeel_V4
{
public:
    SetupLookAndFeel()
    {
        setColour (juce::TextButton::textColourOffId, juce::Colour (0xffcccccc));
        setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff006600));
        setColour (juce::TextButton::buttonColourId, juce::Colour (0xff444444));
        setColour (juce::ComboBox::outlineColourId, juce::Colour (0xffcccccc));
    }
};

/** The left-pointing chevron of the maintenance pages' back buttons. */
inline juce::Path makeBackArrowPath()
{
    juce::Path p;
    p.startNewSubPath (3.0f, 0.0f);
    p.lineTo (0.0f, 3.0f);
    p.startNewSubPath (0.0f, 2.75f);
    p.lineTo (3.0f, 5.75f);
    juce::Path stroked;
    juce::PathStrokeType (1.0f).createStrokedPath (stroked, p);
    return stroked;
}

/** Sets up a back button with the maintenance pages' colours and chevron. */
inline void styleBackButton (juce::ShapeButton& button)
{
    button.setColours (juce::Colour (0xffffffff), juce::Colour (0xfff5f5f5), juce::Colour (0xffd3d3d3));
    button.setShape (makeBackArrowPath(), false, true, false);
}

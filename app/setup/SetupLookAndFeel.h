#pragma once

#include "mixview/CorvalaBtnLookAndFeel.h"

/** Option-button colours of the setup page, shared by the technician and
    server pages; drawn as the application's buttons. */
class SetupLookAndFeel : public CorvalaBtnLookAndFeel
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

/** Save buttons: black body, orange caption and outline, drawn as the
    application's buttons. */
class SaveButtonLookAndFeel : public CorvalaBtnLookAndFeel
{
public:
    SaveButtonLookAndFeel()
    {
        setColour (juce::TextButton::textColourOffId, juce::Colour (0xffff8010));
        setColour (juce::TextButton::buttonColourId, juce::Colour (0xff000000));
        setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff000000));
        setColour (juce::ComboBox::outlineColourId, juce::Colour (0xffff8010));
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

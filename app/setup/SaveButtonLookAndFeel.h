#pragma once

#include "mixview/CorvalaBtnLookAndFeel.h"

/** Save buttons: black, with an orange caption and an orange outline. */
class SaveButtonLookAndFeel : public CorvalaBtnLookAndFeel
{
public:
    SaveButtonLookAndFeel()
    {
        setColour (juce::TextButton::textColourOffId, juce::Colour (0xffff8010));
        setColour (juce::TextButton::buttonColourId, juce::Colour (0xff000000));
        setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff000000));
        setColour (juce::ComboBox::outlineColourId, juce::Colour (0xffff8010)); // the button body's outline
    }
};

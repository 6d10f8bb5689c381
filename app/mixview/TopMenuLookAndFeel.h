#pragma once

#include "mixview/CorvalaBtnLookAndFeel.h"

/** Colours of the top tab bar: dark brown body, orange caption and outline;
    a selected tab is brown-orange with a white caption. */
class TopMenuLookAndFeel : public CorvalaBtnLookAndFeel
{
public:
    TopMenuLookAndFeel()
    {
        setColour (juce::TextButton::textColourOnId, juce::Colour (0xffffffff));
        setColour (juce::TextButton::textColourOffId, juce::Colour (0xfff17a26));
        setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xf0914e22));
        setColour (juce::TextButton::buttonColourId, juce::Colour (0xff1e0e05));
        setColour (juce::ComboBox::outlineColourId, juce::Colour (0xfff17a26));
    }
};

/** Tab style that shows a picture instead of the caption: orange, white
    while the tab is selected. The owner assigns the picture once. */
class TopImgBtnLookAndFeel : public TopMenuLookAndFeel
{
public:
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

    juce::Image image;
};

#pragma once

#include "mixview/CorvalaBtnLookAndFeel.h"

/** Button style for glyph captions (the test panel's Play/Stop). */
class GlyphBtnLookAndFeel : public CorvalaBtnLookAndFeel
{
public:
    GlyphBtnLookAndFeel()
    {
        setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff444444));
        setColour (juce::TextButton::buttonColourId, juce::Colour (0xff444444));
    }

    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override
    {
        return juce::Font ("DejaVu Sans", juce::jmax (1.0f, buttonHeight * 0.5f), juce::Font::plain);
    }
};

/** Toggle and tick-box styles of the panels; colours come from the widgets. */
class ToggleLookAndFeel : public juce::LookAndFeel_V4 {};
class CheckLookAndFeel : public ToggleLookAndFeel {};

/** Icon buttons: the picture only, without a frame. */
class IconButtonLAF : public juce::LookAndFeel_V4 {};

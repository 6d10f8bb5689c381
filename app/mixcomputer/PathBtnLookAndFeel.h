#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The transport buttons' style: a flat square with a vector glyph chosen by
    the first character of the button's text ("P" play, or pause while
    toggled on; "S" stop; "U" open; "A" new). Other texts draw no glyph. */
class PathBtnLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

    /** The glyph in the unit square for a first character and toggle state; empty for none. */
    static juce::Path glyphFor (juce::juce_wchar firstCharacter, bool toggledOn);
};

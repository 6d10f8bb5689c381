#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The legend and cut indicator of a strip, named with its strip number:
    the strip's number and kind letter on a field that turns red-orange while
    the strip's cut is shown. The label's own text is never drawn. */
class MuteLabel : public juce::Label
{
public:
    explicit MuteLabel (const juce::String& name);
    void paint (juce::Graphics&) override;

    /** The title as Input and Group strips show it: from 100 to 359 a letter
        and a digit (A0 .. Z9), otherwise the decimal number. */
    static juce::String titleText (int stripType, int titleNumber);

    static constexpr juce::uint32 cutColour = 0xFFCC0100;
    static constexpr juce::uint32 fieldColour = 0xFF232323;

    int stripIndex = 0;
    bool compact = false;   // on the small-fader panel: no Input titles
    bool cutShown = false;
    int stripType = 0;
    juce::String shortLabel;
    int titleNumber = 0;
    float labelBounds[4] = { 0.0f, 0.0f, 0.0f, 0.0f };   // x, y, width, height

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MuteLabel)
};

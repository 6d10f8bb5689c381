#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The automation-mode indicator of a strip, named with its strip number:
    the mode's letters above a square lamp, both in the mode's colours. The
    label's own text is never drawn. */
class AutoLabel : public juce::Label
{
public:
    explicit AutoLabel (const juce::String& name);
    void paint (juce::Graphics&) override;

    /** How a mode (its low four bits) is drawn. */
    struct ModeLook
    {
        const char* text;        // UTF-8
        float fontHeight;        // times the width
        float baseline;          // times the width
        juce::uint32 textColour;
        juce::uint32 lampColour;
    };
    static ModeLook lookOf (int mode);

    int stripIndex = 0;
    juce::uint8 automationMode = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AutoLabel)
};

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The automation-mode label of a strip, named with its strip number. */
class AutoLabel : public juce::Label
{
public:
    explicit AutoLabel (const juce::String& name);
    void paint (juce::Graphics&) override;

    /** Caption of an automation mode (low four bits). */
    static juce::String modeName (int mode);

    int stripIndex = 0;
    juce::uint8 automationMode = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AutoLabel)
};

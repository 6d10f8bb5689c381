#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The cut and title label of a strip, named with its strip number. */
class MuteLabel : public juce::Label
{
public:
    explicit MuteLabel (const juce::String& name);
    void paint (juce::Graphics&) override;

    int stripIndex = 0;
    bool compact = false;
    bool cutShown = false;
    int stripType = 0;
    juce::String shortLabel;
    int titleNumber = 0;
    float labelBounds[4] = { 0.0f, 0.0f, 0.0f, 0.0f };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MuteLabel)
};

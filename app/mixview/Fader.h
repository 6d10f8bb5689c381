#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** One fader of a layout-editor block: its kind, label and title. Clicks
    go to the block, which tests the faders' bounds itself. */
class Fader : public juce::Component
{
public:
    explicit Fader (int index);
    void paint (juce::Graphics&) override;
    void resized() override {}

    /** The title as a fader shows it: 100 to 359 as a letter and a digit
        (100 "A0", 359 "Z9"), every other number in decimal. */
    static juce::String titleText (int title);

    int faderIndex = 0;
    int type = -1;          // FaderType code; -1 no kind yet
    juce::String shortLabel;
    int title = 0;
    bool positionMode = true;
    bool editing = false;
    float level = 0.0f;     // console level as a fraction 0..1, kept by the strip refresh
    std::function<void()> onKindChanged;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Fader)
};

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The level display of one strip: the console level as a bar, the DAW's
    level as a marker. Writers set the fields and repaint; it notifies nobody. */
class FaderSlider : public juce::Component
{
public:
    explicit FaderSlider (int strip);

    /** Colours of the palette in colourScheme (0, 1 or 3); mode is the
        automation mode's low four bits, which these palettes ignore. */
    void updateColours (int mode);

    void paint (juce::Graphics&) override;

    int stripIndex = 0;
    float level = 0.0f;     // percent, 0..100
    float dawLevel = 0.0f;  // percent, 0..100
    int automationMode = 0;
    bool highlighted = false;
    bool touched = false;
    int groupDisplay = 0;
    int linkDisplay = 0;
    juce::uint8 compareDisplay = 0;
    juce::uint8 firstGlobalFlag = 0, secondGlobalFlag = 0, thirdFlag = 0;   // the console's global mode
    int colourScheme = 1;
    juce::Colour colours[4];
    bool showBars = true;
    bool readShowsConsole = false;
    bool markerVisible = true;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FaderSlider)
};

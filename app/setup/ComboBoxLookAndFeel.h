#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Combo boxes of the snapshot, strip layout and mix layout pages: a rounded
    body with a thin arrow sized from the text height, and nothing but the text
    while disabled. The text height follows the most recent layout or paint. */
class ComboBoxLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;

    float textHeight = 25.0f;
};

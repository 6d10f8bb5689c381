#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** An image button that its owner can show in white (the EDIT pencil while
    Ctrl is held). */
class HighlightImageButton : public juce::ImageButton
{
public:
    void paintButton (juce::Graphics& g, bool over, bool down) override
    {
        if (! highlighted)
        {
            juce::ImageButton::paintButton (g, over, down);
            return;
        }
        g.setOpacity (1.0f);
        g.setColour (juce::Colours::white);
        g.drawImageWithin (getNormalImage(), 0, 0, getWidth(), getHeight(), juce::RectanglePlacement::centred, true);
    }

    bool highlighted = false;
};

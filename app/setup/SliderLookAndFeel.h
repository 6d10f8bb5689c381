#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The controller's slider style (the plug-in's fader style of the same name is
    another class): a text box a twelfth of the slider wide whose font is two
    thirds of its height, and a track kept clear of the thumb at both ends. */
class SliderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    juce::Font getLabelFont (juce::Label&) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;
};

/** The setup page's noise-threshold slider: a wider value box, a fifth of the
    slider wide and two thirds of its height high, with the track after it. */
class NoiseSliderLookAndFeel : public SliderLookAndFeel
{
public:
    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;
};

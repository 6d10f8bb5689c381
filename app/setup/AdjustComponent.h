#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "setup/SetupLookAndFeel.h"
#include "mixview/TopMenuLookAndFeel.h"

/** Display bars of the level adjustment page: the bar follows the value and
    turns orange inside a target window. */
class AdjustSliderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    juce::Font getLabelFont (juce::Label&) override;
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle, juce::Slider&) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

    /** True when a value lies in the narrow window around a target of the style. */
    static bool isOnTarget (double value, bool vertical);
};

/** The fader level adjustment page: one display bar per fader in scale-adjust
    or VCA-balance layout, and the mode and exit buttons. */
class AdjustComponent : public juce::Component,
                        public juce::ChangeBroadcaster
{
public:
    AdjustComponent();
    ~AdjustComponent() override;

    /** 0 scale-adjust display, any other value VCA-balance display. */
    void setMode (int mode);

    /** Replaces the per-fader sliders and labels for a number of faders. */
    void setFaderCount (int count);

    /** Shows a fader's raw position (0..1023) on its bar and value label. */
    void showFaderPosition (int fader, int position);

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::OwnedArray<juce::TextButton> buttons; // 0 "SCALE ADJUST", 1 "VCA BALANCE", 2 "EXIT"
    juce::OwnedArray<juce::Slider> sliders;
    juce::OwnedArray<juce::Label> valueLabels;
    juce::OwnedArray<juce::Label> numberLabels;
    int requestCode = 0;
    bool scaleMode = true;
    int faderCount = 0;

    SetupLookAndFeel buttonStyle;
    AdjustSliderLookAndFeel sliderStyle;
    TopMenuLookAndFeel exitStyle;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AdjustComponent)
};

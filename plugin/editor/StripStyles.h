#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <atomic>

/** The 11 dB marks of a fader and where they sit, per console type and kind
    of fader. Positions are in units of 1/50 of the fader style's unit width. */
struct FaderScale
{
    static constexpr int marks = 11;

    std::array<float, marks> dbMarks { 0.0f, 5.0f, 10.0f, 15.0f, 20.0f, 25.0f, 30.0f, 35.0f, 40.0f, 60.0f, 101.0f };
    std::array<float, marks> markPositions {};
    std::array<float, marks - 1> markSlopes {};

    /** Fills the positions for a console type and strip kind (type 7 with an
        unknown kind keeps the positions it had), then the slopes. */
    void load (int consoleType, int stripKind);

    /** Position of a value in dB below the top: the top 1 dB sits on the
        first mark, the last segment extends past its mark. */
    float positionOf (float db) const noexcept;
};

/** The fader style: track, cap and shadow on the strip's scale. The cap
    follows one of the channel's positions chosen by the automation mode, not
    the slider's value. */
class SliderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    enum StripKind { largeStrip = 0, smallStrip = 1, masterFader = 2 };

    SliderLookAndFeel();

    void loadScale (int consoleType) { scale.load (consoleType, stripKind); }

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    void drawLinearSliderBackground (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                                     float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    void drawLinearSliderThumb (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                                float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    /** Where the cap's top edge goes, in scale units, for the current mode;
        modes without a position use the slider's own. */
    float capScalePosition (float sliderPos) const noexcept;

    static juce::Colour groupColour (int channel) noexcept;

    FaderScale scale;
    float unitWidth = 50.0f;
    int stripKind = largeStrip;
    bool smallFader = false;
    bool mixOn = false;
    float capOpacity = 1.0f;
    int channel = 0;

    // Written by the channel-state path, read while painting.
    std::atomic<bool> groupOn { false }, linkOn { false };
    std::atomic<int> consolePosition { 0 }, dawPosition { 0 }, dawTrim { 0 }, mode { 0 };

    juce::Image linkPicture, largeCapPicture, smallCapPicture, shadowPicture;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderLookAndFeel)
};

/** The strips' label style: the text fitted to the label, half alpha when
    disabled, a one-pixel outline. */
class LabelLookAndFeel : public juce::LookAndFeel_V4
{
public:
    LabelLookAndFeel() = default;
    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LabelLookAndFeel)
};

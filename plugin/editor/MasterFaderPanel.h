#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "StripStyles.h"

class PluginProcessor;

/** The bus compressor's gain-reduction meter: a fixed drawing. */
class Compressor : public juce::Component
{
public:
    Compressor();
    void paint (juce::Graphics&) override;

    juce::Image faceImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Compressor)
};

/** The master section of console type 7: the master fader, which follows the
    level reported for channel 0's small fader, beside the compressor drawing. */
class MasterFaderComponent : public juce::AudioProcessorEditor,
                             public juce::Timer
{
public:
    MasterFaderComponent (PluginProcessor&, juce::AudioProcessorValueTreeState&);
    ~MasterFaderComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    juce::Image tileImage, scaleImage, knobImage;
    SliderLookAndFeel faderLook;
    juce::Slider fader;
    Compressor meter;
    std::atomic<bool> levelChanged { false };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MasterFaderComponent)
};

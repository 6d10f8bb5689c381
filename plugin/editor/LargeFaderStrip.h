#pragma once

#include "SliderStrip.h"

/** The strip of the main fader panel: a background, the channel's number,
    its kind and an editable title on top of the common strip. */
class LargeFaderStrip : public SliderStrip
{
public:
    explicit LargeFaderStrip (int channel);
    ~LargeFaderStrip() override;

    void updateProcessorData (const juce::String& property, int value) override;
    void resized() override;

    juce::Label titleLabel, numberLabel, typeLabel;
    juce::ImageComponent background;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LargeFaderStrip)
};

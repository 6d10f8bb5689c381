#pragma once

#include "SliderStrip.h"

#include <array>

/** The strip of the small-fader row of console type 7: a cream cap, a small
    cut face and nine automation-control indicators. */
class SmallFaderStrip : public SliderStrip
{
public:
    static constexpr int indicatorCount = 9;

    explicit SmallFaderStrip (int channel);

    void updateProcessorData (const juce::String& property, int value) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    /** The row of indicator i, from the top. */
    static int indicatorRow (int index) noexcept;

    std::array<std::atomic<bool>, indicatorCount> indicators {};
    juce::Image background;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SmallFaderStrip)
};

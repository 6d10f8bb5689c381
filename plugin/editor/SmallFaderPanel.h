#pragma once

#include "FaderPanelLayout.h"
#include "MasterFaderPanel.h"
#include "SmallFaderStrip.h"

/** The small-fader row of console type 7: a small strip per Input fader of
    the view and the master fader over the column of the other faders. */
class SmallFaderPanel : public FaderPanelLayout
{
public:
    SmallFaderPanel (PluginProcessor&, juce::AudioProcessorValueTreeState&);
    ~SmallFaderPanel() override;

    void initializeObjects() override;
    void rebuildMixView() override;
    void enableObjects (bool on) override;

    void paint (juce::Graphics&) override {}
    void resized() override;

    juce::OwnedArray<SmallFaderStrip> smallStrips;
    MasterFaderComponent masterFader;
    int masterColumnStart = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SmallFaderPanel)
};

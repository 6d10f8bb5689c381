#pragma once

#include "FaderPanelLayout.h"
#include "LargeFaderStrip.h"

/** The main strips: one per console channel, the view's run of them shown in
    console order, and a link button between the strips of a pair. */
class LargeFaderPanel : public FaderPanelLayout
{
public:
    LargeFaderPanel (PluginProcessor&, juce::AudioProcessorValueTreeState&);
    ~LargeFaderPanel() override;

    /** The two link pictures. */
    void loadLinkImages();

    void initializeObjects() override;
    void rebuildMixView() override;
    void enableObjects (bool on) override;
    void parseConfigFile() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::OwnedArray<LargeFaderStrip> largeStrips;
    juce::OwnedArray<juce::ImageButton> linkButtons;
    juce::Image linkOffImage, linkOnImage;

private:
    void refreshTitles();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LargeFaderPanel)
};

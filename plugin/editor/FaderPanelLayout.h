#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class PluginProcessor;

/** What both fader panels share: the mix layout read from the layout file,
    the console order of its faders, and the view the bank and view size
    select. */
class FaderPanelLayout : public juce::AudioProcessorEditor
{
public:
    FaderPanelLayout (PluginProcessor&, juce::AudioProcessorValueTreeState&);

    virtual void initializeObjects() {}
    virtual void rebuildMixView() {}
    virtual void enableObjects (bool) {}
    /** Reads the layout file into the lists, then rebuilds the view. */
    virtual void parseConfigFile();

    /** The fader shown at a view position, or -1 when the position is empty
        or the fader has no strip among `stripCount`. */
    int faderAtViewPosition (int position, int stripCount) const;

    juce::Array<int> faderTypes, faderTitles, faderOrder;
    int panelQuonType = -1;

protected:
    /** The layout reader; the title numbers go to `titles`. */
    void readLayout (juce::Array<int>& titles);

    PluginProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;

private:
    void findOrderOfPos();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FaderPanelLayout)
};

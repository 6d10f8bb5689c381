#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <functional>

#include "GlobalSelectorButtons.h"

class PluginProcessor;

/** The left column of the window: console-wide switches, bank and view
    navigation, the global mode buttons and, on console type 7, the
    small-fader group. Presses go through `clicked`; `updateButtons` shows the
    processor's state. */
class MasterPanelComponent : public juce::AudioProcessorEditor
{
public:
    MasterPanelComponent (PluginProcessor&, juce::AudioProcessorValueTreeState&);

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The one dispatcher: group 2 bank steps, group 3 view sizes; the other
        groups refresh the buttons. */
    void clicked (int group, int index);

    /** Copies the processor's state into the buttons. */
    void updateButtons();

    std::function<void()> onViewChanged;
    GlobalModeButtonContainer globalModeButtons;
    SmallFaderButtonContainer smallFaderButtons;
    int requestedBank = 0;
    int panelQuonType = -1;
    juce::Image background;

    /** How many times the buttons were refreshed (the editor's poll drives it). */
    int buttonUpdates = 0;

private:
    PluginProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MasterPanelComponent)
};

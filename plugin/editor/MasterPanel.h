#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <functional>

#include "GlobalSelectorButtons.h"

class PluginProcessor;

/** The round face of the master panel's square buttons, its text sinking
    slightly while not pressed. */
class masterButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    masterButtonLookAndFeel();
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
};

/** The MIX button's face: "MIX ON" lit, "MIX OFF" unlit. */
class mixOnButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    mixOnButtonLookAndFeel();
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
};

/** The left column of the window: console-wide switches, bank and view
    navigation, the global mode buttons and, on console type 7, the
    small-fader group. Presses go through `clicked`; `updateButtons` shows the
    processor's state. */
class MasterPanelComponent : public juce::AudioProcessorEditor
{
public:
    MasterPanelComponent (PluginProcessor&, juce::AudioProcessorValueTreeState&);
    ~MasterPanelComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The one dispatcher: 0 mix, 1 read/write switches, 2 bank steps,
        3 view sizes, 4 status presets, 5 global modes, 6 global trim modes. */
    void clicked (int group, int index);

    /** Copies the processor's state into the buttons. */
    void updateButtons();

    std::function<void()> onViewChanged;

    /** How many times the buttons were refreshed (the editor's poll drives it). */
    int buttonUpdates = 0;

private:
    PluginProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;

public:
    GlobalModeButtonContainer globalModeButtons;
    SmallFaderButtonContainer smallFaderButtons;
    int requestedBank = 0;
    int panelQuonType = -1;
    juce::TextButton mixButton;
    juce::OwnedArray<juce::TextButton> readWriteButtons, bankButtons, viewButtons;
    juce::Image background;

private:
    mixOnButtonLookAndFeel mixOnLook;
    masterButtonLookAndFeel buttonLook;

    void stepBank (int index);
    uint8_t& readWriteSwitch (int index);
    void setParameter (const char* id, float value);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MasterPanelComponent)
};

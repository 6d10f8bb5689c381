#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <atomic>
#include <functional>

#include "LargeFaderPanel.h"
#include "common/DesktopOpener.h"
#include "MasterPanel.h"
#include "SmallFaderPanel.h"
#include "games/CorvatrisComponent.h"
#include "games/PongComponent.h"

class PluginProcessor;

/** The window the DAW shows for QuonArkbase. It shows the processor's state
    through a 33 ms poll of its fields, a listener on its channel-state tree
    and the strips' own 10 ms refresh, and reports the link to Corvala with a
    dimmed overlay while the link is down. */
class PluginProcessorEditor : public juce::AudioProcessorEditor,
                              public juce::Timer
{
public:
    PluginProcessorEditor (PluginProcessor&, juce::AudioProcessorValueTreeState&);
    ~PluginProcessorEditor() override;

    void paintOverChildren (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;

    /** The 33 ms poll. */
    void timerCallback() override;

    /** The overlay's text for a link state and console type. */
    static juce::String overlayTextFor (int connectionState, int consoleType);

    /** The channel-state tree's subscriber: strips, master fader, console type, games. */
    class ValueTreeListener : public juce::ValueTree::Listener
    {
    public:
        explicit ValueTreeListener (PluginProcessorEditor& e) : editor (e) {}
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;

    private:
        PluginProcessorEditor& editor;
    };

    /** The T window: a one-shot timer of its own, so the poll keeps its period. */
    struct KeyWindow : public juce::Timer
    {
        std::function<void()> onEnd;
        void timerCallback() override { stopTimer(); if (onEnd) onEnd(); }
    };

    static constexpr int pollMilliseconds = 33;
    static constexpr int tKeyWindowMilliseconds = 3000;
    static constexpr int layoutReloadWindowMilliseconds = 50;

    /** The usable area of the primary display; tests give their own. */
    std::function<juce::Rectangle<int>()> displayArea;

    /** Opens a file in the desktop's default application for it; tests record. */
    std::function<void (const juce::File&)> openWithDesktop;

    PluginProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;

    // Declared first, destroyed after the panels it feeds.
    std::unique_ptr<ValueTreeListener> treeListener;

    MasterPanelComponent masterPanel;
    LargeFaderPanel largePanel;
    SmallFaderPanel smallPanel;
    juce::TooltipWindow tooltipWindow { nullptr, 500 };
    PongComponent pong { GamesVariant::plugin };
    CorvatrisComponent corvatris { GamesVariant::plugin };
    juce::Label buildLabel, transportLabel;
    juce::String overlayText { "STARTING ARKBASE" };
    KeyWindow tKeyWindow;
    std::unique_ptr<juce::ResizableCornerComponent> resizer;

    std::atomic<int> editorQuonType { -1 };
    std::atomic<bool> typeChanged { false };
    bool smallSectionShown = false;
    bool overlayShown = false;
    int lastConnectionState = -1;
    int lastMixOn = -1;
    bool lastPlaying = false;
    uint8_t lastBlink = 0;
    bool buttonsDirty = true;
    bool pongKeyActive = false;
    int pongKeyStep = 0;
    int tKeyCount = 0;
    float faderAreaHeight = 0.0f, masterColumnWidth = 0.0f, stripWidth = 0.0f;
    int displayWidth = 0, displayHeight = 0;

    /** A console fader moved: the falling piece and the pong paddles follow. */
    void steerGames (int channel, int position);
    void takeGameReferences();

private:
    void applyConsoleType();
    void applyMixOn();
    void reloadLayoutWhenSaved();
    void setHeightLimits (int minimum, int maximum);

    DesktopOpener desktopOpener;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginProcessorEditor)
};

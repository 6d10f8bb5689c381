#pragma once

#include "mixview/MixGraphicsComponent.h"
#include <functional>

/** One automated switch of a strip; drawn square (IN, EQ) or round. */
class AutomatableButton : public juce::Component
{
public:
    AutomatableButton (int strip, int switchIndex);

    /** The colour it is drawn in, before the half opacity of a switch that is off. */
    juce::Colour fillColour() const;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    std::function<void()> onClick;
    int buttonId = 0;
    bool isOn = false;
    int colourMode = 0; // 0 idle grey, 1 green, 2 red
    bool isRound = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AutomatableButton)
};

/** The nine switches of one console strip. */
class AutomationStrip : public juce::Component
{
public:
    static constexpr int numSwitches = 9;

    explicit AutomationStrip (int strip);
    void resized() override;

    std::function<void (int switchIndex, bool requestedState)> onSwitch;
    int stripIndex = 0;
    juce::OwnedArray<AutomatableButton> buttons;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AutomationStrip)
};

/** The row titles beside the switch columns. */
class AutomationTitles : public juce::Component
{
public:
    void paint (juce::Graphics&) override;
    juce::StringArray rowTitles;
};

/** The mix page's automated-switches view: one column of nine switches per
    console strip, banks of eight columns centred on the view, the row titles
    left of the first Input column. A click records strip, switch and
    requested state and tells the listener. */
class AutoControlsView : public MixGraphicsComponent,
                         public juce::ChangeBroadcaster
{
public:
    AutoControlsView();

    void initializeObjects() override;
    void loadLayout() override;
    void resized() override;

    juce::OwnedArray<AutomationStrip> strips;
    AutomationTitles titles;
    int switchStrip = 0;
    int switchIndex = 0;
    bool switchOn = false;
    int stripCount = 0;
    int firstShownStrip = 0;

    /** Width of one column unit for a view a pixels wide holding b columns. */
    static float unitFor (int b, float a);

private:
    void switchClicked (int strip, int index, bool state);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AutoControlsView)
};

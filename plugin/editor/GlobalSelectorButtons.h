#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** The global mode buttons of the master panel. The editor sets the console
    type and asks for the buttons' visibility and words when the type changes;
    the buttons themselves come with the master panel's own work. */
class GlobalModeButtonContainer : public juce::Component
{
public:
    GlobalModeButtonContainer() = default;

    /** Shows the button set for the modifier keys held (none, shift, ctrl). */
    void showGlobalBtns (bool shift, bool ctrl);

    /** Sets the buttons' words for the console type. */
    void renameGlobalBtns();

    std::function<void (int group, int index)> onButtonClicked;
    int consoleType = -1;

    // What was last asked for, for the master panel and its tests.
    bool shiftShown = false, ctrlShown = false;
    int renamedForType = -1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlobalModeButtonContainer)
};

/** The small-fader button group of console type 7, in the master panel. */
class SmallFaderButtonContainer : public juce::Component
{
public:
    SmallFaderButtonContainer() = default;

    std::function<void (int group, int index)> onButtonClicked;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SmallFaderButtonContainer)
};

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One entry of a group or link row: group or link number index + 1. */
class GroupButton : public juce::Button
{
public:
    GroupButton (int index, juce::Colour colour);
    void paintButton (juce::Graphics&, bool over, bool down) override;

    /** Colour of row entry number 1..8 (the same in both rows). */
    static juce::Colour entryColour (int number);

    juce::Colour colour;
    int index = 0;
    bool used = false;
    bool nextFree = false;
    bool current = false;
    bool showNumber = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GroupButton)
};

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A two-part toggle: the left half is selected while the state is on, the
    right half while it is off. Clicking the selected half does nothing. */
class ToggleTextButton : public juce::Button
{
public:
    ToggleTextButton (const juce::String& left, const juce::String& right);

    /** True when a release at x falls on the half that is already selected. */
    bool isOverSelectedHalf (float x) const;

    void mouseUp (const juce::MouseEvent&) override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    juce::String leftText, rightText;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleTextButton)
};

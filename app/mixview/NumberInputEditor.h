#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A two-digit number field with up and down arrows, bounded by maximum. */
class NumberInputEditor : public juce::Component
{
public:
    NumberInputEditor();
    void resized() override;

    /** The value typed, limited to 0..maximum. */
    int getValue() const;
    void step (int delta);

    juce::TextEditor textField;
    std::unique_ptr<juce::ArrowButton> upButton, downButton;
    int maximum = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NumberInputEditor)
};

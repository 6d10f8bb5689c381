#pragma once

#include "setup/NumberInputLookAndFeel.h"

/** A whole-number field of up to two digits with up and down arrows; the
    value never exceeds maximum. An empty text counts as 0. */
class NumberInputEditor : public juce::Component
{
public:
    NumberInputEditor();
    ~NumberInputEditor() override;
    void resized() override;

    /** The text read as a decimal number (no digits: 0). */
    int getValue() const;

    /** Up: one more while below maximum. Down: one less down to 0. */
    void stepUp();
    void stepDown();

    /** Keeps the text at or below maximum; runs after every text change. */
    void enforceMaximum();

    NumberInputLookAndFeel style;
    juce::TextEditor textField;
    std::unique_ptr<juce::ArrowButton> upButton, downButton;
    int maximum = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NumberInputEditor)
};

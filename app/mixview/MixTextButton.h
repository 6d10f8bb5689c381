#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One button of the mix button bar, its captions, colours, place and
    click mode filled from the skin file. It never toggles itself. */
class MixTextButton : public juce::TextButton
{
public:
    MixTextButton();
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    /** Empties the eleven skin fields. */
    void clearSkinFields();

    /** The second caption line as shown: "A<>B" reads "A ↔ B" (the part before
        the first "<" and the part after the last ">"), unchanged when both parts are equal. */
    static juce::String shownSecondLine (const juce::String& line);

    /** Sets a skin field by attribute name (case-insensitive); false when unknown. */
    bool setSkinField (const juce::String& attribute, const juce::String& value);

    juce::String btnPos, btnOnTextL1, btnOnTextL2, btnOffTextL1, btnOffTextL2,
        btnOnColor, btnOffColor, btnBorderColor, btnTopColor, btnBottomColor, btnClickMode;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MixTextButton)
};

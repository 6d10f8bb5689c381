#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "common/FocusCaret.h"

/** Number fields of the setup, strip layout and mix layout pages: no background
    of their own while enabled, a dark box with a bottom line while disabled,
    and the editor's own look inside an alert window. */
class NumberInputLookAndFeel : public FocusCaretLookAndFeel<juce::LookAndFeel_V4>
{
public:
    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;
};

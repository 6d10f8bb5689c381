#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "common/FocusCaret.h"

/** A fader's own kind chooser: only its text, centred, over its background;
    no arrow, no outline, and its label is neither placed nor drawn. */
class EmptyBoxLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override {}
    void drawLabel (juce::Graphics&, juce::Label&) override {}
};

/** The fader blocks' number fields: a dark rounded box, outlined only while
    the field holds the keyboard focus. */
class NumberEditorLookAndFeel : public FocusCaretLookAndFeel<juce::LookAndFeel_V4>
{
public:
    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;
};

/*
 * Two editor styles: a combo box drawn as nothing but its centred text over its background colour,
 * and a number field with a dark rounded fill whose outline appears only under keyboard focus.
 */
#include "mixview/EditorStyles.h"

void EmptyBoxLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                        juce::ComboBox& box)
{
    if (! box.isEnabled()) // also false inside a disabled parent
        return;
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRect (0, 0, width, height);
    g.setColour (juce::Colour (0xffffffff));
    // Text is 85% of the box height, and never below 1, so a tiny box still gets a valid font.
    g.setFont (juce::jmax (1.0f, 0.85f * (float) height));
    g.drawText (box.getText(), 0, 0, width, height, juce::Justification::centred, true);
}

void NumberEditorLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor&)
{
    g.setColour (juce::Colour (0xff333333));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 5.0f);
}

void NumberEditorLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    // Disabled, read-only or unfocused fields get no outline; focus held by a child counts.
    if (! editor.isEnabled() || editor.isReadOnly() || ! editor.hasKeyboardFocus (true))
        return;
    g.setColour (editor.findColour (juce::TextEditor::focusedOutlineColourId));
    g.drawRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 6.0f, 2.0f);
}

/*
 * Paints number-entry editors three ways, chosen on each call by whether the editor's direct
 * parent is an alert window and whether the editor is enabled. Both methods test the same two
 * conditions, so background and outline stay consistent.
 */
#include "setup/NumberInputLookAndFeel.h"

namespace
{
bool insideAlertWindow (juce::TextEditor& editor)
{
    return dynamic_cast<juce::AlertWindow*> (editor.getParentComponent()) != nullptr;
}

// The corner radius is a ninth of the height in whole pixels, so a 40-pixel editor gets 4.
float cornerOf (int height) { return (float) (height / 9); }
} // namespace

void NumberInputLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    if (insideAlertWindow (editor))
    {
        g.setColour (editor.findColour (juce::TextEditor::backgroundColourId));
        g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, cornerOf (height));
        return;
    }

    if (editor.isEnabled()) // the page shows through behind the text
        return;

    g.setColour (juce::Colour (0xff212121));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, cornerOf (height));
    // A one-pixel line in the outline colour along the bottom row marks the disabled field.
    if (width > 0)
    {
        g.setColour (editor.findColour (juce::TextEditor::outlineColourId));
        g.fillRect (0, height - 1, width, 1);
    }
}

void NumberInputLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    if (insideAlertWindow (editor) || ! editor.isEnabled())
        return;

    // The focused colour is used only when the editor or one of its children holds focus and
    // typing is allowed.
    const bool focused = editor.hasKeyboardFocus (true) && ! editor.isReadOnly();
    g.setColour (editor.findColour (focused ? juce::TextEditor::focusedOutlineColourId : juce::TextEditor::outlineColourId));
    g.drawRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, cornerOf (height), 2.0f);
}

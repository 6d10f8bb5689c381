/*
 * Edits a small whole number through a text field and two arrow buttons. No value is stored apart
 * from the text: getValue parses it on every call. Typing and both arrows change the text with a
 * notification, so each change passes through enforceMaximum.
 */
#include "mixview/NumberInputEditor.h"

NumberInputEditor::NumberInputEditor()
{
    textField.setLookAndFeel (&style);
    // At most two characters, digits only, so the text can never be negative or above 99; maximum
    // clamps it further.
    textField.setInputRestrictions (2, "0123456789");
    textField.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff000000));
    // maximum is still 0 here, so the field starts as "0"; changing maximum later does not update
    // this text.
    textField.setText (juce::String (maximum), juce::dontSendNotification);
    // Clamping sets the text again and so triggers this callback once more, but the value is then
    // equal to maximum and nothing changes, so it does not loop.
    textField.onTextChange = [this] { enforceMaximum(); };
    addAndMakeVisible (textField);

    upButton = std::make_unique<juce::ArrowButton> ("up", 0.75f, juce::Colour (0xfff5f5f5));
    downButton = std::make_unique<juce::ArrowButton> ("down", 0.25f, juce::Colour (0xfff5f5f5));
    for (auto* b : { upButton.get(), downButton.get() })
    {
        // Holding an arrow repeats its click: the first repeat after 500 ms, then every 150 ms.
        b->setRepeatSpeed (500, 150, 100);
        addAndMakeVisible (b);
    }
    upButton->onClick = [this] { stepUp(); };
    downButton->onClick = [this] { stepDown(); };
}

NumberInputEditor::~NumberInputEditor()
{
    // Detaches style so the field no longer refers to it when the members are destroyed.
    textField.setLookAndFeel (nullptr);
}

int NumberInputEditor::getValue() const
{
    return textField.getText().getIntValue();
}

void NumberInputEditor::enforceMaximum()
{
    // Example: with maximum 12, typing "15" turns the text into "12".
    if (getValue() > maximum)
        textField.setText (juce::String (maximum), true);
}

void NumberInputEditor::stepUp()
{
    const auto v = getValue();
    if (v < maximum)
        textField.setText (juce::String (v + 1), true);
}

void NumberInputEditor::stepDown()
{
    const auto v = getValue();
    // At 0, or with empty text, the text is rewritten as "0".
    textField.setText (juce::String (v > 0 ? v - 1 : v), true);
}

void NumberInputEditor::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // The font is half the height, but at least 1, so very small heights still give a valid font.
    textField.setFont (juce::Font ((float) juce::jmax (1, h / 2)));
    textField.applyFontToAllText (textField.getFont());
    textField.setBounds (0, 0, w, h);
    textField.setIndents (juce::jmax (4, h / 6), h / 4);
    textField.setBorder ({});
    // Example: with a height of 40, the arrows are 15 px squares at two-thirds of the width, up at
    // y 8 and down at y 22.
    upButton->setBounds (2 * w / 3, h / 5, 3 * h / 8, 3 * h / 8);
    downButton->setBounds (2 * w / 3, 11 * h / 20, 3 * h / 8, 3 * h / 8);
}

#include "mixview/NumberInputEditor.h"

NumberInputEditor::NumberInputEditor()
{
    textField.setInputRestrictions (2, "0123456789");
    textField.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff000000));
    textField.setText (juce::String (maximum), juce::dontSendNotification);
    textField.onTextChange = [this]
    {
        if (textField.getText().getIntValue() > maximum)
            textField.setText (juce::String (maximum), juce::dontSendNotification);
    };
    addAndMakeVisible (textField);

    upButton = std::make_unique<juce::ArrowButton> ("up", 0.75f, juce::Colour (0xfff5f5f5));
    downButton = std::make_unique<juce::ArrowButton> ("down", 0.25f, juce::Colour (0xfff5f5f5));
    for (auto* b : { upButton.get(), downButton.get() })
    {
        b->setRepeatSpeed (500, 150, 100);
        addAndMakeVisible (b);
    }
    upButton->onClick = [this] { step (1); };
    downButton->onClick = [this] { step (-1); };
}

int NumberInputEditor::getValue() const
{
    return juce::jlimit (0, juce::jmax (0, maximum), textField.getText().getIntValue());
}

void NumberInputEditor::step (int delta)
{
    const auto value = juce::jlimit (0, juce::jmax (0, maximum), textField.getText().getIntValue() + delta);
    textField.setText (juce::String (value), juce::dontSendNotification);
}

void NumberInputEditor::resized()
{
    auto area = getLocalBounds();
    auto arrows = area.removeFromRight (getHeight() / 2);
    textField.setBounds (area);
    upButton->setBounds (arrows.removeFromTop (arrows.getHeight() / 2));
    downButton->setBounds (arrows);
}

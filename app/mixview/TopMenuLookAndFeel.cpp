#include "mixview/TopMenuLookAndFeel.h"

void TopImgBtnLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    if (! image.isValid())
        return;

    const auto area = button.getLocalBounds().toFloat().reduced (button.getHeight() * 0.2f);
    g.setColour (button.getToggleState() ? juce::Colours::white : juce::Colour (0xfff17a26));
    g.drawImage (image, area, juce::RectanglePlacement::centred, true);
}

/*
 * Draws a picture tab's image as a stencil in the state colour, scaled to fit and centred inside
 * an inset of a quarter of the button height on each side; with no valid image nothing is drawn.
 */
#include "mixview/TopMenuLookAndFeel.h"

void TopImgBtnLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // The picture is a stencil: only its alpha counts, painted in the state's colour.
    if (button.getToggleState())
        g.setColour (juce::Colours::white);
    else
        g.setColour (juce::Colour (0xfff17a26).withAlpha (button.isEnabled() ? 1.0f : 0.3f));

    if (! image.isValid())
        return;

    // At height 40 the inset is 10.
    const auto inset = 0.25f * (float) button.getHeight();
    const juce::Rectangle<float> area (inset, inset, juce::jmax (0.0f, (float) button.getWidth() - 2.0f * inset),
                                       juce::jmax (0.0f, (float) button.getHeight() - 2.0f * inset));
    g.drawImage (image, area, juce::RectanglePlacement::centred, true);
}

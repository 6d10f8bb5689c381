/*
 * Draws combo boxes and their labels around one shared textHeight. getComboBoxFont and drawLabel
 * set it from the current box or label, and positionComboBoxText and drawComboBox size the text
 * area and the arrow from whichever value was set last. Nothing but the text is drawn for a
 * disabled box.
 */
#include "setup/ComboBoxLookAndFeel.h"

void ComboBoxLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int, int)
{
    g.fillAll (juce::Colour (0xff333333));
}

void ComboBoxLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                        juce::ComboBox& box)
{
    if (! box.isEnabled()) // also false inside a disabled parent
        return;

    // Corners are square inside a choice property component and 3 pixels elsewhere; the outline is
    // inset half a pixel so its 1-pixel stroke stays inside the box.
    const float corner = box.findParentComponentOfClass<juce::ChoicePropertyComponent>() != nullptr ? 0.0f : 3.0f;

    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, corner);
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRoundedRectangle (0.5f, 0.5f, (float) juce::jmax (width - 1, 0), (float) juce::jmax (height - 1, 0), corner, 1.0f);

    // The arrow is a shallow V one textHeight wide, starting 1.4 textHeights from the right edge.
    // For a 200 by 40 box textHeight is 18, so x0 is 174 and the points are (176.25, 20), (183,
    // 23.6) and (189.75, 20).
    const float s = textHeight;
    const auto x0 = (float) (int) ((float) width + (-14.0f * s) / 10.0f);
    const auto m = (float) (height / 2);
    juce::Path arrow;
    arrow.startNewSubPath (x0 + 0.125f * s, m);
    arrow.lineTo (x0 + (float) ((int) s / 2), m + 0.2f * s);
    arrow.lineTo (x0 + (float) (int) s - 0.125f * s, m);
    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withAlpha ((juce::uint8) 0xe6));
    g.strokePath (arrow, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

juce::Font ComboBoxLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    textHeight = 0.45f * (float) box.getHeight();
    return juce::Font (textHeight);
}

void ComboBoxLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The width uses the text height of the previous layout or paint.
    label.setBounds (5, 1, (int) ((float) box.getWidth() - 1.5f * textHeight), box.getHeight() - 2);
    // Calling getComboBoxFont here refreshes textHeight for the next drawComboBox.
    label.setFont (getComboBoxFont (box));
}

void ComboBoxLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    // While editing, no text is drawn here, only the frame below, in the outline colour when the
    // label is enabled.
    if (label.isBeingEdited())
    {
        if (label.isEnabled())
            g.setColour (label.findColour (juce::Label::outlineColourId));
    }
    else
    {
        // Storing the label's font height also changes the arrow size of the next combo box drawn.
        textHeight = getLabelFont (label).getHeight();
        auto withNinetyPercent = [] (juce::Colour c)
        {
            return c.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (c.getAlpha() * 0.9f)));
        };

        g.setColour (withNinetyPercent (label.findColour (juce::Label::textColourId)));
        g.setFont (juce::Font (textHeight));
        const auto textArea = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
        // Allows as many lines as whole text heights fit, but at least one: a 30-pixel area with
        // 18-pixel text gives one line.
        g.drawFittedText (label.getText(), textArea, label.getJustificationType(),
                          juce::jmax (1, (int) ((float) textArea.getHeight() / textHeight)),
                          label.getMinimumHorizontalScale());
        g.setColour (withNinetyPercent (label.findColour (juce::Label::outlineColourId)));
    }

    g.drawRect (label.getLocalBounds().toFloat(), 1.0f);
}

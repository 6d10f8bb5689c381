/*
 * Shows two captions side by side and selects one through the Button toggle state: on selects the
 * left half, off the right. mouseUp drops releases over the half already selected, so only a click
 * on the other half reaches Button::mouseUp and toggles.
 */
#include "mixview/ToggleTextButton.h"

ToggleTextButton::ToggleTextButton (const juce::String& left, const juce::String& right)
    : juce::Button ("ToggleTextButton"), leftText (left), rightText (right)
{
    setClickingTogglesState (true);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

bool ToggleTextButton::isOverSelectedHalf (float x) const
{
    // The half is measured from x 0 with integer division: at width 108 it is 50, so a release at
    // x 60 counts as the right half.
    const auto half = juce::jmax (0, getWidth() - 8) / 2;
    const bool inRightHalf = (float) half <= x;
    return inRightHalf != getToggleState();
}

void ToggleTextButton::mouseUp (const juce::MouseEvent& e)
{
    if (isOverSelectedHalf (e.position.x))
    {
        // Skipping Button::mouseUp means no click and no toggle; only the pressed look is reset.
        setState (isMouseOver() ? buttonOver : buttonNormal); // released without a click
        return;
    }
    juce::Button::mouseUp (e);
}

void ToggleTextButton::paintButton (juce::Graphics& g, bool, bool)
{
    const auto w = (float) juce::jmax (0, getWidth() - 8);
    const auto h = (float) juce::jmax (0, getHeight() - 8);
    const auto r = 0.4f * h;
    const bool leftSelected = getToggleState();

    g.setColour (juce::Colour (0xff000000));
    g.fillRoundedRectangle (4.0f, 4.0f, w, h, r);

    juce::Path left, right;
    left.addRoundedRectangle (4.0f, 4.0f, w / 2.0f, h, r, r, true, false, true, false);
    right.addRoundedRectangle (4.0f + w / 2.0f, 4.0f, w / 2.0f, h, r, r, false, true, false, true);
    const juce::Colour grey (0xff808080), orange (0xffff8010);
    g.setColour (grey);
    // The unselected outline goes first in grey, so the selected one is stroked over it in orange
    // along their shared middle edge.
    g.strokePath (leftSelected ? right : left, juce::PathStrokeType (1.0f));
    g.setColour (orange);
    g.strokePath (leftSelected ? left : right, juce::PathStrokeType (1.0f));

    g.setFont (juce::jmax (1.0f, 0.6f * h));
    g.setColour (leftSelected ? orange : grey);
    g.drawText (leftText, 4, 4, (int) (w / 2.0f), (int) h, juce::Justification::centred, true);
    g.setColour (leftSelected ? grey : orange);
    g.drawText (rightText, (int) (4.0f + w / 2.0f), 4, (int) (w / 2.0f), (int) h, juce::Justification::centred, true);
}

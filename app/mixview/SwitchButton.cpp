/*
 * Draws the switch's dark track and its state caption, and keeps the knob child heading for the
 * end that matches the toggle state. Clicks flip the toggle state; each paint asks knobTarget
 * where the knob belongs and starts a slide on the animator only when that target is new, while
 * resized jumps the knob into place with no animation.
 */
#include "mixview/SwitchButton.h"

#include <cmath>

namespace
{
// std::nearbyint rounds in the current rounding mode, to nearest with ties to even by default, so
// 18.5 gives 18 and 19.5 gives 20.
int roundHalfEven (float v) { return (int) std::nearbyint (v); }
} // namespace

SwitchButton::SwitchButton() : juce::Button ("SwitchButton")
{
    setClickingTogglesState (true);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    // The knob lets clicks through, so pressing on it still toggles the button.
    knob.setInterceptsMouseClicks (false, false);
    knob.setWantsKeyboardFocus (false);
    addAndMakeVisible (knob);
}

SwitchButton::~SwitchButton()
{
    // Stops any slide where it is, before the knob and the animator go away.
    animator.cancelAllAnimations (false);
}

void SwitchButton::resized()
{
    const auto d = (float) juce::jmax (0, getHeight() - 8);
    const auto size = roundHalfEven (juce::jmax (0.0f, d - 2.0f));
    const auto x = isOn() ? (float) juce::jmax (0, getWidth() - 8) + 5.0f - d : 5.0f;
    animator.cancelAnimation (&knob, false);
    knob.setBounds ((int) x, 5, size, size);
}

juce::Rectangle<int> SwitchButton::knobTarget() const
{
    const auto w = (float) juce::jmax (0, getWidth() - 8);
    const auto h = (float) juce::jmax (0, getHeight() - 8);
    const auto size = roundHalfEven (juce::jmax (0.0f, h - 2.0f));
    // For a 60 x 28 button: w is 52 and h is 20, so the knob is 18 square, at x 38 (38.5 rounded
    // to even) when on and at x 4 when off.
    return { isOn() ? roundHalfEven (w - h + 6.5f) : 4, 5, size, size };
}

void SwitchButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto w = (float) juce::jmax (0, getWidth() - 8);
    const auto h = (float) juce::jmax (0, getHeight() - 8);
    g.setColour (juce::Colour (0xff111111));
    g.fillRoundedRectangle (4.0f, 4.0f, w, h, 0.4f * h);

    // Only a changed target starts a slide, so repaints mid-slide leave it running.
    const auto target = knobTarget();
    if (knob.getBounds() != target && animator.getComponentDestination (&knob) != target)
        animator.animateComponent (&knob, target, 1.0f, slideTime, false, 0.5, 0.5);

    g.setColour (juce::Colours::white);
    g.setFont (juce::jmax (1.0f, 0.33f * (float) getHeight()));
    if (isOn())
        g.drawText (onText, 2, 0, (int) ((float) getWidth() - h), getHeight(), juce::Justification::centred, true);
    else
        g.drawText (offText, (int) (h - 2.5f), 0, (int) ((float) getWidth() - h), getHeight(), juce::Justification::centred, true);

    knob.colour = isOn() ? juce::Colour (0xffff8010) : juce::Colour (0xff666666);
    knob.opacity = highlighted || down ? 1.0f : 0.8f;
    knob.repaint();
}

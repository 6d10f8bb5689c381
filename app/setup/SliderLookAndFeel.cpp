/*
 * Lays out the setup page's sliders. The base style sizes the value box from the slider's own
 * width and height and places it by the chosen text-box position. It then gives the track what is
 * left, inset by the thumb radius along its axis so the thumb stays inside at both ends. The noise
 * style reuses that layout and redoes it only for a horizontal, non-bar slider with the box on the
 * left, where it widens the box and starts the track after it.
 */
#include "setup/SliderLookAndFeel.h"

juce::Font SliderLookAndFeel::getLabelFont (juce::Label& label)
{
    // Two thirds of the label's height, so a 30-pixel text box gets a 20-point font.
    return juce::Font ((float) (2 * label.getHeight()) / 3.0f);
}

juce::Slider::SliderLayout SliderLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    using S = juce::Slider;
    const int w = slider.getWidth(), h = slider.getHeight();
    // The text box is a twelfth of the width and eight ninths of the height: a 240 x 36 slider
    // gets a 20 x 32 box.
    const int tw = juce::jmax (0, w / 12), th = juce::jmax (0, (8 * h) / 9);
    const auto style = slider.getSliderStyle();
    const auto position = slider.getTextBoxPosition();
    const bool bar = style == S::LinearBar || style == S::LinearBarVertical;

    S::SliderLayout layout;
    if (position != S::NoTextBox)
    {
        // A bar slider draws its value over the whole bar, so its text box covers all of it.
        if (bar)
            layout.textBoxBounds = slider.getLocalBounds();
        else if (position == S::TextBoxLeft)
            layout.textBoxBounds = { 0, (h - th) / 2, tw, th };
        else if (position == S::TextBoxRight)
            layout.textBoxBounds = { w - tw, (h - th) / 2, tw, th };
        else if (position == S::TextBoxAbove)
            layout.textBoxBounds = { (w - tw) / 2, 0, tw, th };
        else
            layout.textBoxBounds = { (w - tw) / 2, h - th, tw, th };
    }

    if (bar)
    {
        // Bars keep a one-pixel margin and skip the thumb inset below.
        layout.sliderBounds = { 1, 1, juce::jmax (0, w - 2), juce::jmax (0, h - 2) };
        return layout;
    }

    auto area = juce::Rectangle<int> (0, 0, w, h);
    switch (position)
    {
        // The left box takes 1.1 times its width, leaving a small gap before the track: 22 pixels
        // for a 20-pixel box. Each removal is capped at the slider's size so the area never goes
        // negative.
        case S::TextBoxLeft:  area.removeFromLeft (juce::jmin (w, (int) (1.1 * tw))); break;
        case S::TextBoxRight: area.removeFromRight (juce::jmin (w, tw)); break;
        case S::TextBoxAbove: area.removeFromTop (juce::jmin (h, th)); break;
        case S::TextBoxBelow: area.removeFromBottom (juce::jmin (h, th)); break;
        case S::NoTextBox:    break;
    }

    // Only linear, two-value and three-value styles lose a thumb radius at each end along their
    // axis; other styles keep the full area.
    const int t = getSliderThumbRadius (slider);
    if (style == S::LinearHorizontal || style == S::TwoValueHorizontal || style == S::ThreeValueHorizontal)
        area = { area.getX() + t, area.getY(), juce::jmax (0, area.getWidth() - 2 * t), area.getHeight() };
    else if (style == S::LinearVertical || style == S::TwoValueVertical || style == S::ThreeValueVertical)
        area = { area.getX(), area.getY() + t, area.getWidth(), juce::jmax (0, area.getHeight() - 2 * t) };

    layout.sliderBounds = area;
    return layout;
}

juce::Slider::SliderLayout NoiseSliderLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    auto layout = SliderLookAndFeel::getSliderLayout (slider);
    // Any other arrangement keeps the base layout unchanged.
    if (slider.getTextBoxPosition() != juce::Slider::TextBoxLeft || ! slider.isHorizontal() || slider.isBar())
        return layout;

    const int w = slider.getWidth(), h = slider.getHeight();
    // For a 300 x 30 slider the box is 60 x 20, centred at y 5, and the track starts at 66 plus
    // the thumb radius.
    const int tw = juce::jmax (0, w / 5), th = juce::jmax (0, (2 * h) / 3);
    layout.textBoxBounds = { 0, (h - th) / 2, tw, th };

    const int start = juce::jmin (w, (int) (1.1 * tw));
    const int t = getSliderThumbRadius (slider);
    layout.sliderBounds = { start + t, 0, juce::jmax (0, w - start - 2 * t), h };
    return layout;
}

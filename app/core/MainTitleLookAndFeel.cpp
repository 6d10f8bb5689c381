/*
 * Supplies the main window's title-bar buttons: the look-and-feel builds minimise, maximise and
 * close shapes in unit coordinates, and each button scales its shape into a centred square when
 * painted. Maximise shows a second, toggled shape when its toggle state is on.
 */
#include "core/MainTitleLookAndFeel.h"

LookAndFeel_V4_DocumentWindowButton::LookAndFeel_V4_DocumentWindowButton (const juce::String& name, juce::Colour c,
                                                                          const juce::Path& normal, const juce::Path& toggled)
    : juce::Button (name), colour (c), normalShape (normal), toggledShape (toggled)
{
}

void LookAndFeel_V4_DocumentWindowButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const juce::Colour background (0xff222222);
    // Only the top 90% is painted; a height of 30 gives 27 rows.
    const juce::Rectangle<int> area (0, 0, getWidth(), (int) ((float) getHeight() * 0.9f));
    g.setColour (background);
    g.fillRect (area);

    // Disabled or pressed buttons draw with alpha 0x99.
    auto drawColour = (! isEnabled() || down) ? colour.withAlpha ((juce::uint8) 0x99) : colour;

    // Hover inverts the colours: the area takes the button colour and the shape takes the
    // background.
    if (highlighted)
    {
        g.setColour (drawColour);
        g.fillRect (area);
        drawColour = background;
    }

    g.setColour (drawColour);
    const auto& shape = getToggleState() ? toggledShape : normalShape;
    const float side = (float) getHeight();
    // The square's side equals the height, reduced by 30% on each edge; a height of 30 leaves a
    // 12-pixel square.
    auto square = juce::Rectangle<float> (side, side).withCentre (getLocalBounds().toFloat().getCentre())
                      .reduced (side * 0.3f);
    g.fillPath (shape, shape.getTransformToScaleToFit (square, true));
}

juce::Button* MainTitleLookAndFeel::createDocumentWindowButton (int buttonType)
{
    // Paths span 0 to 1 and are scaled at paint time, so 0.15 is relative to the button size.
    constexpr float thickness = 0.15f;
    juce::Path shape;

    if (buttonType == juce::DocumentWindow::minimiseButton)
    {
        shape.addLineSegment ({ 0.0f, 0.5f, 1.0f, 0.5f }, thickness);
        return new LookAndFeel_V4_DocumentWindowButton ("minimise", juce::Colours::white, shape, shape);
    }

    if (buttonType == juce::DocumentWindow::maximiseButton)
    {
        shape.addLineSegment ({ 0.0f, 0.0f, 0.0f, 1.0f }, thickness);
        shape.addLineSegment ({ 0.0f, 0.0f, 1.0f, 0.0f }, thickness);
        shape.addLineSegment ({ 1.0f, 0.0f, 1.0f, 1.0f }, thickness);
        shape.addLineSegment ({ 0.0f, 1.0f, 1.0f, 1.0f }, thickness);

        juce::Path fullscreen;
        fullscreen.startNewSubPath (45.0f, 100.0f);
        fullscreen.lineTo (0.0f, 100.0f);
        fullscreen.lineTo (0.0f, 0.0f);
        fullscreen.lineTo (100.0f, 0.0f);
        fullscreen.lineTo (100.0f, 45.0f);
        fullscreen.addRectangle (45.0f, 45.0f, 100.0f, 100.0f);
        // The path is stroked because paintButton fills shapes; the 0–100 grid scale is irrelevant
        // after fitting.
        juce::PathStrokeType (30.0f).createStrokedPath (fullscreen, fullscreen);
        return new LookAndFeel_V4_DocumentWindowButton ("maximise", juce::Colours::white, shape, fullscreen);
    }

    if (buttonType == juce::DocumentWindow::closeButton)
    {
        shape.addLineSegment ({ 0.0f, 0.0f, 1.0f, 1.0f }, thickness);
        shape.addLineSegment ({ 1.0f, 0.0f, 0.0f, 1.0f }, thickness);
        return new LookAndFeel_V4_DocumentWindowButton ("close", juce::Colours::white, shape, shape);
    }

    // Any other button type gets no button from here.
    return nullptr;
}

#pragma once

#include <juce_graphics/juce_graphics.h>

/** The strip widgets fill a shape and then stroke it at full opacity with a
    thin mitred line, so even a transparent fill leaves a fine black edge. */
inline void fillAndOutline (juce::Graphics& g, const juce::Path& shape)
{
    g.fillPath (shape);
    g.setOpacity (1.0f);
    g.strokePath (shape, juce::PathStrokeType (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

/** The same for a rectangle, drawn as rectangles: the 0.5 px mitred outline is
    a band a quarter pixel either side of each edge. Strips repaint at the
    faders' pace, and filling rectangles costs far less than stroking a path. */
inline void fillAndOutline (juce::Graphics& g, float x, float y, float w, float h)
{
    const auto r = juce::Rectangle<float>::leftTopRightBottom (juce::jmin (x, x + w), juce::jmin (y, y + h),
                                                               juce::jmax (x, x + w), juce::jmax (y, y + h));
    g.fillRect (r);
    g.setOpacity (1.0f);

    constexpr float t = 0.25f;
    const auto outer = r.expanded (t);
    if (r.getWidth() <= 2.0f * t || r.getHeight() <= 2.0f * t)
    {
        // The bands meet. A rectangle with no height (or width) strokes as a
        // line a whole pixel thick that stops at the ends.
        if (r.getHeight() == 0.0f)
            g.fillRect (r.expanded (0.0f, 2.0f * t));
        else if (r.getWidth() == 0.0f)
            g.fillRect (r.expanded (2.0f * t, 0.0f));
        else
            g.fillRect (outer);
        return;
    }

    // Top and bottom bands span the corners; the side bands fit between them.
    g.fillRect (outer.withHeight (2.0f * t));
    g.fillRect (outer.withTop (outer.getBottom() - 2.0f * t));
    const auto sides = r.reduced (0.0f, t);
    g.fillRect (sides.withX (outer.getX()).withWidth (2.0f * t));
    g.fillRect (sides.withX (r.getRight() - t).withWidth (2.0f * t));
}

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

inline void fillAndOutline (juce::Graphics& g, float x, float y, float w, float h)
{
    juce::Path shape;
    shape.addRectangle (x, y, w, h);
    fillAndOutline (g, shape);
}

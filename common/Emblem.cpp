/*
 * Draws the emblem as vector paths in a unit square stretched to any area, and renders and keeps
 * one image per pixel size behind a mutex, so every caller asking for a size gets the picture made
 * by the first. Invalid sizes give a null image and nothing is stored.
 */
#include "Emblem.h"

#include <map>
#include <mutex>

namespace corvala
{
namespace
{
const juce::Colour orange { 0xfff17a26 };
const juce::Colour charcoal { 0xff232323 };
} // namespace

void drawEmblem (juce::Graphics& g, juce::Rectangle<float> area)
{
    if (area.isEmpty())
        return;

    // Drawn in a unit square, then stretched to the area.
    const auto toArea = juce::AffineTransform::scale (area.getWidth(), area.getHeight())
                            .translated (area.getX(), area.getY());

    juce::Path disc;
    disc.addEllipse (0.0f, 0.0f, 1.0f, 1.0f);
    g.setColour (orange);
    g.fillPath (disc, toArea);

    juce::Path ring;
    ring.addEllipse (0.06f, 0.06f, 0.88f, 0.88f);
    // Replaces the ellipse with the outline of its 0.035-wide stroke, so filling it paints a thin
    // ring rather than a disc.
    juce::PathStrokeType (0.035f).createStrokedPath (ring, ring);
    g.setColour (charcoal);
    g.fillPath (ring, toArea);

    // Eight petals around the centre, each an ellipse pointing outwards.
    juce::Path petals;
    // Each petal spans 0.06 to 0.36 above its own centre before being turned by i × 45° and moved
    // to (0.5, 0.5). The petals are filled in charcoal, the colour still set from the ring.
    for (int i = 0; i < 8; ++i)
    {
        juce::Path petal;
        petal.addEllipse (-0.075f, -0.36f, 0.15f, 0.30f);
        petal.applyTransform (juce::AffineTransform::rotation ((float) i * juce::MathConstants<float>::pi / 4.0f)
                                  .translated (0.5f, 0.5f));
        petals.addPath (petal);
    }
    g.fillPath (petals, toArea);

    juce::Path heart;
    heart.addEllipse (0.42f, 0.42f, 0.16f, 0.16f);
    g.setColour (orange);
    g.fillPath (heart, toArea);
    juce::Path dot;
    dot.addEllipse (0.465f, 0.465f, 0.07f, 0.07f);
    g.setColour (charcoal);
    g.fillPath (dot, toArea);
}

juce::Image emblemImage (int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};

    // Guarded because more than one thread may ask for a size at once; made[] inserts a null image
    // for a new size, and that null image is what triggers drawing.
    static std::mutex lock;
    static std::map<std::pair<int, int>, juce::Image> made;
    const std::lock_guard<std::mutex> guard (lock);
    auto& image = made[{ width, height }];
    if (image.isNull())
    {
        image = juce::Image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        drawEmblem (g, juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height));
    }
    return image;
}
} // namespace corvala

#pragma once

#include <juce_graphics/juce_graphics.h>

namespace corvala
{
/** The application's emblem, drawn by code: an orange disc carrying a
    charcoal ring and a round eight-petal flower. Every page, window and game
    that shows the emblem takes its picture from here, at the size its page
    names (for example 1000 x 984, 1024 x 1024 or 512 x 512). Pictures are made
    once per size and kept. */
juce::Image emblemImage (int width, int height);

/** Draws the emblem into `area` (stretched to it). */
void drawEmblem (juce::Graphics& g, juce::Rectangle<float> area);
} // namespace corvala

#pragma once

#include <juce_graphics/juce_graphics.h>

/** The MIDI status page's pictures, drawn by code once and kept. */
namespace StatusArtwork
{
    /** A glossy round link lamp, 282 x 282 with alpha. */
    juce::Image greenLamp();
    juce::Image greyLamp();
    juce::Image orangeLamp();
}

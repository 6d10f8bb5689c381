#pragma once

#include <juce_graphics/juce_graphics.h>

/** The falling-blocks game's pictures, drawn once at their own sizes and kept. */
namespace games::artwork
{
/** 162 x 162: a dark grey square with an orange border. */
const juce::Image& boardCell();

/** 160 x 160: a solid orange square with a thin black border. */
const juce::Image& flashCell();

/** The next-piece preview of a piece type in its spawn rotation: types 0 to 5
    on a 3 x 3 grid of 487 x 487, the I piece (6) on a 4 x 4 grid of 648 x 648. */
const juce::Image& preview (int type);
} // namespace games::artwork

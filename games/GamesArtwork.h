#pragma once

#include <juce_graphics/juce_graphics.h>

/** The games' pictures, drawn once at their own sizes and kept. */
namespace games::artwork
{
/** 162 x 162: a dark grey square with an orange border. */
const juce::Image& boardCell();

/** 160 x 160: a solid orange square with a thin black border. */
const juce::Image& flashCell();

/** The next-piece preview of a piece type in its spawn rotation: types 0 to 5
    on a 3 x 3 grid of 487 x 487, the I piece (6) on a 4 x 4 grid of 648 x 648. */
const juce::Image& preview (int type);

/** 106 x 267: a fader cap standing upright, the pong paddles. */
const juce::Image& faderCapUpright();

/** 267 x 106: the same cap lying on its side, the breakout paddle. */
const juce::Image& faderCapLying();
} // namespace games::artwork

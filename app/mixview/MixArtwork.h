#pragma once

#include <juce_graphics/juce_graphics.h>

/** Pictures of the mix view and its tab bar, drawn by code once at their
    own size and kept for the program's life. */
namespace MixArtwork
{
/** The help tab's question mark: black on transparent, 296 x 296. */
const juce::Image& questionMark();

/** The server tab's globe: black on transparent, 195 x 195. */
const juce::Image& globe();
} // namespace MixArtwork

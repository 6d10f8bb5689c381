#pragma once

#include <juce_graphics/juce_graphics.h>

/** The pictures of the status and technician pages, drawn by code once and kept. */
namespace StatusArtwork
{
    /** A glossy round link lamp, 282 x 282 with alpha. */
    juce::Image greenLamp();
    juce::Image greyLamp();
    juce::Image orangeLamp();

    /** The servo page's test-panel icon: four green level bars, 100 x 102. */
    juce::Image testPanelIcon();

    /** The servo page's revert picture: a curved arrow pointing left, 252 x 200,
        opaque where the arrow is so that a button can draw it as a silhouette. */
    juce::Image revertArrow();
}

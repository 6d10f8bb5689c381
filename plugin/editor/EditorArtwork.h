#pragma once

#include <juce_graphics/juce_graphics.h>

/** The plug-in window's pictures, drawn by code at their own pixel sizes.
    Each is made once, on first use, and kept for the process's life; callers
    scale them to their bounds. This file is the generator: change a picture
    here. */
namespace EditorArtwork
{
    // Strips
    juce::Image largeStripBackground();   // 44 x 462, light grey
    juce::Image smallStripBackground();   // 204 x 866, mid grey

    // Mode selector tiles, rounded squares
    juce::Image modeOffTile();            // 498 x 499, grey
    juce::Image modeWriteTile();          // 499 x 498, red
    juce::Image modeReadTile();           // 498 x 499, green
    juce::Image modeTouchTile();          // 499 x 498, orange

    // Cut button, amber frame
    juce::Image cutOffTile();             // 45 x 45, cream face
    juce::Image cutOnTile();              // 45 x 45, red face

    // Fader style
    juce::Image largeCap();               // 22 x 52, grey with a black line across
    juce::Image smallCap();               // 106 x 267, cream with a black line across
    juce::Image capShadow();              // 47 x 80, translucent black
    juce::Image linkBadge();              // 75 x 75, grey disc

    // Panels, master panel and master fader
    juce::Image linkOffButton();          // 40 x 40, an unlinked pair
    juce::Image linkOnButton();           // 40 x 40, a linked pair
    juce::Image masterBackground();       // 201 x 840
    juce::Image masterBackgroundType7();  // 171 x 1057
    juce::Image roundFace (bool lit);     // 498 x 499
    juce::Image buttonFace (bool lit);    // 100 x 33
    juce::Image masterTile();             // 190 x 1000
    juce::Image masterScale();            // 389 x 1500
    juce::Image knob();                   // 100 x 100
    juce::Image meterFace();              // 1607 x 947
}

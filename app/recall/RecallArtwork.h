#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The recall page's pictures, drawn by code once (section pictures on first use) and kept.

    Section pictures are rendered from the console-model documents built into
    the program (panel colour by family, an outline and caption at every control
    position), so the recall objects laid over them line up. Pictures that two
    sets share are one image. Message thread only. */
namespace RecallArtwork
{
    /** Picture of one section (0..4) of a picture set (0 VCA, 1 4K G, 2 6K V, 3 8K G,
        4 9K, 5 4K S, 6 6K, 7 8K S): 466 x 1830, or the 9K sizes; invalid outside the sets. */
    juce::Image sectionPicture (int pictureSet, int section);

    /** Number of distinct section pictures behind the 40 slots of the eight sets. */
    int distinctSectionPictureCount();

    /** Fader cap, 106 x 267. */
    juce::Image faderCap();
    /** Switch state lamp, 15 x 15: bright cyan on, dark teal off. */
    juce::Image switchState (bool on);
    /** Thumbwheel arrow, 40 x 72: a green triangle up at the top, or down at the bottom. */
    juce::Image wheelArrow (bool up);
    /** Knob cap by colour name ("black", "blue", "brown", "gray", "green", "orange",
        "pink", "red", "teal"): 100 x 100, pink 74 x 74; invalid for any other name. */
    juce::Image knobCap (const juce::String& colourName);
    /** The green target pointer laid over a knob, 200 x 200. */
    juce::Image targetPointer();
    /** Routing lamp, 26 x 26: bright green lit, dark green unlit. */
    juce::Image lamp (bool lit);
    /** Routing key, 24 x 24: light pink lit, grey unlit. */
    juce::Image key (bool lit);
    /** The snapshot lists' delete icon, 64 x 64: a white waste bin on transparency,
        tinted by the buttons' overlay colours. */
    juce::Image deleteIcon();
}

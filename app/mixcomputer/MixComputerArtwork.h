#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The mix computer's pictures, drawn by code once and kept. */
namespace MixComputerArtwork
{
    inline constexpr int fileIconWidth = 177;
    inline constexpr int fileIconHeight = 146;

    /** The file button's icon: the shared open folder in gold, on transparency. */
    const juce::Image& fileIcon();
}

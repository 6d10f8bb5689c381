#pragma once

#include <juce_graphics/juce_graphics.h>

namespace corvala
{
inline constexpr int folderPictureWidth = 177;
inline constexpr int folderPictureHeight = 146;

/** The open folder, 177 x 146 on transparency, that the scene panel's LOAD
    button, the mix computer's file button and the firmware drop zone show:
    the back with its tab as a thick outline, and the front flap leaning
    forward. Each caller gives its own fills and keeps the picture. */
juce::Image folderPicture (const juce::FillType& back, const juce::FillType& front);
} // namespace corvala

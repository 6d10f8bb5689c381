#pragma once

#include <juce_graphics/juce_graphics.h>

/** Pictures of the firmware update pages, drawn by code once and kept. */
namespace MaintenanceArtwork
{
    /** The drop zone's empty state, 177 x 146: an orange folder carrying a
        downward arrow. */
    juce::Image folderImage();
}

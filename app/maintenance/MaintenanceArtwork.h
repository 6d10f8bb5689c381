#pragma once

#include <juce_graphics/juce_graphics.h>

/** Pictures of the firmware update pages and the tutorial viewer, drawn by
    code once and kept. */
namespace MaintenanceArtwork
{
    /** The drop zone's empty state, 177 x 146: the shared open folder in
        orange carrying a downward arrow. */
    juce::Image folderImage();

    /** The tutorial viewer's sheets at their own sizes, and its PDF button's icon. */
    juce::Image referenceChart();   // 2551 x 1275
    juce::Image quickStartPage1();  // 1275 x 1650
    juce::Image quickStartPage2();  // 1275 x 1650
    juce::Image faderQuicksheet();  // 1280 x 800
    juce::Image pdfIcon();          // 350 x 350, with alpha
}

#pragma once

#include <juce_graphics/juce_graphics.h>

/** The tutorial viewer's pictures, drawn by code at their own sizes once and
    kept: the four tutorial sheets and the PDF button's icon. */
namespace TutorialArtwork
{
    juce::Image referenceChart();   // 2551 x 1275
    juce::Image quickStartPage1();  // 1275 x 1650
    juce::Image quickStartPage2();  // 1275 x 1650
    juce::Image faderQuicksheet();  // 1280 x 800
    juce::Image pdfIcon();          // 350 x 350, with alpha
}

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

/** The mix page's icon pictures, drawn in their own colours on the icon
    style's dark body. */
const juce::Image& testPanelIcon();     ///< 100 x 102, three faders
const juce::Image& scenePanelIcon();    ///< 163 x 122, a panel of scene keys
const juce::Image& timecodeIcon();      ///< 100 x 100, a clock over a time readout

/** The group panel's clear button: a waste bin, 145 x 143, shown as a
    silhouette in the button's overlay colour (its save button shows floppyDisk). */
const juce::Image& wasteBin();

/** The scene panel's pictures. Their buttons show them as silhouettes in
    the button's overlay colour, so the shapes carry their detail as holes. */
const juce::Image& chevronLeft();  ///< 68 x 68, previous bank
const juce::Image& chevronRight(); ///< 68 x 68, next bank
const juce::Image& pencil();       ///< 141 x 142, EDIT
const juce::Image& tick();         ///< 48 x 48, orange, confirm titles
const juce::Image& cross();        ///< 48 x 48, red, cancel titles
const juce::Image& floppyDisk();   ///< 100 x 100, orange, save document
const juce::Image& newPage();      ///< 205 x 216, a page with a plus in a circle, new document
const juce::Image& openFolder();   ///< 177 x 146, load document

/** The layout editor's move mark: a white four-headed arrow on transparent,
    500 x 500, drawn by the fader blocks as a mask. */
const juce::Image& moveMark();
} // namespace MixArtwork

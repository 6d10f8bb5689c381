/*
 * Paints the folder on a fresh transparent 177 x 146 image in two layers: the back's thick stroked
 * outline with its tab, then the filled flap on top. The flap is drawn second, so it covers the
 * outline's lower end where the two overlap.
 */
#include "FolderPicture.h"

namespace corvala
{
juce::Image folderPicture (const juce::FillType& back, const juce::FillType& front)
{
    juce::Image image (juce::Image::ARGB, folderPictureWidth, folderPictureHeight, true);
    juce::Graphics g (image);

    juce::Path outline; // the folder's back with its tab
    outline.startNewSubPath (8.0f, 130.0f);
    outline.lineTo (8.0f, 14.0f);
    outline.lineTo (58.0f, 14.0f);
    outline.lineTo (70.0f, 28.0f);
    outline.lineTo (140.0f, 28.0f);
    outline.lineTo (140.0f, 52.0f);
    g.setFillType (back);
    // Mitered joints keep the tab's corners sharp, and rounded caps soften the two open ends.
    g.strokePath (outline, juce::PathStrokeType (12.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));

    juce::Path flap; // the open flap, leaning forward
    flap.startNewSubPath (36.0f, 62.0f);
    flap.lineTo (170.0f, 62.0f);
    flap.lineTo (142.0f, 134.0f);
    flap.lineTo (8.0f, 134.0f);
    flap.closeSubPath();
    g.setFillType (front);
    g.fillPath (flap);
    return image;
}
} // namespace corvala

#include "mixcomputer/MixComputerArtwork.h"

namespace MixComputerArtwork
{
namespace
{
juce::Image drawFileIcon()
{
    juce::Image image (juce::Image::ARGB, fileIconWidth, fileIconHeight, true);
    juce::Graphics g (image);
    const float w = (float) fileIconWidth, h = (float) fileIconHeight;

    // Back of the folder with its tab.
    juce::Path back;
    back.startNewSubPath (8.0f, 22.0f);
    back.lineTo (62.0f, 22.0f);
    back.lineTo (74.0f, 10.0f);
    back.lineTo (w - 10.0f, 10.0f);
    back.lineTo (w - 10.0f, h - 8.0f);
    back.lineTo (8.0f, h - 8.0f);
    back.closeSubPath();
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe0a530), 0, 10, juce::Colour (0xffb07818), 0, h, false));
    g.fillPath (back);

    // A sheet of paper with ruled lines standing in the folder.
    const juce::Rectangle<float> sheet (28.0f, 26.0f, w - 58.0f, h - 50.0f);
    g.setColour (juce::Colour (0xfff4f4f0));
    g.fillRect (sheet);
    g.setColour (juce::Colour (0xff9aa4b0));
    for (float y = sheet.getY() + 14.0f; y < sheet.getBottom() - 30.0f; y += 12.0f)
        g.fillRect (sheet.getX() + 12.0f, y, sheet.getWidth() - 24.0f, 3.0f);

    // The front flap, slanted so the folder reads as open.
    juce::Path front;
    front.startNewSubPath (4.0f, 58.0f);
    front.lineTo (w - 2.0f, 58.0f);
    front.lineTo (w - 14.0f, h - 8.0f);
    front.lineTo (16.0f, h - 8.0f);
    front.closeSubPath();
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xfff6c452), 0, 58, juce::Colour (0xffd89a28), 0, h, false));
    g.fillPath (front);
    g.setColour (juce::Colour (0xff8a5a10));
    g.strokePath (front, juce::PathStrokeType (2.5f));
    g.strokePath (back, juce::PathStrokeType (2.5f));
    return image;
}
} // namespace

const juce::Image& fileIcon()
{
    static const juce::Image icon = drawFileIcon();
    return icon;
}
} // namespace MixComputerArtwork

#include "GamesArtwork.h"

#include <array>

namespace games::artwork
{
namespace
{
const juce::Colour orange (0xffffa500);

juce::Image square (int size, juce::Colour fill, juce::Colour border, float borderWidth)
{
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat();
    g.setColour (border);
    g.fillRect (area);
    g.setColour (fill);
    g.fillRect (area.reduced (borderWidth));
    return image;
}

/** Outlined squares at the grid positions of a piece's spawn cells
    (rows 1 and 2 below the anchor, columns 0 to 3). */
juce::Image drawPreview (int type)
{
    static const int cells[7][4] = { { 10, 11, 20, 21 }, { 11, 12, 20, 21 }, { 10, 11, 21, 22 }, { 10, 11, 12, 22 },
                                     { 10, 11, 12, 20 }, { 10, 11, 12, 21 }, { 10, 11, 12, 13 } };
    const int grid = type == 6 ? 4 : 3;
    const int size = type == 6 ? 648 : 487;
    const auto unit = (float) size / (float) grid;

    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    for (auto cell : cells[type])
    {
        // Types 0 to 5 start from the grid's top-left; the I piece lies in its second row.
        const int row = type == 6 ? 1 : cell / 10 - 1;
        const int column = cell % 10;
        const juce::Rectangle<float> box ((float) column * unit, (float) row * unit, unit, unit);
        g.setColour (juce::Colour (0xff222222));
        g.fillRect (box.reduced (unit * 0.06f));
        g.setColour (orange);
        g.drawRect (box.reduced (unit * 0.06f), unit * 0.1f);
    }
    return image;
}
/** A fader cap seen from above: a dark body with rounded ends, ridged
    across its length and with an orange index line at its middle. */
juce::Image drawFaderCap (int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    const bool upright = height > width;
    const auto area = image.getBounds().toFloat();
    const auto thin = (float) juce::jmin (width, height);
    const auto body = area.reduced (thin * 0.04f);
    const auto corner = thin * 0.18f;

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff4a4a4a), body.getTopLeft(), juce::Colour (0xff161616),
                                             upright ? body.getTopRight() : body.getBottomLeft(), false));
    g.fillRoundedRectangle (body, corner);
    g.setColour (juce::Colour (0xff0a0a0a));
    g.drawRoundedRectangle (body, corner, thin * 0.04f);

    // Grip ridges across the long side, an orange index line in the middle.
    const auto length = upright ? body.getHeight() : body.getWidth();
    const int ridges = 8;
    for (int i = 1; i < ridges; ++i)
    {
        const auto at = (upright ? body.getY() : body.getX()) + length * (float) i / (float) ridges;
        const bool middle = i * 2 == ridges;
        g.setColour (middle ? orange : juce::Colour (0xff7a7a7a));
        const auto weight = thin * (middle ? 0.07f : 0.03f);
        if (upright)
            g.fillRect (juce::Rectangle<float> (body.getX() + thin * 0.12f, at - weight * 0.5f, body.getWidth() - thin * 0.24f, weight));
        else
            g.fillRect (juce::Rectangle<float> (at - weight * 0.5f, body.getY() + thin * 0.12f, weight, body.getHeight() - thin * 0.24f));
    }
    return image;
}
} // namespace

const juce::Image& faderCapUpright()
{
    static const auto image = drawFaderCap (106, 267);
    return image;
}

const juce::Image& faderCapLying()
{
    static const auto image = drawFaderCap (267, 106);
    return image;
}

const juce::Image& boardCell()
{
    static const auto image = square (162, juce::Colour (0xff3a3a3a), orange, 12.0f);
    return image;
}

const juce::Image& flashCell()
{
    static const auto image = square (160, orange, juce::Colours::black, 4.0f);
    return image;
}

const juce::Image& preview (int type)
{
    static const auto images = []
    {
        std::array<juce::Image, 7> all;
        for (int t = 0; t < 7; ++t)
            all[(size_t) t] = drawPreview (t);
        return all;
    }();
    return images[(size_t) juce::jlimit (0, 6, type)];
}
} // namespace games::artwork

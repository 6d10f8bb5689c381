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
        const juce::Rectangle<float> box (column * unit, row * unit, unit, unit);
        g.setColour (juce::Colour (0xff222222));
        g.fillRect (box.reduced (unit * 0.06f));
        g.setColour (orange);
        g.drawRect (box.reduced (unit * 0.06f), unit * 0.1f);
    }
    return image;
}
} // namespace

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

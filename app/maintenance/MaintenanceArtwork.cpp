#include "maintenance/MaintenanceArtwork.h"

namespace MaintenanceArtwork
{
namespace
{
    juce::Image drawFolder()
    {
        constexpr float w = 177.0f, h = 146.0f;
        juce::Image image (juce::Image::ARGB, (int) w, (int) h, true);
        juce::Graphics g (image);
        const juce::Colour orange (0xffff9010), darker (0xffc86a08);

        // The back of the folder with its tab, then the front flap over it.
        juce::Path back;
        back.startNewSubPath (4.0f, 14.0f);
        back.lineTo (62.0f, 14.0f);
        back.lineTo (74.0f, 28.0f);
        back.lineTo (w - 4.0f, 28.0f);
        back.lineTo (w - 4.0f, h - 4.0f);
        back.lineTo (4.0f, h - 4.0f);
        back.closeSubPath();
        g.setColour (darker);
        g.fillPath (juce::Path (back).createPathWithRoundedCorners (6.0f));

        juce::Path front;
        front.addRoundedRectangle (4.0f, 40.0f, w - 8.0f, h - 44.0f, 6.0f);
        g.setColour (orange);
        g.fillPath (front);

        // A downward arrow cut out of the flap in the zone's own dark colour.
        const float cx = w / 2.0f;
        juce::Path arrow;
        arrow.startNewSubPath (cx - 11.0f, 56.0f);
        arrow.lineTo (cx + 11.0f, 56.0f);
        arrow.lineTo (cx + 11.0f, 90.0f);
        arrow.lineTo (cx + 28.0f, 90.0f);
        arrow.lineTo (cx, 124.0f);
        arrow.lineTo (cx - 28.0f, 90.0f);
        arrow.lineTo (cx - 11.0f, 90.0f);
        arrow.closeSubPath();
        g.setColour (juce::Colour (0xff111111));
        g.fillPath (arrow);
        return image;
    }
}

juce::Image folderImage()
{
    static const juce::Image image = drawFolder();
    return image;
}
}

/*
 * Draws each mix-view picture from Graphics paths into a transparent ARGB image and hands it out
 * by reference from a function-local static. Each picture is therefore drawn on its first request,
 * and later calls return the same image. The helpers in the unnamed namespaces do all the drawing;
 * the MixArtwork functions only keep their results. Several silhouettes fill with the even-odd
 * rule or clear pixels afterwards, so inner shapes become transparent holes that survive when a
 * button shows only the picture's alpha shape.
 */
#include "mixview/MixArtwork.h"

#include "common/FolderPicture.h"

namespace
{
juce::Image drawQuestionMark()
{
    constexpr int size = 296;
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::black);

    // A hook: the upper arc, then down and in to a short stem; a round dot below.
    juce::Path hook;
    // Arc angles run clockwise from twelve o'clock. From -1.4 to 2.3 radians the arc sweeps over
    // the top and down the right side, and it starts the subpath that the curve continues.
    hook.addCentredArc (148.0f, 92.0f, 62.0f, 58.0f, 0.0f, -1.4f, 2.3f, true);
    // The curve bends in to x = 148 and runs down to a stem end at y = 196, using the control
    // point (148, 158) directly above it.
    hook.quadraticTo (148.0f, 158.0f, 148.0f, 196.0f);
    g.strokePath (hook, juce::PathStrokeType (34.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    // The dot is centred at (148, 250) with radius 20, on the same vertical axis as the stem, and
    // 148 is the middle of the 296-wide image.
    g.fillEllipse (128.0f, 230.0f, 40.0f, 40.0f);
    return image;
}

juce::Image drawGlobe()
{
    constexpr int size = 195;
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::black);

    const auto c = size * 0.5f;
    // With c = 97.5 the radius is 89.5, leaving an 8-pixel margin, so the 9-wide stroke (4.5 on
    // each side) stays inside the image.
    const auto r = c - 8.0f;
    const juce::PathStrokeType line (9.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path globe;
    globe.addEllipse (c - r, c - r, 2.0f * r, 2.0f * r);
    globe.addEllipse (c - 0.42f * r, c - r, 0.84f * r, 2.0f * r);          // meridians
    globe.startNewSubPath (c, c - r);
    globe.lineTo (c, c + r);
    globe.startNewSubPath (c - r, c);                                         // equator
    globe.lineTo (c + r, c);
    for (auto k : { -0.55f, 0.55f })                                          // parallels
    {
        const auto y = c + k * r;
        // Each parallel is a chord of the outer circle. For k = 0.55 the half-width is r times the
        // square root of 0.6975, about 0.835r or 74.7 pixels, so both ends touch the rim.
        const auto half = r * std::sqrt (1.0f - k * k);
        globe.startNewSubPath (c - half, y);
        globe.lineTo (c + half, y);
    }
    g.strokePath (globe, line);
    return image;
}
// Curved joins and rounded caps, shared by the chevrons, the tick, the cross and the clock hands.
const juce::PathStrokeType roundStroke (float width)
{
    return juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
}

juce::Image drawChevron (bool pointsLeft)
{
    constexpr int size = 68;
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    g.setColour (juce::Colour (0xffaaaaaa));
    juce::Path chevron;
    chevron.startNewSubPath (42.0f, 12.0f);
    chevron.lineTo (22.0f, 34.0f);
    chevron.lineTo (42.0f, 56.0f);
    if (! pointsLeft)
        chevron.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f, 34.0f, 34.0f));
    g.strokePath (chevron, roundStroke (10.0f));
    return image;
}

juce::Image drawPencil()
{
    juce::Image image (juce::Image::ARGB, 141, 142, true);
    juce::Graphics g (image);
    g.setColour (juce::Colour (0xffff7000));

    // Drawn lying along the x axis, then turned 45 degrees to point down-left.
    const auto place = juce::AffineTransform::rotation (-juce::MathConstants<float>::pi / 4.0f)
                           .translated (18.0f, 124.0f);
    juce::Path body;
    body.startNewSubPath (0.0f, 0.0f);   // tip
    body.lineTo (34.0f, -17.0f);
    body.lineTo (34.0f, 17.0f);
    body.closeSubPath();
    body.addRectangle (38.0f, -17.0f, 92.0f, 34.0f);   // shaft
    body.addRoundedRectangle (134.0f, -17.0f, 30.0f, 34.0f, 7.0f); // eraser
    // The gaps between tip, shaft and eraser, and the lead (a hole in the
    // tip), stay transparent, so the silhouette shows them.
    body.addTriangle (4.0f, 0.0f, 14.0f, -5.0f, 14.0f, 5.0f);
    // Even-odd filling makes the triangle added inside the tip a hole instead of more fill.
    body.setUsingNonZeroWinding (false);
    g.fillPath (body, place);
    return image;
}

/** A small square picture: one path stroked with round ends in one colour. */
juce::Image strokedPicture (int size, juce::uint32 colour, const juce::Path& path, float width)
{
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    g.setColour (juce::Colour (colour));
    g.strokePath (path, roundStroke (width));
    return image;
}

juce::Image drawTick()
{
    juce::Path tick;
    // The short stroke goes down-right to the corner at (19, 37), then the long stroke rises to
    // the upper right, inside the 48-square picture.
    tick.startNewSubPath (8.0f, 25.0f);
    tick.lineTo (19.0f, 37.0f);
    tick.lineTo (40.0f, 10.0f);
    return strokedPicture (48, 0xffff7000, tick, 7.0f);
}

juce::Image drawCross()
{
    juce::Path cross;
    // Two separate subpaths give the two diagonals, so there is no join at the crossing.
    cross.startNewSubPath (10.0f, 10.0f);
    cross.lineTo (38.0f, 38.0f);
    cross.startNewSubPath (38.0f, 10.0f);
    cross.lineTo (10.0f, 38.0f);
    return strokedPicture (48, 0xffe02020, cross, 7.0f);
}

juce::Image drawFloppyDisk()
{
    juce::Image image (juce::Image::ARGB, 100, 100, true);
    juce::Graphics g (image);
    g.setColour (juce::Colour (0xffff7000));

    juce::Path disk;
    // The corner is cut from (78, 8) to (92, 22), a 14-pixel bevel.
    disk.startNewSubPath (8.0f, 8.0f);  // case with the clipped top-right corner
    disk.lineTo (78.0f, 8.0f);
    disk.lineTo (92.0f, 22.0f);
    disk.lineTo (92.0f, 92.0f);
    disk.lineTo (8.0f, 92.0f);
    disk.closeSubPath();
    // Shutter and label as holes (even-odd), the shutter's window filled again.
    disk.addRectangle (26.0f, 8.0f, 44.0f, 26.0f);
    disk.addRoundedRectangle (20.0f, 52.0f, 60.0f, 40.0f, 3.0f);
    disk.setUsingNonZeroWinding (false);
    g.fillPath (disk);
    // This rectangle sits inside the shutter hole (26..70 across, 8..34 down), so it shows as a
    // solid window within the opening.
    g.fillRect (54.0f, 13.0f, 10.0f, 16.0f);
    return image;
}

juce::Image drawNewPage()
{
    juce::Image image (juce::Image::ARGB, 205, 216, true);
    juce::Graphics g (image);
    g.setColour (juce::Colour (0xffff7000));

    // The page with its folded corner, outlined.
    juce::Path page;
    // The outline is three open subpaths. The top and right edges stop at y = 110, just above the
    // badge's top at 114. The bottom edge starts at x = 96, left of the badge's left side at 103.
    // The stroke therefore never runs under the badge.
    page.startNewSubPath (20.0f, 12.0f);
    page.lineTo (118.0f, 12.0f);
    page.lineTo (156.0f, 50.0f);
    page.lineTo (156.0f, 110.0f);
    page.startNewSubPath (96.0f, 204.0f);
    page.lineTo (20.0f, 204.0f);
    page.lineTo (20.0f, 12.0f);
    page.startNewSubPath (118.0f, 12.0f);
    page.lineTo (118.0f, 50.0f);
    page.lineTo (156.0f, 50.0f);
    // Mitered joins and square caps keep the page's corners sharp, unlike the rounded strokes
    // elsewhere.
    g.strokePath (page, juce::PathStrokeType (14.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::square));

    // A plus in a filled circle at the lower right, the plus cut out.
    juce::Path badge;
    badge.addEllipse (103.0f, 114.0f, 96.0f, 96.0f);
    // The plus is centred on the badge's middle (103 + 48, 114 + 48). Its arms are 2 x arm = 16
    // wide and 2 x reach = 60 long, traced as one twelve-corner outline.
    const float cx = 151.0f, cy = 162.0f, arm = 8.0f, reach = 30.0f;
    badge.startNewSubPath (cx - arm, cy - reach);
    for (auto [x, y] : std::initializer_list<std::pair<float, float>> { { cx + arm, cy - reach }, { cx + arm, cy - arm }, { cx + reach, cy - arm },
                         { cx + reach, cy + arm }, { cx + arm, cy + arm }, { cx + arm, cy + reach },
                         { cx - arm, cy + reach }, { cx - arm, cy + arm }, { cx - reach, cy + arm },
                         { cx - reach, cy - arm }, { cx - arm, cy - arm } })
        badge.lineTo (x, y);
    badge.closeSubPath();
    // With even-odd filling, the plus outline inside the circle becomes a hole.
    badge.setUsingNonZeroWinding (false);
    g.fillPath (badge);
    return image;
}

juce::Image drawMoveMark()
{
    constexpr int size = 500;
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);

    // A cross of two bars, each end finished with an arrow head.
    const float c = size * 0.5f, bar = 44.0f, reach = 250.0f, head = 92.0f, headLength = 110.0f;
    juce::Path arrow;
    // Each bar runs from 108 to 392, and the arrow heads' bases sit at 110 and 390, so the bars
    // overlap the heads by 2 pixels and leave no seam. The tips reach the image's edges at 0 and
    // 500.
    arrow.addRectangle (c - bar * 0.5f, c - reach + headLength - 2.0f, bar, 2.0f * (reach - headLength) + 4.0f);
    arrow.addRectangle (c - reach + headLength - 2.0f, c - bar * 0.5f, 2.0f * (reach - headLength) + 4.0f, bar);
    for (int quarter = 0; quarter < 4; ++quarter)
    {
        juce::Path tip;
        tip.addTriangle (c, c - reach, c - head, c - reach + headLength, c + head, c - reach + headLength);
        // One head is drawn pointing up, then rotated by a quarter turn about the centre for each
        // of the four ends.
        tip.applyTransform (juce::AffineTransform::rotation ((float) quarter * juce::MathConstants<float>::halfPi, c, c));
        arrow.addPath (tip);
    }
    // Non-zero winding keeps the overlaps filled: under even-odd, the square where the two bars
    // cross, and the head-bar overlaps, would turn into holes.
    arrow.setUsingNonZeroWinding (true);
    g.fillPath (arrow);
    return image;
}
} // namespace

namespace MixArtwork
{
const juce::Image& questionMark()
{
    // A function-local static is initialised on the first call only, and under C++11 that
    // initialisation is thread-safe, so later calls return this same image.
    static const juce::Image image = drawQuestionMark();
    return image;
}

const juce::Image& globe()
{
    static const juce::Image image = drawGlobe();
    return image;
}
} // namespace MixArtwork

namespace MixArtwork
{
// Defines a getter that keeps one static image made by the drawing expression, the same pattern as
// the two getters above.
#define CORVALA_KEPT_PICTURE(name, drawing) \
    const juce::Image& name() { static const juce::Image image = drawing; return image; }

CORVALA_KEPT_PICTURE (chevronLeft, drawChevron (true))
CORVALA_KEPT_PICTURE (chevronRight, drawChevron (false))
CORVALA_KEPT_PICTURE (pencil, drawPencil())
CORVALA_KEPT_PICTURE (tick, drawTick())
CORVALA_KEPT_PICTURE (cross, drawCross())
CORVALA_KEPT_PICTURE (floppyDisk, drawFloppyDisk())
CORVALA_KEPT_PICTURE (newPage, drawNewPage())
CORVALA_KEPT_PICTURE (openFolder, corvala::folderPicture (juce::Colour (0xffff7000), juce::Colour (0xffff7000)))

CORVALA_KEPT_PICTURE (moveMark, drawMoveMark())

#undef CORVALA_KEPT_PICTURE
} // namespace MixArtwork

namespace
{
// Colours shared by the three panel icons.
constexpr juce::uint32 iconOrange = 0xfff17a26, iconGrey = 0xffb4b4b4, iconDark = 0xff5a5a5a;

juce::Image drawTestPanelIcon()
{
    juce::Image image (juce::Image::ARGB, 100, 102, true);
    juce::Graphics g (image);
    // Three fader slots with their caps at different heights, as a test pattern moves them.
    const float capY[] = { 58.0f, 22.0f, 44.0f };
    for (int i = 0; i < 3; ++i)
    {
        // The slots are centred at x = 18, 50 and 82. Each 24-wide cap is centred on its slot, and
        // a thin dark line crosses the cap 7 pixels below its top.
        const auto x = 18.0f + 32.0f * (float) i;
        g.setColour (juce::Colour (iconDark));
        g.fillRoundedRectangle (x - 3.0f, 8.0f, 6.0f, 86.0f, 3.0f);
        g.setColour (juce::Colour (iconOrange));
        g.fillRoundedRectangle (x - 12.0f, capY[i], 24.0f, 16.0f, 3.0f);
        g.setColour (juce::Colour (0xff222222));
        g.fillRect (x - 9.0f, capY[i] + 7.0f, 18.0f, 2.0f);
    }
    return image;
}

juce::Image drawScenePanelIcon()
{
    juce::Image image (juce::Image::ARGB, 163, 122, true);
    juce::Graphics g (image);
    g.setColour (juce::Colour (iconGrey));
    g.drawRoundedRectangle (6.0f, 6.0f, 151.0f, 110.0f, 10.0f, 6.0f);
    // A title strip above two rows of four scene keys, one of them lit.
    g.setColour (juce::Colour (iconDark));
    g.fillRoundedRectangle (20.0f, 18.0f, 123.0f, 16.0f, 4.0f);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col)
        {
            g.setColour (juce::Colour (row == 0 && col == 1 ? iconOrange : iconGrey));
            // Keys are 27 wide on a 32-pixel pitch from x = 20. The last column ends at 116 + 27 =
            // 143, the same right edge as the title strip (20 + 123). Row 0, column 1 is the lit
            // key.
            g.fillRoundedRectangle (20.0f + 32.0f * (float) col, 44.0f + 34.0f * (float) row, 27.0f, 26.0f, 4.0f);
        }
    return image;
}

juce::Image drawTimecodeIcon()
{
    juce::Image image (juce::Image::ARGB, 100, 100, true);
    juce::Graphics g (image);
    g.setColour (juce::Colour (iconGrey));
    g.drawEllipse (20.0f, 6.0f, 60.0f, 60.0f, 6.0f);
    g.setColour (juce::Colour (iconOrange));
    juce::Path hands;
    // The clock is centred at (50, 36) with radius 30. The hands run from 20 pixels above the
    // centre down to it, then out toward the lower right.
    hands.startNewSubPath (50.0f, 16.0f);
    hands.lineTo (50.0f, 36.0f);
    hands.lineTo (66.0f, 46.0f);
    g.strokePath (hands, roundStroke (6.0f));
    // Four digit groups of a time readout below the clock.
    g.setColour (juce::Colour (iconDark));
    g.fillRoundedRectangle (4.0f, 74.0f, 92.0f, 22.0f, 4.0f);
    g.setColour (juce::Colour (iconOrange));
    for (int i = 0; i < 4; ++i)
        g.fillRoundedRectangle (10.0f + 22.0f * (float) i, 80.0f, 14.0f, 10.0f, 2.0f);
    return image;
}

juce::Image drawWasteBin()
{
    juce::Image image (juce::Image::ARGB, 145, 143, true);
    juce::Graphics g (image);
    g.setColour (juce::Colour (0xffff5000));

    juce::Path bin;
    bin.addRoundedRectangle (56.0f, 6.0f, 33.0f, 16.0f, 4.0f);   // handle
    bin.addRoundedRectangle (14.0f, 18.0f, 117.0f, 17.0f, 5.0f); // lid
    bin.startNewSubPath (24.0f, 42.0f);                          // body, narrowing downwards
    bin.lineTo (121.0f, 42.0f);
    bin.lineTo (112.0f, 137.0f);
    bin.lineTo (33.0f, 137.0f);
    bin.closeSubPath();
    g.fillPath (bin);
    // Three slots cut out of the body, and the handle's opening.
    for (auto x : { 47.0f, 68.0f, 89.0f })
        image.clear (juce::Rectangle<float> (x, 56.0f, 9.0f, 66.0f).toNearestInt());
    // The handle's opening (64..81 across, 11..18 down) lies inside the handle's rounded rectangle
    // (56..89, 6..22).
    image.clear ({ 64, 11, 17, 7 });
    return image;
}
} // namespace

namespace MixArtwork
{
// Each icon is drawn once on its first request and kept, like the getters above.
const juce::Image& testPanelIcon()  { static const juce::Image image = drawTestPanelIcon();  return image; }
const juce::Image& scenePanelIcon() { static const juce::Image image = drawScenePanelIcon(); return image; }
const juce::Image& timecodeIcon()   { static const juce::Image image = drawTimecodeIcon();   return image; }
const juce::Image& wasteBin()       { static const juce::Image image = drawWasteBin();       return image; }
} // namespace MixArtwork

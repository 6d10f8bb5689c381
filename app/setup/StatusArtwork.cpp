/*
 * Draws the status and servo pages' pictures with juce::Graphics into transparent ARGB images.
 * Each public function keeps its picture in a function-local static, so it is drawn on the first
 * call only and later calls return the same image, which JUCE images share by reference. The three
 * lamps differ only in the colour passed to the one lamp painter, which builds each lamp from
 * three stacked layers.
 */
#include "setup/StatusArtwork.h"

namespace
{
// Lamps are square and every lamp layer is sized from this edge, so changing it rescales the whole
// drawing.
constexpr int lampSize = 282;

// A lamp lit from the upper left: a dark bezel, a body shaded from the lamp's
// colour to a darker rim, and a soft highlight near the top.
juce::Image drawLamp (juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, lampSize, lampSize, true);
    juce::Graphics g (image);
    const auto full = juce::Rectangle<float> (0.0f, 0.0f, (float) lampSize, (float) lampSize);

    // The bezel leaves a 4-pixel transparent margin and shades from light at its upper left to
    // near black at its lower right.
    const auto bezel = full.reduced (4.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff5a5a5a), bezel.getX(), bezel.getY(),
                                             juce::Colour (0xff101010), bezel.getRight(), bezel.getBottom(), false));
    g.fillEllipse (bezel);

    // The body is inset by 7% of the bezel width, leaving the dark ring visible: on the 274-pixel
    // bezel that is about 19 pixels each side.
    const auto body = bezel.reduced (bezel.getWidth() * 0.07f);
    // A radial gradient centred up and left of the body's middle, bright there, the plain colour
    // at 55% of the way out, and much darker toward the lower-right corner.
    juce::ColourGradient shade (colour.brighter (0.5f), body.getX() + body.getWidth() * 0.38f, body.getY() + body.getHeight() * 0.35f,
                                colour.darker (0.9f), body.getRight(), body.getBottom(), true);
    shade.addColour (0.55, colour);
    g.setGradientFill (shade);
    g.fillEllipse (body);

    // The gloss spans the middle 60% of the body's width and runs from 6% to 46% of its height,
    // fading from three-quarter white to clear.
    const auto gloss = juce::Rectangle<float> (body.getX() + body.getWidth() * 0.2f, body.getY() + body.getHeight() * 0.06f,
                                               body.getWidth() * 0.6f, body.getHeight() * 0.4f);
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.75f), gloss.getCentreX(), gloss.getY(),
                                             juce::Colours::white.withAlpha (0.0f), gloss.getCentreX(), gloss.getBottom(), false));
    g.fillEllipse (gloss);
    return image;
}

// Four bars of differing height standing on a base line, like meters.
juce::Image drawTestPanelIcon()
{
    juce::Image image (juce::Image::ARGB, 100, 102, true);
    juce::Graphics g (image);
    const float heights[] = { 58.0f, 84.0f, 40.0f, 70.0f };
    for (int i = 0; i < 4; ++i)
    {
        // Bars are 16 pixels wide at a 22-pixel pitch from x 9, each standing on y 92, so the
        // second, 84 high, spans y 8 to 92.
        const juce::Rectangle<float> bar (9.0f + (float) i * 22.0f, 92.0f - heights[i], 16.0f, heights[i]);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff6cf06a), bar.getX(), bar.getY(),
                                                 juce::Colour (0xff1f9a2c), bar.getRight(), bar.getBottom(), false));
        g.fillRoundedRectangle (bar, 3.0f);
    }
    g.setColour (juce::Colour (0xff2fc43a));
    // The base line lies just under the bars, from y 94 to 98.
    g.fillRoundedRectangle (4.0f, 94.0f, 92.0f, 4.0f, 2.0f);
    return image;
}

// A thick bow that rises from the lower right and turns left into the head.
juce::Image drawRevertArrow()
{
    juce::Image image (juce::Image::ARGB, 252, 200, true);
    juce::Graphics g (image);

    juce::Path shaft;
    shaft.startNewSubPath (96.0f, 74.0f);
    shaft.cubicTo (170.0f, 66.0f, 236.0f, 96.0f, 226.0f, 184.0f);
    juce::Path arrow;
    // The curve is stroked 40 pixels thick with rounded ends; the triangle added next is the head,
    // its tip at the far left and its right edge crossing the stroke's start.
    juce::PathStrokeType (40.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (arrow, shaft);
    arrow.addTriangle (12.0f, 76.0f, 108.0f, 10.0f, 108.0f, 142.0f);

    g.setColour (juce::Colours::white);
    g.fillPath (arrow);
    return image;
}
} // namespace

namespace StatusArtwork
{
juce::Image greenLamp()
{
    // Drawn once on the first call; later calls return the kept image.
    static const juce::Image image = drawLamp (juce::Colour (0xff2fc43a));
    return image;
}

juce::Image greyLamp()
{
    static const juce::Image image = drawLamp (juce::Colour (0xff7c7c7c));
    return image;
}

juce::Image orangeLamp()
{
    static const juce::Image image = drawLamp (juce::Colour (0xffffa500));
    return image;
}
} // namespace StatusArtwork

namespace StatusArtwork
{
juce::Image testPanelIcon()
{
    static const juce::Image image = drawTestPanelIcon();
    return image;
}

juce::Image revertArrow()
{
    static const juce::Image image = drawRevertArrow();
    return image;
}
} // namespace StatusArtwork

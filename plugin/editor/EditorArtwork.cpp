/*
 * Draws the plug-in window's pictures from code: strips, tiles, caps, link buttons, panels, knob
 * and meter face. Each public function hands back one image. The EDITOR_PICTURE macro builds a
 * function that renders its body into a transparent ARGB image through make, inside a
 * function-local static. The drawing therefore runs on the first call only, and every later call
 * returns the same image. roundFace and buttonFace keep one lit image and one unlit image each.
 */
#include "EditorArtwork.h"

namespace EditorArtwork
{
namespace
{
const juce::Colour amber { 0xffe0a020 };
const juce::Colour cream { 0xfff3e5be };
const juce::Colour capRed { 0xffab1900 };

template <typename Draw>
juce::Image make (int width, int height, Draw&& draw)
{
    // The true clears the image to transparent, so the corners left outside rounded shapes stay
    // see-through.
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    // The body gets the whole image as a float rectangle at the origin.
    draw (g, juce::Rectangle<float> ((float) width, (float) height));
    return image;
}

/** A strip background: a flat face with a faint groove down the fader's path. */
void drawStripBackground (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour face)
{
    // A horizontal gradient, brighter at the left and darker at the right, inside a 1 px darker
    // outline.
    g.setGradientFill (juce::ColourGradient (face.brighter (0.08f), r.getX(), 0.0f, face.darker (0.08f), r.getRight(), 0.0f, false));
    g.fillRect (r);
    g.setColour (face.darker (0.35f));
    g.drawRect (r, 1.0f);
}

/** A rounded square tile with a light bevel. */
void drawTile (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour colour)
{
    // On a 498-wide tile the corner radius is about 59.8 and the inset is about 19.9. The darker
    // full shape shows as a rim around the vertical-gradient face.
    const auto corner = r.getWidth() * 0.12f;
    g.setColour (colour.darker (0.5f));
    g.fillRoundedRectangle (r, corner);
    const auto face = r.reduced (r.getWidth() * 0.04f);
    g.setGradientFill (juce::ColourGradient (colour.brighter (0.25f), 0.0f, face.getY(), colour.darker (0.15f), 0.0f, face.getBottom(), false));
    g.fillRoundedRectangle (face, corner * 0.85f);
}

void drawCutTile (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour face)
{
    // A 4 px amber frame: on a 45 px tile the face is 37 x 37.
    g.setColour (amber);
    g.fillRoundedRectangle (r, 5.0f);
    g.setColour (face);
    g.fillRoundedRectangle (r.reduced (4.0f), 3.0f);
}

void drawCap (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour colour)
{
    const auto corner = r.getWidth() * 0.15f;
    g.setGradientFill (juce::ColourGradient (colour.brighter (0.3f), 0.0f, r.getY(), colour.darker (0.3f), 0.0f, r.getBottom(), false));
    g.fillRoundedRectangle (r, corner);
    g.setColour (colour.darker (0.6f));
    g.drawRoundedRectangle (r.reduced (0.5f), corner, 1.0f);
    g.setColour (juce::Colours::black);
    // A black bar 4% of the height, centred vertically, and never thinner than 1 px: about 2.1 px
    // on the 52-high cap.
    g.fillRect (r.getX(), r.getCentreY() - r.getHeight() * 0.02f, r.getWidth(), juce::jmax (1.0f, r.getHeight() * 0.04f));
}

void drawLinkPair (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour ring)
{
    g.setColour (ring);
    // Two rings with a diameter of half the width, each inset 10% from its side. On 40 px they
    // span 4–24 and 16–36, so they overlap.
    const auto d = r.getWidth() * 0.5f;
    g.drawEllipse (r.getX() + r.getWidth() * 0.1f, r.getCentreY() - d / 2, d, d, r.getWidth() * 0.1f);
    g.drawEllipse (r.getRight() - r.getWidth() * 0.1f - d, r.getCentreY() - d / 2, d, d, r.getWidth() * 0.1f);
}

void drawFace (juce::Graphics& g, juce::Rectangle<float> r, bool lit, bool round)
{
    const auto colour = lit ? juce::Colour (0xffffb030) : juce::Colour (0xff505050);
    // Round faces use half the width as the corner; button faces use 20% of the height.
    const auto corner = round ? r.getWidth() * 0.5f : r.getHeight() * 0.2f;
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (r, corner);
    g.setGradientFill (juce::ColourGradient (colour.brighter (0.3f), 0.0f, r.getY(), colour.darker (0.2f), 0.0f, r.getBottom(), false));
    g.fillRoundedRectangle (r.reduced (r.getHeight() * 0.06f), corner);
}
} // namespace

// The body becomes a lambda taking g and r. r is marked maybe_unused so a body may ignore it. The
// static inside each generated function means the drawing happens once, and C++ makes that first
// initialisation thread-safe.
#define EDITOR_PICTURE(name, w, h, ...) \
    juce::Image name() { static const juce::Image image = make (w, h, [] (juce::Graphics& g, [[maybe_unused]] juce::Rectangle<float> r) __VA_ARGS__); return image; }

EDITOR_PICTURE (largeStripBackground, 44, 462, { drawStripBackground (g, r, juce::Colour (0xffd4d4d4)); })
EDITOR_PICTURE (smallStripBackground, 204, 866, { drawStripBackground (g, r, juce::Colour (0xff8c8c8c)); })

EDITOR_PICTURE (modeOffTile, 498, 499, { drawTile (g, r, juce::Colour (0xff707070)); })
EDITOR_PICTURE (modeWriteTile, 499, 498, { drawTile (g, r, juce::Colour (0xffd01818)); })
EDITOR_PICTURE (modeReadTile, 498, 499, { drawTile (g, r, juce::Colour (0xff18a028)); })
EDITOR_PICTURE (modeTouchTile, 499, 498, { drawTile (g, r, juce::Colour (0xffff8c00)); })

EDITOR_PICTURE (cutOffTile, 45, 45, { drawCutTile (g, r, cream); })
EDITOR_PICTURE (cutOnTile, 45, 45, { drawCutTile (g, r, capRed); })

EDITOR_PICTURE (largeCap, 22, 52, { drawCap (g, r, juce::Colour (0xff9a9a9a)); })
EDITOR_PICTURE (smallCap, 106, 267, { drawCap (g, r, cream); })
EDITOR_PICTURE (capShadow, 47, 80, {
    // Soft edges: nested rounded rectangles, each adding a little darkness.
    for (int i = 0; i < 12; ++i)
    {
        // All twelve layers overlap in the middle, reaching about 42% black (1 − 0.955¹²). The
        // innermost layer is inset 17.2 px across and 22.5 px down.
        g.setColour (juce::Colours::black.withAlpha (0.045f));
        g.fillRoundedRectangle (r.reduced (4.0f + (float) i * 1.2f, 6.0f + (float) i * 1.5f), 8.0f);
    }
})
EDITOR_PICTURE (linkBadge, 75, 75, {
    g.setColour (juce::Colour (0xff808080));
    g.fillEllipse (r.reduced (1.0f));
})

EDITOR_PICTURE (linkOffButton, 40, 40, { drawLinkPair (g, r, juce::Colour (0xff606060)); })
EDITOR_PICTURE (linkOnButton, 40, 40, { drawLinkPair (g, r, juce::Colour (0xff2080ff)); })

EDITOR_PICTURE (masterBackground, 201, 840, { drawStripBackground (g, r, juce::Colour (0xffb4b4b4)); })
EDITOR_PICTURE (masterBackgroundType7, 171, 1057, { drawStripBackground (g, r, juce::Colour (0xffb4b4b4)); })
EDITOR_PICTURE (masterTile, 190, 1000, { drawStripBackground (g, r, juce::Colour (0xff3c3c3c)); })
EDITOR_PICTURE (masterScale, 389, 1500, {
    g.setColour (juce::Colours::white);
    for (int i = 0; i <= 10; ++i)
        g.fillRect (0.0f, 20.0f + (float) i * 144.0f, r.getWidth(), 4.0f);
})
EDITOR_PICTURE (knob, 100, 100, {
    g.setColour (juce::Colour (0xff303030));
    g.fillEllipse (r.reduced (4.0f));
    g.setColour (juce::Colours::white);
    g.fillRect (48.0f, 8.0f, 4.0f, 30.0f);
})
EDITOR_PICTURE (meterFace, 1607, 947, {
    g.setColour (juce::Colour (0xfff0e8d0));
    g.fillRoundedRectangle (r, 40.0f);
    g.setColour (juce::Colours::black);
    juce::Path arc;
    arc.addCentredArc (r.getCentreX(), r.getBottom() * 0.95f, 700.0f, 700.0f, 0.0f, -0.9f, 0.9f, true);
    g.strokePath (arc, juce::PathStrokeType (8.0f));
})

#undef EDITOR_PICTURE

juce::Image roundFace (bool lit)
{
    // Both images are made on the first call, whichever is asked for.
    static const juce::Image on = make (498, 499, [] (juce::Graphics& g, juce::Rectangle<float> r) { drawFace (g, r, true, true); });
    static const juce::Image off = make (498, 499, [] (juce::Graphics& g, juce::Rectangle<float> r) { drawFace (g, r, false, true); });
    return lit ? on : off;
}

juce::Image buttonFace (bool lit)
{
    static const juce::Image on = make (100, 33, [] (juce::Graphics& g, juce::Rectangle<float> r) { drawFace (g, r, true, false); });
    static const juce::Image off = make (100, 33, [] (juce::Graphics& g, juce::Rectangle<float> r) { drawFace (g, r, false, false); });
    return lit ? on : off;
}
} // namespace EditorArtwork

/*
 * Renders the application's look-and-feel classes into off-screen ARGB images and checks sampled
 * pixels, peak alpha and ink bounds against expected colours and geometry. Most tests call one
 * draw method directly on a transparent canvas from blank, so only that method's output is
 * measured. Two tests take component snapshots instead, so parent state and the full paint path
 * take part. StyledButton places a TextButton with known body, outline and caption colours inside
 * a sized parent, and detaches the look-and-feel again when it is destroyed. Some results are also
 * saved as PNG files for viewing.
 */
#include <gtest/gtest.h>
#include "mixview/CorvalaBtnLookAndFeel.h"
#include "mixview/PanelStyles.h"
#include "mixview/TopMenuLookAndFeel.h"
#include "setup/SetupLookAndFeel.h"
#include "support/PngSnapshot.h"

namespace
{
// Opaque body colour in ARGB; every expected body pixel is derived from it, for example with
// saturation multiplied by 0.9.
constexpr auto body = 0xff2050c0u;

// The last argument clears the image to transparent, so any nonzero alpha afterwards is ink from
// the draw call under test.
juce::Image blank (int w, int h) { return juce::Image (juce::Image::ARGB, w, h, true); }

/** Highest alpha of the pixels in an image. */
int maxAlpha (const juce::Image& image)
{
    int best = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            best = juce::jmax (best, (int) image.getPixelAt (x, y).getAlpha());
    return best;
}

/** The bounding box of the pixels whose alpha passes a threshold. */
juce::Rectangle<int> inkBounds (const juce::Image& image, int threshold = 100)
{
    // Starts with an inverted box: x0 and y0 at the far edge, x1 and y1 at -1. The first
    // qualifying pixel therefore sets all four, and x1 stays -1 if no pixel qualifies.
    int x0 = image.getWidth(), y0 = image.getHeight(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > threshold)
            {
                x0 = juce::jmin (x0, x); y0 = juce::jmin (y0, y);
                x1 = juce::jmax (x1, x); y1 = juce::jmax (y1, y);
            }
    // With no pixel over the threshold the result is an empty rectangle. Otherwise the inclusive
    // maximum becomes an exclusive size by adding 1, so ink at x 15 to 44 gives width 30.
    return x1 < 0 ? juce::Rectangle<int>() : juce::Rectangle<int> (x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

// Checks each of the four channels separately against the tolerance and labels any failure with
// what.
void expectColour (juce::Colour actual, juce::Colour expected, int tolerance, const std::string& what)
{
    EXPECT_NEAR (actual.getAlpha(), expected.getAlpha(), tolerance) << what;
    EXPECT_NEAR (actual.getRed(), expected.getRed(), tolerance) << what;
    EXPECT_NEAR (actual.getGreen(), expected.getGreen(), tolerance) << what;
    EXPECT_NEAR (actual.getBlue(), expected.getBlue(), tolerance) << what;
}

// Colours are set on the button itself, so the styles read known values: a blue body, a white
// outline under ComboBox::outlineColourId and a red caption.
struct StyledButton
{
    StyledButton (juce::LookAndFeel& style)
    {
        // The parent exists so a test can disable it; in JUCE a button inside a disabled parent
        // reports itself as disabled too.
        parent.setSize (120, 40);
        parent.addAndMakeVisible (button);
        button.setBounds (0, 0, 120, 40);
        button.setButtonText ("SAVE");
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (body));
        button.setColour (juce::ComboBox::outlineColourId, juce::Colours::white);
        button.setColour (juce::TextButton::textColourOffId, juce::Colours::red);
        button.setLookAndFeel (&style);
    }
    // Clears the look-and-feel so the button keeps no pointer to the style object past this point.
    ~StyledButton() { button.setLookAndFeel (nullptr); }

    juce::Component parent;
    juce::TextButton button;
};
} // namespace

TEST (CorvalaBtnStyle, DisabledParentHalvesBodyAndCaption)
{
    CorvalaBtnLookAndFeel style;
    StyledButton b (style);

    for (const bool parentEnabled : { true, false })
    {
        b.parent.setEnabled (parentEnabled);

        // A full snapshot at scale 1, so the disabled state that comes through the parent reaches
        // the whole paint path.
        auto image = b.button.createComponentSnapshot (b.button.getLocalBounds(), true, 1.0f);
        testsupport::savePng (image, "styles", parentEnabled ? "button-enabled" : "button-in-disabled-parent");
        // Expected body: saturation times 0.9, and alpha halved to about 128 inside a disabled
        // parent.
        const auto expected = juce::Colour (body).withMultipliedSaturation (0.9f)
                                  .withMultipliedAlpha (parentEnabled ? 1.0f : 0.5f);
        // (8, 20) is near the left edge at mid-height, away from the middle of the button where
        // the caption sits.
        expectColour (image.getPixelAt (8, 20), expected, 2, parentEnabled ? "enabled body" : "disabled body");

        // The caption alone: no body, no outline.
        auto caption = blank (120, 40);
        {
            juce::Graphics g (caption);
            style.drawButtonText (g, b.button, false, false);
        }
        // The red caption peaks at alpha 255; halving gives 127.5, which is why 128 is expected
        // within 2.
        EXPECT_NEAR (maxAlpha (caption), parentEnabled ? 255 : 128, 2);
    }
}

TEST (CorvalaBtnStyle, ZeroWidthButtonDrawsNoCaption)
{
    CorvalaBtnLookAndFeel style;
    StyledButton b (style);

    for (const int width : { 120, 0 })
    {
        // Only the button is resized, because drawButtonText reads the size from the button; at
        // width 0 the canvas must stay fully transparent.
        b.button.setSize (width, 40);
        auto image = blank (120, 40);
        juce::Graphics g (image);
        style.drawButtonText (g, b.button, false, false);
        EXPECT_EQ (maxAlpha (image) > 0, width > 0) << "width " << width;
    }
}

TEST (CorvalaBtnStyle, BodyContrastAndCornerByState)
{
    CorvalaBtnLookAndFeel corvala;
    GlyphBtnLookAndFeel glyph;
    struct Case { bool highlighted, down; float amount; };
    // amount is the contrasting() step expected for each state: none at rest, 0.05 when
    // highlighted, and 0.2 whenever the button is down, so being pressed overrides highlighting.
    const Case cases[] = { { false, false, 0.0f }, { true, false, 0.05f }, { false, true, 0.2f }, { true, true, 0.2f } };

    // The casts give the initializer list a single element type; both styles must meet the same
    // colour expectations.
    for (auto* style : { (juce::LookAndFeel_V4*) &corvala, (juce::LookAndFeel_V4*) &glyph })
    {
        StyledButton b (*style);
        for (const auto& c : cases)
        {
            auto image = blank (120, 40);
            {
                juce::Graphics g (image);
                style->drawButtonBackground (g, b.button, juce::Colour (body), c.highlighted, c.down);
            }
            auto expected = juce::Colour (body).withMultipliedSaturation (0.9f);
            if (c.amount > 0.0f)
                expected = expected.contrasting (c.amount);
            // (60, 20) is the centre of the 120 × 40 body, far from the rounded corners.
            expectColour (image.getPixelAt (60, 20), expected, 2,
                          "highlighted " + std::to_string (c.highlighted) + " down " + std::to_string (c.down));
        }
    }

    // The corner: height / 9 for the application's buttons, height / 12 for glyph buttons,
    // so a pixel just inside the rounded corner is covered by the smaller radius only.
    auto cornerPixel = [] (juce::LookAndFeel_V4& style)
    {
        StyledButton b (style);
        // With radius 12 the corner arc's centre is (12, 12), so (3, 3) lies about 12.7 px away,
        // outside it. With radius 9 the centre is (9, 9), about 8.5 px away, so (3, 3) is inside.
        b.button.setSize (120, 108); // radius 12 or 9
        auto image = blank (120, 108);
        juce::Graphics g (image);
        style.drawButtonBackground (g, b.button, juce::Colour (body), false, false);
        return image.getPixelAt (3, 3).getAlpha();
    };
    // Alpha under 100 means the corner is cut away; alpha over 200 means it is covered.
    EXPECT_LT (cornerPixel (corvala), 100);
    EXPECT_GT (cornerPixel (glyph), 200);
}

TEST (CorvalaBtnStyle, SetupStylesDrawAsTheApplicationButtonWithTheirColours)
{
    SetupLookAndFeel setup;
    SaveButtonLookAndFeel save;
    // Both setup styles must derive from CorvalaBtnLookAndFeel so that they share its button
    // drawing.
    EXPECT_NE (dynamic_cast<CorvalaBtnLookAndFeel*> (&setup), nullptr);
    EXPECT_NE (dynamic_cast<CorvalaBtnLookAndFeel*> (&save), nullptr);

    juce::TextButton button ("save");
    button.setSize (120, 40);
    button.setLookAndFeel (&save);
    auto image = button.createComponentSnapshot (button.getLocalBounds(), true, 1.0f);
    button.setLookAndFeel (nullptr);
    // The save style paints a black body regardless of the button's own colours. The outline is
    // sampled on the top row with a wide tolerance because the edge is antialiased there.
    expectColour (image.getPixelAt (8, 20), juce::Colour (0xff000000), 1, "black body");
    expectColour (image.getPixelAt (60, 0), juce::Colour (0xffff8010), 60, "orange outline");
}

TEST (TopImgBtnStyle, StencilColourByState)
{
    TopImgBtnLookAndFeel style;
    // A solid black 10 × 10 stencil; since it is black in every case, the drawn colour can only
    // come from the tab's state.
    style.image = juce::Image (juce::Image::ARGB, 10, 10, true);
    style.image.clear (style.image.getBounds(), juce::Colours::black);

    struct Case { bool on, enabled; juce::uint32 colour; };
    // When on, the tab is white whether enabled or not. When off it is orange, and off while
    // disabled it keeps the orange at alpha 0x4d.
    const Case cases[] = {
        { true, true, 0xffffffff }, { true, false, 0xffffffff },
        { false, true, 0xfff17a26 }, { false, false, 0x4df17a26 },
    };
    juce::TextButton tab ("5");
    tab.setSize (60, 60);
    for (const auto& c : cases)
    {
        tab.setToggleState (c.on, juce::dontSendNotification);
        tab.setEnabled (c.enabled);
        auto image = blank (60, 60);
        {
            juce::Graphics g (image);
            style.drawButtonText (g, tab, false, false);
        }
        const auto what = "on " + std::to_string (c.on) + " enabled " + std::to_string (c.enabled);
        // (30, 30) is the centre of the 60 × 60 tab. The ink bounds then check that 60 / 4 = 15 is
        // left free on each side, which leaves a stencil 30 px wide.
        expectColour (image.getPixelAt (30, 30), juce::Colour (c.colour), 2, what);
        // Inset a quarter of the height on every side.
        EXPECT_EQ (inkBounds (image, 10), juce::Rectangle<int> (15, 15, 30, 30)) << what;
    }
}

TEST (ToggleStyles, FontAndBoxGrowWithTheHeight)
{
    // Stores the box that drawToggleButton hands to drawTickBox and draws nothing for it, so the
    // only ink in the image is the caption.
    struct Recording : ToggleLookAndFeel
    {
        void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h, bool, bool, bool,
                          bool) override
        {
            box = { x, y, w, h };
        }
        juce::Rectangle<float> box;
    } style;

    juce::ToggleButton toggle ("HHHH");
    toggle.setColour (juce::ToggleButton::textColourId, juce::Colours::white);
    toggle.setBounds (0, 0, 300, 40);
    auto image = blank (300, 40);
    {
        juce::Graphics g (image);
        style.drawToggleButton (g, toggle, false, false);
    }
    // At height 40 the box is 26.4 px square, which is 0.66 × 40, and it is centred: (40 − 26.4) /
    // 2 = 6.8 on both axes.
    EXPECT_NEAR (style.box.getX(), 6.8f, 0.01f);
    EXPECT_NEAR (style.box.getY(), 6.8f, 0.01f);
    EXPECT_NEAR (style.box.getWidth(), 26.4f, 0.01f);
    EXPECT_NEAR (style.box.getHeight(), 26.4f, 0.01f);

    // The caption starts after round(26.4) + 10 and is set in a font of 24.
    const auto ink = inkBounds (image);
    // Expected start of the ink: round(26.4) + 10 = 36, allowing 3 px either way.
    EXPECT_NEAR (ink.getX(), 36, 3);
    EXPECT_NEAR ((float) ink.getWidth(), juce::Font (24.0f).getStringWidthFloat ("HHHH"), 8.0f); // 15 would give ~38
}

TEST (ToggleStyles, CheckBoxIsRoundWithAStretchedTick)
{
    CheckLookAndFeel style;
    juce::ToggleButton check;
    // Distinct colours make the tick detectable: below, it is found as opaque red with low green,
    // which white pixels never match.
    check.setColour (juce::ToggleButton::tickDisabledColourId, juce::Colours::white);
    check.setColour (juce::ToggleButton::tickColourId, juce::Colours::red);

    for (const bool ticked : { false, true })
    {
        auto image = blank (40, 40);
        {
            juce::Graphics g (image);
            // The box sits at (5, 5) with size 30, so (20, 5) is the middle of its top edge and
            // (6, 6) lies just inside where a square corner would be.
            style.drawTickBox (g, check, 5.0f, 5.0f, 30.0f, 30.0f, ticked, true, false, false);
        }
        testsupport::savePng (image, "styles", ticked ? "check-ticked" : "check-clear");
        EXPECT_GT (image.getPixelAt (20, 5).getAlpha(), 60) << "the circle passes the top middle";
        EXPECT_LT (image.getPixelAt (6, 6).getAlpha(), 10) << "no square corner";
        const auto anyRed = [&] {
            // Scans the box interior for strongly opaque red; only a ticked box may contain any.
            for (int y = 10; y < 30; ++y)
                for (int x = 9; x < 31; ++x)
                    if (image.getPixelAt (x, y).getAlpha() > 200 && image.getPixelAt (x, y).getGreen() < 80)
                        return true;
            return false;
        }();
        EXPECT_EQ (anyRed, ticked);
    }
}

TEST (IconButtonStyle, OverlayLayering)
{
    IconButtonLAF style;
    juce::ImageButton button;
    button.setSize (40, 40);
    button.setColour (juce::ComboBox::outlineColourId, juce::Colours::white);

    auto picture = juce::Image (juce::Image::ARGB, 4, 4, true);
    picture.clear (picture.getBounds(), juce::Colours::red);

    struct Case { juce::uint32 overlay; bool enabled; juce::uint32 bodyPixel; };
    const auto dark = juce::Colour (0xff222222);
    const auto blue = juce::Colour (0xff0000ff);
    // Expected body per case: a transparent overlay leaves the dark body, at alpha 0.3 when
    // disabled; an opaque overlay replaces it; a half-alpha overlay is blended over it.
    const Case cases[] = {
        { 0x00000000, true, 0xff222222 },
        { 0x00000000, false, dark.withAlpha (0.3f).getARGB() },
        { 0xff0000ff, true, 0xff0000ff },
        { 0x800000ff, true, dark.overlaidWith (blue.withAlpha ((juce::uint8) 0x80)).getARGB() },
    };
    for (const auto& c : cases)
    {
        button.setEnabled (c.enabled);
        auto image = blank (40, 40);
        {
            juce::Graphics g (image);
            style.drawImageButton (g, &picture, 0, 0, 40, 40, juce::Colour (c.overlay), 1.0f, button);
        }
        const auto what = juce::String::toHexString ((int) c.overlay).toStdString() + (c.enabled ? "" : " disabled");
        expectColour (image.getPixelAt (5, 5), juce::Colour (c.bodyPixel), 2, what + " body");
        // (1, 20) lies on the white outline at the left edge, which must be clearly redder than
        // the body at (5, 5).
        EXPECT_GT (image.getPixelAt (1, 20).getRed(), image.getPixelAt (5, 5).getRed() + 0x30) << what << " outline";
        // The picture fills the area inset by a quarter of the placed height, drawn last.
        expectColour (image.getPixelAt (20, 20), juce::Colours::red, 2, what + " picture");
        // An inset of 40 / 4 = 10 means the picture starts at x 10, so x 9 must not show its red.
        EXPECT_EQ (image.getPixelAt (9, 20).getRed() > 200 && image.getPixelAt (9, 20).getGreen() < 60, false) << what;
    }
}

TEST (TextEditorStyle, HalfAlphaWhenDisabledAndALineInAlertWindows)
{
    TextEditorLookAndFeel style;
    juce::TextEditor editor;
    editor.setSize (100, 20);
    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff3060a0));
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colours::red);

    for (const bool enabled : { true, false })
    {
        editor.setEnabled (enabled);
        auto image = blank (100, 20);
        juce::Graphics g (image);
        style.fillTextEditorBackground (g, 100, 20, editor);
        // Bottom row: full alpha when enabled and 128 when disabled. Red stays low because the red
        // outline line only appears inside an alert window.
        EXPECT_NEAR (image.getPixelAt (50, 19).getAlpha(), enabled ? 255 : 128, 1);
        EXPECT_LT (image.getPixelAt (50, 19).getRed(), 0x40); // no line outside an alert window
    }

    // Only membership in an AlertWindow changes here; the editor is taken out of the alert again
    // before either local is destroyed.
    juce::AlertWindow alert ("t", "m", juce::MessageBoxIconType::NoIcon);
    editor.setEnabled (true);
    alert.addAndMakeVisible (editor);
    auto image = blank (100, 20);
    juce::Graphics g (image);
    style.fillTextEditorBackground (g, 100, 20, editor);
    expectColour (image.getPixelAt (50, 19), juce::Colours::red, 1, "line at the bottom");
    expectColour (image.getPixelAt (50, 10), juce::Colour (0xff3060a0), 1, "background");
    alert.removeChildComponent (&editor);
}

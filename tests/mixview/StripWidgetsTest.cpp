#include <gtest/gtest.h>
#include "mixview/AutoLabel.h"
#include "mixview/FaderSlider.h"
#include "mixview/GroupObject.h"
#include "mixview/LinkObject.h"
#include "mixview/MuteLabel.h"
#include "support/PngSnapshot.h"
#include "support/RepaintCounter.h"

// The five strip widgets drawn from their fields: each is painted into an
// image and sampled where its drawing puts a colour or an edge.
namespace
{
constexpr juce::uint32 body = 0xFF232323, evenBar = 0xFF00E400, oddBar = 0xFF268F26, red = 0xFFE40000;

juce::Image snap (juce::Component& c, int w, int h)
{
    c.setBounds (0, 0, w, h);
    return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
}

juce::uint32 argb (const juce::Image& image, int x, int y) { return image.getPixelAt (x, y).getARGB(); }

/** Pixels in the rectangle whose colour is close to the given one. */
int countNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 40)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            if (p.getAlpha() > 200 && std::abs (p.getRed() - colour.getRed()) < tolerance
                && std::abs (p.getGreen() - colour.getGreen()) < tolerance
                && std::abs (p.getBlue() - colour.getBlue()) < tolerance)
                ++n;
        }
    return n;
}

/** A row of widgets drawn side by side into one picture for the test output. */
struct Gallery : juce::Component
{
    void add (juce::Component& c, int w, int h)
    {
        addAndMakeVisible (c);
        c.setBounds (x, 4, w, h);
        x += w + 6;
        height = juce::jmax (height, h + 8);
    }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xFF101010)); }
    void save (const juce::String& name) { testsupport::renderToPng (*this, x, height, "StripWidgets", name); }
    int x = 4, height = 8;
};
} // namespace

TEST (FaderSlider, SingleBarShowsTheLevelOrTheDawLevelByMode)
{
    // H = 200: the console level 70 reaches y 60, the DAW level 20 only y 160.
    struct Case { int mode; bool readShowsConsole; bool showsDaw; };
    const Case cases[] = {
        { 0, false, false }, { 1, false, false }, { 2, false, false }, { 3, false, true }, { 3, true, false },
        { 4, false, false }, { 5, false, true }, { 6, true, true }, { 7, false, true }, { 19, false, false },
    };
    for (const auto& c : cases)
    {
        FaderSlider slider (4);
        slider.level = 70.0f;
        slider.dawLevel = 20.0f;
        slider.automationMode = c.mode;
        slider.readShowsConsole = c.readShowsConsole;
        const auto image = snap (slider, 20, 200);
        EXPECT_EQ (argb (image, 10, 100), c.showsDaw ? body : evenBar) << "mode " << c.mode;
        EXPECT_EQ (argb (image, 10, 170), evenBar) << "mode " << c.mode;
        EXPECT_EQ (argb (image, 10, 20), body) << "mode " << c.mode;
    }
}

TEST (FaderSlider, BarHeightIsTruncatedAndLevelsBeyondTheRangeAreClipped)
{
    FaderSlider slider (0);
    slider.level = 50.9f;   // 101.8 px of 200 truncate to 101
    auto image = snap (slider, 20, 200);
    EXPECT_EQ (argb (image, 10, 99), evenBar);
    EXPECT_EQ (argb (image, 10, 97), body);

    slider.level = 150.0f;   // taller than the widget: cut off at the top
    image = snap (slider, 20, 200);
    EXPECT_EQ (argb (image, 10, 1), evenBar);

    slider.level = -20.0f;   // below zero: no bar
    image = snap (slider, 20, 200);
    EXPECT_EQ (argb (image, 10, 190), body);
}

TEST (FaderSlider, ColourSchemesAndStripParity)
{
    struct Case { int scheme; juce::uint32 even, odd, marker; };
    const Case cases[] = {
        { 0, 0xFFE4E4E4, 0xFF8F8F8F, 0xFFFFFF9B },
        { 1, evenBar, oddBar, 0xFFFFFFFF },
        { 3, 0xFF028DFF, 0xFF0063B5, 0xFFFFFF9B },
    };
    for (const auto& c : cases)
        for (int strip : { 6, 7 })
        {
            FaderSlider slider (strip);
            slider.colourScheme = c.scheme;
            slider.updateColours (5);   // the mode does not change these palettes
            EXPECT_EQ (slider.colours[2].getARGB(), c.marker);
            EXPECT_EQ (slider.colours[3].getARGB(), c.marker);
            slider.level = 100.0f;
            const auto image = snap (slider, 20, 100);
            EXPECT_EQ (argb (image, 10, 50), (strip & 1) ? c.odd : c.even) << "scheme " << c.scheme << " strip " << strip;
        }
}

TEST (FaderSlider, HighlightFrameOnlyWhileGroupsOrLinksAreShown)
{
    // The frame is white along the edge: half a pixel wide over one bar, a whole pixel in the matched two-bar style.
    struct Case { bool highlighted; int groups, links; juce::uint8 compare; int minRed, maxRed; };
    const Case cases[] = {
        { true, 1, 0, 0, 0x70, 0xB0 },   // single bar: 0.5 px
        { true, 0, 1, 0, 0x70, 0xB0 },
        { true, 0, 0, 0, 0x00, 0x30 },   // nobody shows groups or links
        { false, 1, 1, 0, 0x00, 0x30 },
        { true, 1, 0, 1, 0xF0, 0xFF },   // two-bar style, levels matched: 1.0 px
    };
    for (const auto& c : cases)
    {
        FaderSlider slider (2);
        slider.highlighted = c.highlighted;
        slider.groupDisplay = c.groups;
        slider.linkDisplay = c.links;
        slider.compareDisplay = c.compare;
        const auto image = snap (slider, 20, 100);
        const auto edge = image.getPixelAt (0, 20).getRed();
        EXPECT_GE (edge, c.minRed) << c.highlighted << c.groups << c.links << (int) c.compare;
        EXPECT_LE (edge, c.maxRed) << c.highlighted << c.groups << c.links << (int) c.compare;
    }

    // Apart, the two bars get no frame.
    FaderSlider apart (2);
    apart.highlighted = true;
    apart.groupDisplay = 1;
    apart.compareDisplay = 1;
    apart.level = 60.0f;
    const auto image = snap (apart, 20, 100);
    EXPECT_EQ (argb (image, 10, 1), body);
    EXPECT_LT (image.getPixelAt (0, 20).getRed(), 0x30);
}

TEST (FaderSlider, TwoBarStyleSplitsBeyondNineTenths)
{
    // W = 40, H = 200: the console bar covers x 0..14, the DAW bar x 18..32.
    struct Case { float level, daw; int mode; bool apart; };
    const Case cases[] = {
        { 50.0f, 50.5f, 3, false }, { 50.0f, 51.0f, 3, true }, { 50.0f, 50.9f, 3, true }, { 50.0f, 49.0f, 1, true },
    };
    for (const auto& c : cases)
    {
        FaderSlider slider (0);
        slider.compareDisplay = 24;
        slider.level = c.level;
        slider.dawLevel = c.daw;
        slider.automationMode = c.mode;
        const auto image = snap (slider, 40, 200);
        if (c.apart)
        {
            EXPECT_EQ (argb (image, 7, 150), red) << c.level << "/" << c.daw;
            EXPECT_EQ (argb (image, 16, 150), body);
            EXPECT_EQ (argb (image, 25, 150), evenBar);
            EXPECT_EQ (argb (image, 36, 150), body);
        }
        else
        {
            for (int x : { 7, 16, 25, 36 })
                EXPECT_EQ (argb (image, x, 150), evenBar) << c.level << "/" << c.daw << " x " << x;
        }
    }

    // Matched, a trim mode draws the DAW's height, every other mode the console's.
    FaderSlider trim (1);
    trim.compareDisplay = 1;
    trim.level = 40.0f;
    trim.dawLevel = 40.8f;   // 408 px against 400 of 1000
    trim.automationMode = 6;
    EXPECT_EQ (argb (snap (trim, 40, 1000), 20, 596), oddBar);
    trim.automationMode = 2;
    EXPECT_EQ (argb (snap (trim, 40, 1000), 20, 596), body);
}

TEST (FaderSlider, NullMarkerStyle)
{
    // H = 194, so a whole percent p sits at y = 194 - 2p.
    const auto render = [] (float level, float daw, int mode)
    {
        FaderSlider slider (0);
        slider.compareDisplay = 1;
        slider.showBars = false;
        slider.level = level;
        slider.dawLevel = daw;
        slider.automationMode = mode;
        return snap (slider, 20, 194);
    };

    // 49.96 and 50.04 both round to 50: the 4-pixel match line in white at 75 % on y 94.
    auto image = render (49.96f, 50.04f, 3);
    EXPECT_GT (image.getPixelAt (10, 93).getRed(), 0xB0);   // over the body
    EXPECT_GT (image.getPixelAt (10, 95).getRed(), 0xB0);   // over the bar
    EXPECT_LT (image.getPixelAt (10, 95).getRed(), 0xF8);   // 75 %, not opaque
    EXPECT_EQ (argb (image, 10, 90), body);
    EXPECT_EQ (argb (image, 10, 99), evenBar);

    // WRITE shows the match line at the console's level whatever the DAW plays.
    image = render (30.0f, 80.0f, 1);
    EXPECT_GT (image.getPixelAt (10, 134).getRed(), 0xB0);
    EXPECT_EQ (argb (image, 10, 40), body);

    // Console above the DAW: a triangle on the DAW's line (y 134) pointing down to it.
    image = render (60.0f, 30.0f, 3);
    EXPECT_EQ (argb (image, 10, 131), 0xFFFFFFFFu);
    EXPECT_EQ (argb (image, 10, 138), evenBar);
    EXPECT_EQ (argb (image, 10, 80), evenBar);   // the bar reaches 60 %: y 74

    // Console below the DAW (trim mode): the triangle hangs under the line at y 74.
    image = render (30.0f, 60.0f, 7);
    EXPECT_EQ (argb (image, 10, 77), 0xFFFFFFFFu);
    EXPECT_EQ (argb (image, 10, 70), body);
    EXPECT_EQ (argb (image, 10, 150), evenBar);

    // From 97 % the bar fills the whole height.
    image = render (97.0f, 97.0f, 0);
    EXPECT_EQ (argb (image, 10, 6), evenBar);
}

TEST (FaderSlider, LevelMovesRepaintEveryPixelTheyChange)
{
    // A move repaints only the area it reports: outside it, the pictures
    // before and after the move are the same pixel for pixel.
    struct Case { float from, to; bool daw; int mode; juce::uint8 compare; bool highlighted; int maxRows; };
    const Case cases[] = {
        { 30.0f, 32.0f, false, 1, 0, false, 10 },    // up a few pixels
        { 70.0f, 20.0f, false, 0, 0, true, 135 },    // down a long way, framed
        { 40.0f, 0.0f, false, 1, 0, false, 108 },    // to the bottom: the edge line stays
        { 0.0f, 0.3f, false, 1, 0, false, 0 },       // within one pixel: nothing
        { -20.0f, 150.0f, false, 1, 0, false, 259 }, // from below the range to beyond it
        { 99.0f, 100.0f, false, 1, 0, false, 6 },    // at the top
        { 30.0f, 60.0f, true, 3, 0, false, 82 },     // READ shows the DAW's level
        { 30.0f, 60.0f, true, 1, 0, false, 0 },      // WRITE does not
        { 30.0f, 60.0f, false, 3, 0, false, 0 },     // nor does READ show the console's
        { 30.0f, 60.0f, false, 1, 1, false, 259 },   // the compare display: all of it
    };
    for (const auto& c : cases)
    {
        FaderSlider slider (3);
        slider.automationMode = c.mode;
        slider.compareDisplay = c.compare;
        slider.highlighted = c.highlighted;
        slider.groupDisplay = 1;
        (c.daw ? slider.dawLevel : slider.level) = c.from;
        (c.daw ? slider.level : slider.dawLevel) = 50.0f;
        const auto before = snap (slider, 24, 259);

        const auto area = c.daw ? slider.areaChangedBy (slider.level, c.to) : slider.areaChangedBy (c.to, slider.dawLevel);
        (c.daw ? slider.dawLevel : slider.level) = c.to;
        const auto after = snap (slider, 24, 259);

        int changedOutside = 0;
        for (int y = 0; y < 259; ++y)
            for (int x = 0; x < 24; ++x)
                if (! area.contains (x, y) && argb (before, x, y) != argb (after, x, y))
                    ++changedOutside;
        EXPECT_EQ (changedOutside, 0) << c.from << " -> " << c.to;
        EXPECT_LE (area.getHeight(), c.maxRows) << c.from << " -> " << c.to;
        if (c.maxRows > 0)
            EXPECT_EQ (area.getWidth(), 24) << c.from << " -> " << c.to;
    }

    // The setters repaint only a move the eye can see.
    FaderSlider slider (0);
    slider.setBounds (0, 0, 24, 259);
    slider.setVisible (true);
    testsupport::RepaintCounter repaints (slider);
    slider.setLevel (40.0f);
    EXPECT_EQ (repaints.take(), 1);
    slider.setLevel (40.1f);   // 103.6 and 103.8 px: the same bar
    EXPECT_EQ (repaints.take(), 0);
    slider.setDawLevel (70.0f);   // WRITE shows the console's level
    EXPECT_EQ (repaints.take(), 0);
    slider.automationMode = 3;
    slider.setDawLevel (60.0f);
    EXPECT_EQ (repaints.take(), 1);
    EXPECT_FLOAT_EQ (slider.level, 40.1f);
    EXPECT_FLOAT_EQ (slider.dawLevel, 60.0f);
}

TEST (FaderSlider, GalleryOfStyles)
{
    // The three styles side by side, for the eye.
    struct Look { float level, daw; int mode; juce::uint8 compare; bool bars; bool highlighted; };
    const Look looks[] = {
        { 70, 20, 1, 0, true, false }, { 70, 20, 3, 0, true, false }, { 70, 20, 3, 0, true, true },
        { 50, 50.5f, 3, 1, true, true }, { 50, 70, 3, 1, true, false }, { 49.96f, 50.04f, 3, 1, false, false },
        { 60, 30, 3, 1, false, false }, { 30, 60, 3, 1, false, false }, { 97, 97, 0, 1, false, false },
    };
    Gallery gallery;
    juce::OwnedArray<FaderSlider> sliders;
    int k = 0;
    for (const auto& l : looks)
    {
        auto* s = sliders.add (new FaderSlider (k++));
        s->level = l.level;
        s->dawLevel = l.daw;
        s->automationMode = l.mode;
        s->compareDisplay = l.compare;
        s->showBars = l.bars;
        s->highlighted = l.highlighted;
        s->groupDisplay = 1;
        gallery.add (*s, 24, 194);
    }
    gallery.save ("FaderSliderStyles");
    EXPECT_EQ (sliders.size(), 9);
}

TEST (AutoLabel, LettersAndLampByTheLowFourBits)
{
    // W = 16, H = 48: the lamp is the square y 32..48.
    struct Case { int mode; juce::uint32 text, lamp; };
    const Case cases[] = {
        { 0, 0xFF808080, 0xFF808080 }, { 1, 0xFFFF0000, 0xFFFF0000 }, { 2, 0xFFFFA500, 0xFFFFA500 },
        { 3, 0xFF008000, 0xFF008000 }, { 5, 0xFFF5F5F5, 0xFFFF0000 }, { 6, 0xFFF5F5F5, 0xFFFFA500 },
        { 7, 0xFFF5F5F5, 0xFF008000 }, { 21, 0xFFF5F5F5, 0xFFFF0000 }, { 0x93, 0xFF008000, 0xFF008000 },
    };
    Gallery gallery;
    juce::OwnedArray<AutoLabel> labels;
    for (const auto& c : cases)
    {
        AutoLabel label ("3");
        EXPECT_EQ (label.stripIndex, 3);
        label.automationMode = (juce::uint8) c.mode;
        const auto image = snap (label, 16, 48);
        EXPECT_EQ (argb (image, 8, 40), c.lamp) << "mode " << c.mode;
        EXPECT_GT (countNear (image, { 0, 0, 16, 32 }, juce::Colour (c.text)), 4) << "mode " << c.mode;

        auto* shown = labels.add (new AutoLabel ("0"));
        shown->automationMode = (juce::uint8) c.mode;
        gallery.add (*shown, 16, 48);
    }

    // Two letters stack: the second lies below the first's baseline (0.8 W).
    AutoLabel tw ("0");
    tw.automationMode = 5;
    const auto image = snap (tw, 16, 48);
    EXPECT_GT (countNear (image, { 0, 0, 16, 13 }, juce::Colour (0xFFF5F5F5)), 4);
    EXPECT_GT (countNear (image, { 0, 14, 16, 15 }, juce::Colour (0xFFF5F5F5)), 4);

    for (int mode : { 4, 8, 9, 12, 15 })
    {
        auto* shown = labels.add (new AutoLabel ("0"));
        shown->automationMode = (juce::uint8) mode;
        gallery.add (*shown, 16, 48);
    }
    gallery.save ("AutoLabelModes");
}

TEST (AutoLabel, ModesWithoutLetterShowOnlyAThinBlackSquare)
{
    for (int mode : { 4, 8, 9, 15, 0x2C })
    {
        AutoLabel label ("0");
        label.automationMode = (juce::uint8) mode;
        const auto image = snap (label, 16, 48);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << "mode " << mode << " at " << x << "," << y;
        EXPECT_EQ (image.getPixelAt (8, 40).getAlpha(), 0) << "mode " << mode;   // no lamp
        const auto edge = image.getPixelAt (0, 40);   // its half-pixel outline
        EXPECT_GT (edge.getAlpha(), 0) << "mode " << mode;
        EXPECT_EQ (edge.getRed(), 0);
        EXPECT_EQ (image.getPixelAt (8, 31).getRed(), 0);
        EXPECT_GT (image.getPixelAt (8, 31).getAlpha(), 0);
    }
}

TEST (MuteLabel, TitleText)
{
    struct Case { int type, title; const char* text; };
    const Case cases[] = {
        { 1, 105, "A5" }, { 1, 100, "A0" }, { 1, 109, "A9" }, { 2, 110, "B0" }, { 1, 359, "Z9" },
        { 1, 360, "360" }, { 2, 999, "999" }, { 1, 99, "99" }, { 3, 105, "105" }, { 4, 200, "200" },
        { 7, 150, "150" }, { 1, -4, "-4" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (MuteLabel::titleText (c.type, c.title), c.text) << c.type << "/" << c.title;
}

TEST (MuteLabel, FieldAndTextsByStripType)
{
    // An Input label is square, the others about twice as high: here 14 x 14 and 14 x 26.
    const auto render = [] (int strip, int type, int title, bool cut, bool compact, const char* shortLabel)
    {
        MuteLabel label { juce::String (strip) };
        label.stripType = type;
        label.titleNumber = title;
        label.cutShown = cut;
        label.compact = compact;
        label.shortLabel = shortLabel;
        const float h = type == 1 ? 14.0f : 26.0f;
        label.labelBounds[2] = 14.0f;
        label.labelBounds[3] = h;
        return snap (label, 14, (int) h);
    };
    const auto white = juce::Colour (0xFFFFFFFF);
    const juce::Rectangle<int> upper (0, 0, 14, 14), lower (0, 16, 14, 10);

    // The field: red-orange while cut, dark otherwise, 1 % in from each side and 98 % high.
    auto image = render (2, 1, 7, true, false, "");
    EXPECT_EQ (argb (image, 1, 12), MuteLabel::cutColour);
    EXPECT_NEAR (image.getPixelAt (0, 12).getAlpha(), 219, 3);   // the field starts 0.14 px in
    EXPECT_EQ (argb (render (2, 1, 7, false, false, ""), 1, 12), MuteLabel::fieldColour);

    // Input: the title on even strips only, never on the small panel; bold when cut.
    const auto evenPlain = countNear (render (2, 1, 105, false, false, ""), upper, white);
    const auto evenBold = countNear (render (2, 1, 105, true, false, ""), upper, white);
    EXPECT_GT (evenPlain, 10);
    EXPECT_GT (evenBold, evenPlain);
    EXPECT_EQ (countNear (render (3, 1, 105, false, false, ""), upper, white), 0);
    EXPECT_EQ (countNear (render (2, 1, 105, false, true, ""), upper, white), 0);

    // Group, Master, PVCA: a letter on top and the number below.
    for (int type : { 2, 3, 4 })
    {
        image = render (5, type, 105, false, false, "");
        EXPECT_GT (countNear (image, { 0, 0, 14, 11 }, white), 5) << "type " << type;
        EXPECT_GT (countNear (image, lower, white), 5) << "type " << type;
    }

    // Type 7 is the small panel's master: "MST" and no number.
    image = render (0, 7, 42, false, false, "");
    EXPECT_GT (countNear (image, { 0, 0, 14, 11 }, white), 5);

    // Other kinds: the first character of the kind's label, then the number.
    for (int type : { 0, 5, 6, 8 })
    {
        image = render (1, type, 12, false, false, "Keys");
        EXPECT_GT (countNear (image, { 0, 0, 14, 11 }, white), 5) << "type " << type;
        EXPECT_GT (countNear (image, lower, white), 2) << "type " << type;
        EXPECT_EQ (countNear (render (1, type, 12, false, false, ""), { 0, 0, 14, 10 }, white), 0) << "type " << type;
    }
}

TEST (MuteLabel, GalleryOfKinds)
{
    struct Look { int strip, type, title; bool cut, compact; const char* label; };
    const Look looks[] = {
        { 0, 1, 105, false, false, "" }, { 1, 1, 106, false, false, "" }, { 2, 1, 7, true, false, "" },
        { 4, 1, 359, false, true, "" },  { 5, 2, 105, false, false, "" }, { 6, 3, 105, true, false, "" },
        { 7, 4, 3, false, false, "" },   { 8, 7, 0, false, false, "" },   { 9, 8, 12, false, false, "Keys" },
        { 10, 1, 360, false, false, "" },
    };
    Gallery gallery;
    juce::OwnedArray<MuteLabel> labels;
    for (const auto& l : looks)
    {
        auto* label = labels.add (new MuteLabel (juce::String (l.strip)));
        label->stripType = l.type;
        label->titleNumber = l.title;
        label->cutShown = l.cut;
        label->compact = l.compact;
        label->shortLabel = l.label;
        label->labelBounds[2] = 28.0f;
        label->labelBounds[3] = l.type == 1 ? 28.0f : 52.0f;
        gallery.add (*label, 28, (int) label->labelBounds[3]);
    }
    gallery.save ("MuteLabelKinds");
    EXPECT_EQ (labels.size(), 10);
}

TEST (GroupObject, BodyOutlineAndNumber)
{
    const auto render = [] (int group, bool master, bool slave)
    {
        GroupObject indicator ("4");
        EXPECT_EQ (indicator.stripIndex, 4);
        indicator.groupNumber = group;
        indicator.isMaster = master;
        indicator.isSlave = slave;
        return snap (indicator, 16, 16);
    };

    // No group: only the grey body.
    auto image = render (3, false, false);
    EXPECT_EQ (countNear (image, { 0, 0, 16, 16 }, juce::Colour (0xFF555555), 1), 256);

    // Member: outlined in the group's colour, the number in white.
    image = render (3, false, true);
    EXPECT_EQ (argb (image, 0, 1), 0xFFFF790Du);
    EXPECT_EQ (argb (image, 15, 8), 0xFFFF790Du);
    EXPECT_GT (countNear (image, { 2, 2, 12, 12 }, juce::Colour (0xFFFFFFFF)), 5);

    // Master (and master and member at once): filled in the group's colour, the number in black.
    for (bool slave : { false, true })
    {
        image = render (3, true, slave);
        EXPECT_EQ (argb (image, 1, 1), 0xFFFF790Du);
        EXPECT_GT (countNear (image, { 2, 2, 12, 12 }, juce::Colour (0xFF000000)), 5);
        EXPECT_EQ (countNear (image, { 0, 0, 16, 16 }, juce::Colour (0xFFFFFFFF), 10), 0);
    }

    // Numbers outside 1..8 are navy.
    for (int group : { 0, 9, 255 })
        EXPECT_EQ (argb (render (group, true, false), 1, 1), 0xFF000080u) << group;

    // The shared colour table.
    const juce::uint32 table[] = { 0xFFFFD900, 0xFFFFA21F, 0xFFFF790D, 0xFFFF5205,
                                   0xFFFF0000, 0xFFEB0063, 0xFFA9006F, 0xFF78007A };
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ (argb (render (n, true, false), 1, 14), table[n - 1]) << n;
}

TEST (LinkObject, RoundedBodyOutlineAndNumber)
{
    const auto render = [] (int link, bool isLink)
    {
        LinkObject indicator ("9");
        EXPECT_EQ (indicator.stripIndex, 9);
        indicator.linkNumber = link;
        indicator.isLink = isLink;
        return snap (indicator, 16, 16);
    };

    // Not linked: the grey rounded body alone (corners cut by the half-width radius).
    auto image = render (2, false);
    EXPECT_EQ (argb (image, 8, 8), 0xFF555555u);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (countNear (image, { 0, 0, 16, 16 }, juce::Colour (0xFFFFA21F)), 0);

    // Linked: outline and number in the link's colour.
    image = render (2, true);
    EXPECT_GT (countNear (image, { 3, 3, 10, 10 }, juce::Colour (0xFFFFA21F), 60), 5);
    EXPECT_GT (image.getPixelAt (8, 0).getRed(), 0x90);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);

    image = render (12, true);
    EXPECT_GT (countNear (image, { 0, 0, 16, 16 }, juce::Colour (0xFF000080), 60), 5);
}

TEST (GroupAndLinkIndicators, Gallery)
{
    Gallery gallery;
    juce::OwnedArray<juce::Component> widgets;
    for (int n = 1; n <= 9; ++n)
    {
        for (int kind = 0; kind < 3; ++kind)
        {
            auto* g = new GroupObject ("0");
            g->groupNumber = n;
            g->isSlave = kind == 1;
            g->isMaster = kind == 2;
            widgets.add (g);
            gallery.add (*g, 16, 16);
        }
        auto* l = new LinkObject ("0");
        l->linkNumber = n;
        l->isLink = true;
        widgets.add (l);
        gallery.add (*l, 16, 16);
    }
    gallery.save ("GroupAndLinkIndicators");
    EXPECT_EQ (widgets.size(), 36);
}

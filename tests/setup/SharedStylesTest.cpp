/*
 * Tests three look-and-feel classes. Each test either calls a drawing or layout method directly or
 * paints a component that uses the style, then reads pixels or bounds. snapshot paints a component
 * into an image at scale 1. countOpaque counts pixels with non-zero alpha in an area, which shows
 * whether anything was drawn there.
 */
#include <gtest/gtest.h>
#include "setup/ComboBoxLookAndFeel.h"
#include "setup/NumberInputLookAndFeel.h"
#include "setup/SliderLookAndFeel.h"

namespace
{
juce::Image snapshot (juce::Component& c)
{
    return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
}

// The loops cover the area's half-open ranges from left to right and top to bottom. An empty area
// gives 0.
int countOpaque (const juce::Image& image, juce::Rectangle<int> area)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
    return n;
}
} // namespace

// With a 100 by 40 box, the first call sizes the label with the initial text height of 25, giving
// a width of 62. The call then stores 0.45 × 40 = 18, so the next call gives a width of 73 and an
// 18 pixel font.
TEST (ComboBoxStyle, FirstLabelWidthUsesTheInitialTextHeight)
{
    ComboBoxLookAndFeel style;
    juce::ComboBox box;
    juce::Label label;
    box.setSize (100, 40);
    EXPECT_EQ (style.textHeight, 25.0f);
    style.positionComboBoxText (box, label);
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (5, 1, 62, 38));
    EXPECT_FLOAT_EQ (style.textHeight, 18.0f) << "0.45 of the box height, for the next time";
    style.positionComboBoxText (box, label);
    EXPECT_EQ (label.getWidth(), 73);
    EXPECT_FLOAT_EQ (label.getFont().getHeight(), 18.0f);
}

TEST (ComboBoxStyle, DisabledBoxShowsOnlyItsText)
{
    ComboBoxLookAndFeel style;
    juce::Component parent;
    juce::ComboBox box;
    parent.addAndMakeVisible (box);
    parent.setSize (200, 40);
    box.setBounds (0, 0, 200, 40);
    box.setLookAndFeel (&style);
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::darkblue);
    box.setColour (juce::ComboBox::outlineColourId, juce::Colours::red);
    box.addItem ("Recall Snapshots", 1);
    box.setSelectedId (1);

    const auto enabled = snapshot (box);
    EXPECT_EQ (enabled.getPixelAt (100, 2), juce::Colours::darkblue);
    EXPECT_EQ (enabled.getPixelAt (100, 0).getRed(), 255) << "outline";

    // When disabled, the style skips the body at (100, 2), the outline on row 0 and the arrow in
    // the right 26 columns of rows 10 to 29. More than 20 text pixels must still be drawn.
    parent.setEnabled (false); // disabled through its parent
    const auto disabled = snapshot (box);
    const juce::Rectangle<int> arrowArea (200 - 26, 10, 26, 20);
    EXPECT_EQ (disabled.getPixelAt (100, 2).getAlpha(), 0) << "no body";
    EXPECT_EQ (disabled.getPixelAt (100, 0).getAlpha(), 0) << "no outline";
    EXPECT_EQ (countOpaque (disabled, arrowArea), 0) << "no arrow";
    EXPECT_GT (countOpaque (disabled, { 5, 1, 120, 38 }), 20) << "the text still shows";
    // Detaching the style leaves the box with no pointer to the local style object.
    box.setLookAndFeel (nullptr);
}

TEST (ComboBoxStyle, LabelTextAtNinetyPercentAlphaAndPopupBackground)
{
    ComboBoxLookAndFeel style;
    juce::Label label ({}, "MMMM");
    label.setLookAndFeel (&style);
    label.setFont (juce::Font (30.0f));
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setSize (120, 40);

    const auto image = snapshot (label);
    int maxAlpha = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 2; x < 118; ++x)
            maxAlpha = juce::jmax (maxAlpha, (int) image.getPixelAt (x, y).getAlpha());
    // 0xe6 is 230, about 90 % of 255, so the brightest text pixel shows the 90 % alpha. Drawing
    // the label also sets textHeight to the label's 30 pixel font.
    EXPECT_EQ (maxAlpha, 0xe6);
    EXPECT_FLOAT_EQ (style.textHeight, 30.0f);
    label.setLookAndFeel (nullptr);

    // The popup background is drawn into a plain image and must be filled with 0xff333333.
    juce::Image menu (juce::Image::ARGB, 10, 10, true);
    {
        juce::Graphics g (menu);
        style.drawPopupMenuBackground (g, 10, 10);
    }
    EXPECT_EQ (menu.getPixelAt (5, 5), juce::Colour (0xff333333));
}

TEST (NumberInputStyle, BackgroundAndOutlineByState)
{
    NumberInputLookAndFeel style;
    // The lambda paints into a fresh transparent 90 by 27 image, either the outline or the
    // background, so each state can be inspected on its own.
    auto draw = [&] (juce::TextEditor& editor, bool outline)
    {
        juce::Image image (juce::Image::ARGB, 90, 27, true);
        juce::Graphics g (image);
        if (outline)
            style.drawTextEditorOutline (g, 90, 27, editor);
        else
            style.fillTextEditorBackground (g, 90, 27, editor);
        return image;
    };

    juce::Component page;
    juce::TextEditor editor;
    page.addAndMakeVisible (editor);
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colours::red);

    // An enabled editor gets no background, and its outline is drawn in the outline colour along
    // the top, with a transparent middle.
    EXPECT_EQ (countOpaque (draw (editor, false), { 0, 0, 90, 27 }), 0) << "enabled: no background";
    const auto outline = draw (editor, true);
    EXPECT_EQ (outline.getPixelAt (45, 0).getRed(), 255);
    EXPECT_EQ (outline.getPixelAt (45, 13).getAlpha(), 0);

    // A disabled editor is filled 0xff212121 with a bottom line in the outline colour and corners
    // of radius 27 / 9 = 3, and gets no outline.
    page.setEnabled (false);
    const auto background = draw (editor, false);
    EXPECT_EQ (background.getPixelAt (45, 13), juce::Colour (0xff212121));
    EXPECT_EQ (background.getPixelAt (45, 26), juce::Colours::red) << "bottom line";
    EXPECT_EQ (background.getPixelAt (0, 0).getAlpha() < 255, true) << "rounded corner of radius 27 / 9";
    EXPECT_EQ (countOpaque (draw (editor, true), { 0, 0, 90, 27 }), 0) << "disabled: no outline";

    // An editor inside an AlertWindow keeps its own background colour and gets no outline.
    juce::AlertWindow alert ("t", "m", juce::MessageBoxIconType::NoIcon);
    juce::TextEditor inAlert;
    alert.addAndMakeVisible (inAlert);
    inAlert.setColour (juce::TextEditor::backgroundColourId, juce::Colours::green);
    EXPECT_EQ (draw (inAlert, false).getPixelAt (45, 13), juce::Colours::green);
    EXPECT_EQ (countOpaque (draw (inAlert, true), { 0, 0, 90, 27 }), 0);
}

TEST (SliderStyle, LayoutByTextBoxPositionAndStyle)
{
    SliderLookAndFeel style;
    using S = juce::Slider;
    struct Case { S::SliderStyle sliderStyle; S::TextEntryBoxPosition box; int w, h; juce::Rectangle<int> text, area; };
    // t is the thumb radius for a 120 by 30 horizontal slider, taken from the style so that the
    // expected areas can be written in terms of it.
    const int t = [&] { S s; s.setSliderStyle (S::LinearHorizontal); s.setSize (120, 30); return style.getSliderThumbRadius (s); }();
    // For linear sliders the text box is 10 wide and 26 high at y 2, and the track is inset by t
    // on each side. With the box on the left, the track starts at 11 + t and is 109 - 2t wide. A
    // bar fills everything with its text and insets the track by 1. A rotary slider gets a 10 by
    // 80 text box and a 10 pixel strip for its area.
    const Case cases[] = {
        { S::LinearHorizontal, S::TextBoxLeft, 120, 30, { 0, 2, 10, 26 }, { 11 + t, 0, 109 - 2 * t, 30 } },
        { S::LinearHorizontal, S::TextBoxRight, 120, 30, { 110, 2, 10, 26 }, { t, 0, 110 - 2 * t, 30 } },
        { S::LinearHorizontal, S::NoTextBox, 120, 30, {}, { t, 0, 120 - 2 * t, 30 } },
        { S::LinearBar, S::TextBoxLeft, 120, 30, { 0, 0, 120, 30 }, { 1, 1, 118, 28 } },
        { S::Rotary, S::TextBoxBelow, 120, 90, { 55, 10, 10, 80 }, { 0, 0, 120, 10 } },
        { S::Rotary, S::TextBoxAbove, 120, 90, { 55, 0, 10, 80 }, { 0, 80, 120, 10 } },
    };
    for (auto& c : cases)
    {
        S slider (c.sliderStyle, c.box);
        slider.setSize (c.w, c.h);
        slider.setTextBoxStyle (c.box, false, 77, 77); // the slider's own size plays no part
        const auto layout = style.getSliderLayout (slider);
        EXPECT_EQ (layout.textBoxBounds, c.text) << (int) c.sliderStyle << "/" << (int) c.box;
        EXPECT_EQ (layout.sliderBounds, c.area) << (int) c.sliderStyle << "/" << (int) c.box;
    }

    // A 40 by 180 vertical slider with its text above gets a track starting at 160 + tv, whose
    // height is never below 0.
    S vertical (S::LinearVertical, S::TextBoxAbove);
    vertical.setSize (40, 180);
    const int tv = style.getSliderThumbRadius (vertical);
    EXPECT_EQ (style.getSliderLayout (vertical).sliderBounds, juce::Rectangle<int> (0, 160 + tv, 40, juce::jmax (0, 20 - 2 * tv)));

    juce::Label label;
    label.setSize (50, 31);
    // For a 31 pixel label the font height is 62 / 3, two thirds of the label height.
    EXPECT_FLOAT_EQ (style.getLabelFont (label).getHeight(), 62.0f / 3.0f);
}

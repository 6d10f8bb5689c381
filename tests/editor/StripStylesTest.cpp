#include <gtest/gtest.h>

#include "editor/StripStyles.h"
#include "support/PngSnapshot.h"

// The fader style's scale and cap placement, and the label style.
namespace
{
struct ScaleRow { int type; int kind; float first; float last; };
}

TEST (FaderScale, RowsByConsoleTypeAndKind)
{
    const ScaleRow rows[] = {
        { 0, 0, 16.3f, 275.0f }, { 0, 2, 16.3f, 275.0f },
        { 3, 0, 20.8247f, 275.0f }, { 0xff, 1, 20.8247f, 275.0f },   // not configured: the table of types 1 to 6
        { 7, 0, 14.348f, 263.043f }, { 7, 1, 9.589f, 145.0f }, { 7, 2, 0.0f, 150.0f },
    };
    for (const auto& row : rows)
    {
        FaderScale scale;
        scale.load (row.type, row.kind);
        EXPECT_FLOAT_EQ (scale.markPositions[0], row.first) << row.type << "/" << row.kind;
        EXPECT_FLOAT_EQ (scale.markPositions[10], row.last) << row.type << "/" << row.kind;
        for (size_t i = 0; i < scale.markSlopes.size(); ++i)
            EXPECT_FLOAT_EQ (scale.markSlopes[i], (scale.markPositions[i + 1] - scale.markPositions[i]) / (scale.dbMarks[i + 1] - scale.dbMarks[i]));
    }

    // The master fader of type 7: marks every 15 units, 3 per dB down to 40 dB,
    // then 15 units for 20 dB and for 41 dB.
    FaderScale master;
    master.load (7, 2);
    EXPECT_FLOAT_EQ (master.markSlopes[0], 3.0f);
    EXPECT_FLOAT_EQ (master.markSlopes[8], 15.0f / 20.0f);
    EXPECT_FLOAT_EQ (master.markSlopes[9], 15.0f / 41.0f);

    // Type 7 with an unknown kind keeps the positions it had.
    master.load (7, 5);
    EXPECT_FLOAT_EQ (master.markPositions[1], 15.0f);
}

TEST (FaderScale, PositionsOnTheSegments)
{
    FaderScale scale;
    scale.load (0, 0);
    const float firstSlope = (46.25f - 16.3f) / 5.0f;

    const std::pair<float, float> cases[] = {
        { 0.0f, 16.3f }, { 1.0f, 16.3f },                   // the top 1 dB sits on the first mark
        { 1.5f, 16.3f + 1.5f * firstSlope },
        { 5.0f, 46.25f }, { 60.0f, 250.0f }, { 101.0f, 275.0f },
        { 102.3f, 275.0f + 1.3f * (25.0f / 41.0f) },         // past the last mark: the last segment extended
    };
    for (const auto& [db, position] : cases)
        EXPECT_NEAR (scale.positionOf (db), position, 1e-3f) << db;
}

TEST (SliderLookAndFeel, CapFollowsThePositionTheModeSelects)
{
    SliderLookAndFeel style;
    style.loadScale (0);
    style.consolePosition = 200;
    style.dawPosition = 500;
    const float console = style.scale.positionOf (20.0f);
    const float daw = style.scale.positionOf (50.0f);

    struct Case { int mode; int trim; float expected; };
    const Case cases[] = {
        { 0, 0, console }, { 1, 0, console }, { 5, 0, console },
        { 2, 0, daw }, { 3, 0, daw }, { 6, 0, daw },
        { 7, 100, daw },                                     // 500 + 100 - 100: the same place as mode 2
        { 7, 150, style.scale.positionOf (55.0f) },
        { 7, 600, style.scale.positionOf (95.0f) },          // a sum above 1050 is taken as 1050
        { 7, -450, style.scale.positionOf (0.0f) },          // a sum of 100 or less gives 0
        { 4, 0, 0.25f }, { 9, 0, 0.25f },                    // no position: the slider's own
    };
    for (const auto& c : cases)
    {
        style.mode = c.mode;
        style.dawTrim = c.trim;
        EXPECT_NEAR (style.capScalePosition (0.25f), c.expected, 1e-4f) << "mode " << c.mode << " trim " << c.trim;
    }
}

TEST (SliderLookAndFeel, GroupColoursByChannel)
{
    EXPECT_EQ (SliderLookAndFeel::groupColour (1).getARGB(), 0xffffd900u);
    EXPECT_EQ (SliderLookAndFeel::groupColour (8).getARGB(), 0xff78007au);
    EXPECT_EQ (SliderLookAndFeel::groupColour (0).getAlpha(), 0);
    EXPECT_EQ (SliderLookAndFeel::groupColour (9).getAlpha(), 0);
}

TEST (LabelLookAndFeel, DisabledLabelAtHalfAlphaEditedLabelWithoutText)
{
    LabelLookAndFeel style;
    juce::Component parent;
    juce::Label label;
    label.setLookAndFeel (&style);
    label.setFont (juce::Font (30.0f, juce::Font::bold));
    label.setText ("88", juce::dontSendNotification);
    label.setColour (juce::Label::textColourId, juce::Colours::black);
    label.setColour (juce::Label::backgroundColourId, juce::Colours::white);
    label.setColour (juce::Label::outlineColourId, juce::Colours::black);
    label.setJustificationType (juce::Justification::centred);
    parent.addAndMakeVisible (label);
    label.setBounds (0, 0, 60, 40);

    const auto darkest = [] (const juce::Image& image)
    {
        int lowest = 255;
        for (int y = 3; y < image.getHeight() - 3; ++y)
            for (int x = 3; x < image.getWidth() - 3; ++x)
                lowest = juce::jmin (lowest, (int) image.getPixelAt (x, y).getRed());
        return lowest;
    };

    const auto enabled = testsupport::renderToPng (label, 60, 40, "editor", "label-enabled");
    EXPECT_EQ (darkest (enabled), 0);
    EXPECT_EQ (enabled.getPixelAt (0, 20).getRed(), 0);          // the outline

    parent.setEnabled (false);                                      // an ancestor disabled is enough
    const auto disabled = testsupport::renderToPng (label, 60, 40, "editor", "label-disabled");
    EXPECT_NEAR (darkest (disabled), 128, 3);

    // Being edited: the background and the outline only (the editor draws the text).
    parent.setEnabled (true);
    label.setEditable (true);
    label.showEditor();
    ASSERT_TRUE (label.isBeingEdited());
    juce::Image editing (juce::Image::ARGB, 60, 40, true);
    {
        juce::Graphics g (editing);
        style.drawLabel (g, label);
    }
    testsupport::savePng (editing, "editor", "label-editing");
    EXPECT_EQ (darkest (editing), 255);
    EXPECT_EQ (editing.getPixelAt (0, 20).getRed(), 0);
    label.hideEditor (true);
    label.setLookAndFeel (nullptr);
}

/*
 * Exercises the MIDI timeline component at a fixed 900 × 600 size: its layout, the zoom steps of
 * the ruler viewport, ruler labels, row scrolling, the play head and row marking. Each test gets a
 * fresh component from the fixture, which installs a fake MIDI port backend first and removes it
 * only after the component is destroyed. Tests drive the component through its own mouse, wheel,
 * key, timer and play-state handlers, using events built by mouseAt, then check bounds, state or
 * the pixels of painted images. At the default width, ruler positions follow a scale of 210 s to
 * 30000 px, with 0 s lying 9 px in.
 */
#include <gtest/gtest.h>
#include "mixcomputer/MidiTimelineComponent.h"
#include "support/PngSnapshot.h"

namespace
{
/** A mouse event on c at x, y, pressed at downX (dragged when they differ). */
juce::MouseEvent mouseAt (juce::Component& c, float x, float y, float downX, bool dragged)
{
    // The event time and the mouse-down time share one stamp and the click count is 1, so only
    // downX and the dragged flag tell a click from a drag.
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), { x, y }, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
             &c, &c, now, { downX, y }, now, 1, dragged };
}

struct TimelineFixture : public ::testing::Test
{
    TimelineFixture()
    {
        // The backend is installed before the component is built, so the component is constructed
        // with the fake already in place.
        MidiPorts::setBackend (std::make_unique<MidiPorts::FakeBackend>());
        timeline = std::make_unique<MidiTimelineComponent>();
        // Every layout and pixel number in the tests below assumes this 900 × 600 size.
        timeline->setSize (900, 600);
    }
    ~TimelineFixture() override
    {
        // The component is destroyed while the fake backend still exists, and the backend is
        // cleared only afterwards.
        timeline.reset();
        MidiPorts::setBackend (nullptr);
    }

    int rulerWidth() const { return timeline->ruler.getWidth(); }
    juce::Image render (const juce::String& name) { return testsupport::renderToPng (*timeline, 900, 600, "mixcomputer-timeline", name); }

    std::unique_ptr<MidiTimelineComponent> timeline;
};

// Returns true as soon as one pixel in the box is brighter than 0.6, which marks text or a
// highlight drawn there. The box's right and bottom edges are excluded.
bool inkIn (const juce::Image& image, juce::Rectangle<int> box)
{
    for (int y = box.getY(); y < box.getBottom(); ++y)
        for (int x = box.getX(); x < box.getRight(); ++x)
            if (image.getPixelAt (x, y).getBrightness() > 0.6f)
                return true;
    return false;
}
} // namespace

TEST_F (TimelineFixture, LayoutOfA900By600Window)
{
    auto& t = *timeline;
    // Timeline buttons are 40 px squares at y 75, placed 45 px apart. Button 1 is hidden, and
    // button 2 sits at x 135.
    EXPECT_EQ (t.timelineButtons[0]->getBounds(), juce::Rectangle<int> (90, 75, 40, 40));
    EXPECT_EQ (t.timelineButtons[2]->getBounds(), juce::Rectangle<int> (135, 75, 40, 40));
    EXPECT_FALSE (t.timelineButtons[1]->isVisible());
    // Both viewports start at x 89 and span 810 px to the right edge at 899. The strips take the
    // 360 px below the 30 px ruler, which is room for eight 45 px rows.
    EXPECT_EQ (t.rulerViewport.getBounds(), juce::Rectangle<int> (89, 120, 810, 30));
    EXPECT_EQ (t.stripsViewport.getBounds(), juce::Rectangle<int> (89, 150, 810, 360));
    EXPECT_EQ (t.stripLabels[0]->getBounds(), juce::Rectangle<int> (0, 150, 90, 45));
    // Each sequence row is the full 30000 px content width, and rows are stacked 45 px apart, so
    // row 1 starts at y 45.
    EXPECT_EQ (t.strips.sequences[1]->getBounds(), juce::Rectangle<int> (0, 45, 30000, 45));
    EXPECT_EQ (t.rowsUpButton.getBounds(), juce::Rectangle<int> (33, 120, 22, 45));
    EXPECT_EQ (t.rowsDownButton.getBounds(), juce::Rectangle<int> (33, 498, 22, 45));
    EXPECT_EQ (t.timelineTimecode.getBounds(), juce::Rectangle<int> (180, 79, 200, 40));
    EXPECT_EQ (t.stripLabels[95]->getText(), "Strip 96");
    // No timeline button takes keyboard focus, either by wanting it or by grabbing it on a click.
    for (auto* b : t.timelineButtons)
        EXPECT_FALSE (b->getWantsKeyboardFocus() || b->getMouseClickGrabsKeyboardFocus());

    const auto image = render ("at-start");
    EXPECT_EQ (image.getPixelAt (5, 5), juce::Colour (0xff222222));
    // The play head is drawn pure red 9 px into the ruler, which is where 0 s lies.
    EXPECT_EQ (image.getPixelAt (89 + 9, 125).getRed(), 255);   // play head at 0 s
    EXPECT_EQ (image.getPixelAt (89 + 9, 125).getGreen(), 0);
}

TEST_F (TimelineFixture, ZoomStepsFloorAndCap)
{
    auto& vp = timeline->rulerViewport;
    // One step in from 30000 px gives 31199, one short of 30000 × 1.04. The ruler is reset to
    // 30000 before the step out, which gives 28800 (× 0.96).
    vp.zoom (true, 0);
    EXPECT_EQ (rulerWidth(), 31199);
    timeline->ruler.setSize (30000, 30);
    vp.zoom (false, 0);
    EXPECT_EQ (rulerWidth(), 28800);

    timeline->ruler.setSize (30000, 30);
    // Thirty-three steps out from 30000 px reach the 8000 px floor, and a further step stays
    // there. One step in from the floor gives 8320 = 8000 × 1.04, and the strips follow the
    // ruler's width.
    for (int i = 0; i < 33; ++i)
        vp.zoom (false, 0);
    EXPECT_EQ (rulerWidth(), 8000);
    vp.zoom (false, 0);
    EXPECT_EQ (rulerWidth(), 8000);
    vp.zoom (true, 0);
    EXPECT_EQ (rulerWidth(), 8320);
    EXPECT_EQ (timeline->strips.getWidth(), 8320);

    // Zooming in around a pointer at 400 must stop at maxWidth and must never scroll the view to a
    // negative position.
    for (int i = 0; i < 600; ++i)
        vp.zoom (true, 400);
    EXPECT_EQ (rulerWidth(), MidiTimelineComponent::maxWidth);
    EXPECT_EQ (timeline->strips.getWidth(), MidiTimelineComponent::maxWidth);
    EXPECT_GE (vp.getViewPositionX(), 0);
}

TEST_F (TimelineFixture, ZoomKeepsTheTimeUnderThePointer)
{
    auto& vp = timeline->rulerViewport;
    vp.setViewPosition (1000, 0);
    // Worked case: the pointer at 400 over a view at 1000 marks content x 1400. After one step
    // that point lies at 1400 × 31199 / 30000 ≈ 1455.95, so the view moves to 1055 to keep it
    // under the pointer, and the strips viewport follows.
    vp.zoom (true, 400);
    const double r = 31199.0 / 30000.0;
    EXPECT_EQ (vp.getViewPositionX(), (int) (1000 * r + (r - 1) * 400));
    EXPECT_EQ (timeline->stripsViewport.getViewPositionX(), vp.getViewPositionX());
}

TEST_F (TimelineFixture, HalfSecondLabelsOnlyAbove50000)
{
    auto& ruler = timeline->ruler;
    for (int w : { 50000, 50001 })
    {
        ruler.setSize (w, 30);
        juce::Image image (juce::Image::ARGB, 300, 30, true);
        juce::Graphics g (image);
        ruler.paintEntireComponent (g, false);
        // The ruler spans 210 s, so 0.5 s falls at w / 420, which is 119 px for both widths tried.
        // Only the ruler wider than 50000 px gets a label there.
        const int halfX = (int) (w / 21.0 / 20.0);   // "0.5" box, three digits wide
        EXPECT_EQ (inkIn (image, { halfX + 2, 3, 16, 12 }), w > 50000) << w;
    }
}

TEST_F (TimelineFixture, RowLimitsAndButtonStates)
{
    auto& t = *timeline;
    // At row 0 the up button is disabled and dimmed to alpha 0.4, scrolling up keeps firstRow at
    // 0, and only rows 0 to 7 are shown.
    EXPECT_FALSE (t.rowsUpButton.isEnabled());
    EXPECT_FLOAT_EQ (t.rowsUpButton.getAlpha(), 0.4f);
    t.scrollRows (false);
    EXPECT_EQ (t.firstRow, 0);
    EXPECT_TRUE (t.stripLabels[7]->isVisible());
    EXPECT_FALSE (t.stripLabels[8]->isVisible());

    // A wheel event with a negative y delta scrolls down one row and brings the up button back to
    // enabled at full alpha.
    t.mouseWheelMove (mouseAt (t, 10, 300, 10, false), juce::MouseWheelDetails { 0, -1, false, false, false });
    EXPECT_EQ (t.firstRow, 1);
    EXPECT_TRUE (t.rowsUpButton.isEnabled());
    EXPECT_FLOAT_EQ (t.rowsUpButton.getAlpha(), 1.0f);

    // firstRow stops at 88, which is 96 rows minus the eight shown, in both the component and the
    // strips. The down button then dims.
    for (int i = 0; i < 100; ++i)
        t.scrollRows (true);
    EXPECT_EQ (t.firstRow, 88);
    EXPECT_EQ (t.strips.firstRow, 88);
    EXPECT_FALSE (t.rowsDownButton.isEnabled());
    EXPECT_FLOAT_EQ (t.rowsDownButton.getAlpha(), 0.4f);
    for (int i = 0; i < 96; ++i)
        EXPECT_EQ (t.stripLabels[i]->isVisible(), i >= 88) << i;
    // Row 88 moves to the top of the strips. Label 95 sits seven rows of 360 / 8 = 45 px below y
    // 150, at 465.
    EXPECT_EQ (t.strips.sequences[88]->getY(), 0);
    EXPECT_EQ (t.stripLabels[95]->getY(), (int) (7 * 360 * 0.125 + 150));
    render ("last-rows");
}

TEST_F (TimelineFixture, RulerClickMovesTheHeadAndADragDoesNot)
{
    auto& ruler = timeline->ruler;
    // A click at x 9 moves the head to 0 s, whatever its position was before.
    ruler.playPosition = 5.0f;
    ruler.mouseDown (mouseAt (ruler, 9, 10, 9, false));
    ruler.mouseUp (mouseAt (ruler, 9, 10, 9, false));
    EXPECT_FLOAT_EQ (ruler.playPosition, 0.0f);

    // 10 s lies at 10 × 30000 / 210 + 9 ≈ 1437.6 px.
    const float tenSeconds = 10.0f * 30000.0f / 210.0f + 9.0f;
    ruler.mouseDown (mouseAt (ruler, tenSeconds, 10, tenSeconds, false));
    ruler.mouseUp (mouseAt (ruler, tenSeconds, 10, tenSeconds, false));
    EXPECT_NEAR (ruler.playPosition, 10.0f, 1e-3f);

    // A press at 100 dragged to 50 leaves the head where the last click put it.
    ruler.mouseDown (mouseAt (ruler, 100, 10, 100, false));
    ruler.mouseDrag (mouseAt (ruler, 50, 10, 100, true));
    ruler.mouseUp (mouseAt (ruler, 50, 10, 100, true));
    EXPECT_NEAR (ruler.playPosition, 10.0f, 1e-3f);
}

TEST_F (TimelineFixture, PlayingJumpsAPageAndReturnToZeroResets)
{
    auto& t = *timeline;
    // Play state 0 toggles: the first call starts playback, the timecode clock and button 0's
    // toggle, and the second call stops all three.
    t.setPlayState (0);
    EXPECT_TRUE (t.isPlaying());
    EXPECT_TRUE (t.timelineTimecode.isClockRunning());
    EXPECT_TRUE (t.timelineButtons[0]->getToggleState());

    // The head just inside the right edge of the view: one tick passes it.
    const int right = t.rulerViewport.getViewWidth();
    // The head is placed 0.01 s before the view's right edge, at (right − 9) × 210 / 30000 s. One
    // tick moves it past the edge, and both viewports then page forward by exactly one view width.
    t.ruler.playPosition = (float) ((right - 9) * 210.0 / 30000.0) - 0.01f;
    t.timerCallback();
    EXPECT_EQ (t.rulerViewport.getViewPositionX(), right);
    EXPECT_EQ (t.stripsViewport.getViewPositionX(), right);

    t.setPlayState (0);
    EXPECT_FALSE (t.isPlaying());
    EXPECT_FALSE (t.timelineTimecode.isClockRunning());
    EXPECT_FALSE (t.timelineButtons[0]->getToggleState());

    // State 1 leaves stopped playback stopped.
    t.setPlayState (1);   // nothing
    EXPECT_FALSE (t.isPlaying());

    // State 2 returns to zero: the view, the head and the timecode go back to the start and
    // playback stays stopped, even though the timecode was first moved off its start.
    t.timelineTimecode.setTime (1, 2, 3, 4);
    t.setPlayState (2);
    EXPECT_EQ (t.rulerViewport.getViewPositionX(), 0);
    EXPECT_FLOAT_EQ (t.ruler.playPosition, 0.0f);
    EXPECT_FALSE (t.isPlaying());
    EXPECT_EQ (t.timelineTimecode.currentTime, t.timelineTimecode.startTime);

    // Space starts playback and Return stops it, and both are reported as handled. Any other key,
    // such as x, is not.
    EXPECT_TRUE (t.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));
    EXPECT_TRUE (t.isPlaying());
    EXPECT_TRUE (t.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_FALSE (t.isPlaying());
    EXPECT_FALSE (t.keyPressed (juce::KeyPress ('x')));
}

TEST_F (TimelineFixture, MarkAndDraggedSpanInARow)
{
    auto& t = *timeline;
    // Fifteen steps in take the ruler past 50000 px (30000 × 1.04^15 ≈ 54000). The assert makes
    // sure of that before the row is painted.
    t.rulerViewport.zoom (true, 0);
    for (int i = 0; i < 14; ++i)
        t.rulerViewport.zoom (true, 0);
    ASSERT_GT (rulerWidth(), 50000);

    auto& other = *t.strips.sequences[1];
    other.mouseDown (mouseAt (other, 40, 10, 40, false));
    EXPECT_TRUE (other.isSelected);

    auto& row = *t.strips.sequences[2];
    // Pressing a row selects it and deselects the row pressed before, so only one row stays
    // selected.
    row.mouseDown (mouseAt (row, 100, 10, 100, false));
    EXPECT_TRUE (row.isSelected);
    EXPECT_FALSE (other.isSelected);
    // Mouse-down starts the row's timer, and the first drag stops it and sets isDragging.
    EXPECT_TRUE (row.isTimerRunning());
    row.mouseDrag (mouseAt (row, 300, 10, 100, true));
    EXPECT_TRUE (row.isDragging);
    EXPECT_FALSE (row.isTimerRunning());

    // The highlight runs from the mark for the drag distance.
    juce::Image image (juce::Image::ARGB, 400, 45, true);
    {
        juce::Graphics g (image);
        row.paintEntireComponent (g, false);
    }
    // With the mark at x 100 dragged to 300, the 200 px span from 100 is lit at 150 and 290. It
    // stays dark before the mark at 60 and past the span at 310.
    EXPECT_GT (image.getPixelAt (150, 10).getBrightness(), 0.5f);
    EXPECT_GT (image.getPixelAt (290, 10).getBrightness(), 0.5f);
    EXPECT_LT (image.getPixelAt (310, 10).getBrightness(), 0.3f);
    EXPECT_LT (image.getPixelAt (60, 10).getBrightness(), 0.3f);

    render ("zoomed-marked-highlighted");
}

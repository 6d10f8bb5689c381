/*
 * Draws and drives a timeline window: a seconds ruler with a red play head above a stack of strip
 * rows. The ruler and every row share one time scale of 210 seconds across the content width,
 * starting 9 pixels in. The ruler's viewport zooms ruler and strips to the same width on the
 * wheel, and the strips viewport follows its horizontal scrolling, so the rows stay aligned under
 * the ticks. Eight rows show at a time, chosen by firstRow through the chevron buttons or the
 * wheel. Clicking a row sets a blinking mark. Play, space or return start a timer that advances
 * the head and pages the view after it; stop rewinds to zero.
 */
#include "mixcomputer/MidiTimelineComponent.h"

namespace
{
// timeX, the ruler's tick loops and StripSequence::paint all divide the width by 21 and then 10,
// which matches this span.
constexpr int secondsShown = 210;

/** x of time t on a ruler or row of width w: 210 seconds across, 9 pixels in. */
float timeX (double seconds, int w) { return (float) (seconds * w / 21.0 / 10.0 + 9.0); }

// Used to widen a label's box by its digit count so the label stays centred on its tick.
int digitsOf (int n) { return juce::String (n).length(); }

// Two 3-pixel diagonal strokes meeting at an apex (at the top for up), turned into an outline so
// the shape button can fill it.
juce::Path chevron (bool up)
{
    juce::Path p;
    if (up)
    {
        p.startNewSubPath (0.0f, 3.0f); p.lineTo (3.0f, 0.0f);
        p.startNewSubPath (2.75f, 0.0f); p.lineTo (5.75f, 3.0f);
    }
    else
    {
        p.startNewSubPath (0.0f, 0.0f); p.lineTo (3.0f, 3.0f);
        p.startNewSubPath (2.75f, 3.0f); p.lineTo (5.75f, 0.0f);
    }
    juce::Path stroked;
    juce::PathStrokeType (1.0f).createStrokedPath (stroked, p);
    return stroked;
}
} // namespace

//==============================================================================
void TimelineComponent::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    // One second is u/10 = w/210 pixels; at w = 2100 that is 10 pixels per second.
    const double u = w / 21.0;
    // Widened by 60 pixels so a label whose tick lies just outside the repainted area, but whose
    // text reaches into it, is still drawn.
    const auto clip = g.getClipBounds().expanded (60, 0);
    const auto inClip = [&clip] (double x) { return x >= clip.getX() && x <= clip.getRight(); };

    g.fillAll (juce::Colours::black);
    g.setColour (juce::Colour (0xffff0000));
    const float head = (float) (playPosition * u / 10.0 + 9.0);
    g.drawLine (head, 0.0f, head, (float) h, 2.0f);

    g.setColour (juce::Colours::white);
    for (int n = 0; n < secondsShown; ++n)
    {
        const double x = n * u / 10.0;
        if (! inClip (x))
            continue;
        g.drawLine ((float) (x + 9), (float) h, (float) (x + 9), (float) (h - 10));
        // The box starts d*5-5 left of x and is d*10+10 wide, so its centre is always x+10, one
        // pixel right of the tick at x+9. For "12.0", d = 2 and the box spans x-5 to x+25.
        const int d = digitsOf (n);
        g.drawText (juce::String (n) + ".0", (int) (x - (d * 5 - 5)), 3, d * 10 + 10, 20,
                    juce::Justification::centredTop, false);
    }

    // Half seconds get labels once there is room for them.
    if (w > 50000)
        for (int n = 0; n < secondsShown; ++n)
        {
            // Above w = 50000 a second is over 238 pixels wide, which leaves about 119 pixels
            // between a whole-second label and a half-second label.
            const double x = n * u / 10.0 + u / 20.0;
            if (! inClip (x))
                continue;
            const int d = digitsOf (n);
            g.drawText (juce::String (n) + ".5", (int) (x - (d * 5 - 5)), 3, d * 10 + 10, 20,
                        juce::Justification::centredTop, false);
        }

    // k*u/40 is k quarter seconds, so 840 of them cover 210 seconds. k%4 skips quarters that fall
    // on whole seconds, which already have taller ticks.
    for (int k = 1; k <= 840; ++k)
        if (k % 4 != 0 && inClip (k * u / 40.0))
            g.drawLine ((float) (k * u / 40.0 + 9), (float) h, (float) (k * u / 40.0 + 9), (float) (h - 7));
    // Odd k only, so these 3-pixel ticks fall on the eighths that lie between quarter ticks.
    for (int k = 1; k <= 1680; k += 2)
        if (inClip (k * u / 80.0))
            g.drawLine ((float) (k * u / 80.0 + 9), (float) h, (float) (k * u / 80.0 + 9), (float) (h - 3));
}

void TimelineComponent::mouseDown (const juce::MouseEvent&)
{
    // The pointing hand shows only while the button is held; mouseUp restores the dragging hand
    // set in the constructor.
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    wasDragged = false;
}

void TimelineComponent::mouseDrag (const juce::MouseEvent&)
{
    wasDragged = true;
}

void TimelineComponent::mouseUp (const juce::MouseEvent& e)
{
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    // A drag scrolls the viewport, which has scroll-on-drag, and leaves the head where it was.
    if (wasDragged)
        return;
    // Inverse of timeX: seconds = (x - 9) * 210 / w. At w = 2100, a click at x = 509 puts the head
    // at 50 seconds.
    playPosition = (float) ((10.0 * e.position.x - 90.0) / (getWidth() / 21.0));
    repaint();
}

//==============================================================================
void StripSequence::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.fillAll (juce::Colour (stripIndex % 2 != 0 ? 0xff222235 : 0xff222233));

    if (isSelected)
    {
        // markPosition is a fraction of the width, so the mark stays at the same time after a
        // zoom.
        const float x = markPosition * (float) w;
        // markHidden toggles on the blink timer, so the line flashes while the row is selected.
        if (! markHidden)
        {
            g.setColour (juce::Colours::white);
            g.drawLine (x, 0.0f, x, (float) h, 2.0f);
        }
        if (isDragging)
        {
            g.setColour (juce::Colour (0x88ffffff));
            g.fillRect ((int) x, 0, (int) ((markPosition + dragSpan) * (float) w), h);
        }
    }

    g.setColour (juce::Colour (0x11ffffff));
    g.drawLine (0.0f, (float) (h - 1), (float) w, (float) (h - 1), 2.0f);

    g.setColour (juce::Colour (0xaaffffff));
    const double u = w / 21.0;
    // Same scale as the ruler, so with equal widths each whole-second line (12 high) and
    // half-second line (7 high) sits under the ruler's ticks.
    const auto clip = g.getClipBounds().expanded (2, 0);
    for (int i = 0; i < secondsShown; ++i)
    {
        const auto x = (float) (i * u / 10.0 + 9.0);
        if ((float) clip.getX() <= x && x <= (float) clip.getRight())
            g.drawLine (x, (float) h, x, (float) (h - 12));
    }
    for (int i = 0; i < secondsShown; ++i)
    {
        const auto x = (float) (i * u / 10.0 + u / 20.0 + 9.0);
        if ((float) clip.getX() <= x && x <= (float) clip.getRight())
            g.drawLine (x, (float) h, x, (float) (h - 7));
    }
}

void StripSequence::mouseDown (const juce::MouseEvent& e)
{
    markPosition = (float) juce::roundToInt (e.getMouseDownX()) / (float) getWidth();
    isDragging = false;
    isSelected = true;
    repaint();
    // Restarts the blink; onSelect then stops it and clears the selection on every other row.
    startTimer (blinkMs);
    if (onSelect)
        onSelect();
}

void StripSequence::mouseDrag (const juce::MouseEvent& e)
{
    // Only on the first drag event are other rows deselected and the blink stopped; markHidden is
    // cleared so the mark stays drawn for the whole drag.
    if (! isDragging)
    {
        if (onSelect)
            onSelect();
        stopTimer();
    }
    isDragging = true;
    dragSpan = ((float) e.getDistanceFromDragStartX() - markPosition * (float) getWidth()) / (float) getWidth();
    markHidden = false;
    repaint();
}

void StripSequence::timerCallback()
{
    markHidden = ! markHidden;
    repaint();
}

//==============================================================================
StripsComponent::StripsComponent()
{
    for (int i = 0; i < MidiTimelineComponent::numRows; ++i)
    {
        auto* row = sequences.add (std::make_unique<StripSequence>());
        row->stripIndex = i;
        // The closure keeps row's pointer; the OwnedArray keeps each row alive as long as this
        // component.
        row->onSelect = [this, row]
        {
            for (auto* other : sequences)
                if (other != row)
                {
                    other->stopTimer();
                    other->isSelected = false;
                    other->repaint();
                }
        };
        addChildComponent (row);
        // Only the first visibleRows rows start visible; scrollRows changes which ones show.
        row->setVisible (i < MidiTimelineComponent::visibleRows);
    }
}

void StripsComponent::resized()
{
    const int w = getWidth(), h = getHeight();
    // Each shown row gets an eighth of the height, in order from firstRow. The bound on
    // sequences.size() stops the loop at the last row. Rows outside the window keep their old
    // bounds and are hidden by scrollRows.
    for (int k = 0; k < MidiTimelineComponent::visibleRows && firstRow + k < sequences.size(); ++k)
        sequences[firstRow + k]->setBounds (0, (int) (k * h * 0.125), w, (int) (h * 0.125));
}

//==============================================================================
void MidiTimelineComponent::TimeViewport::zoom (bool in, int pointerX)
{
    auto* content = getViewedComponent();
    if (content == nullptr || owner == nullptr)
        return;

    const int w = content->getWidth();
    // Each wheel step scales the width by 4%. Widths at or below minWidth snap to minWidth, and
    // widths above maxWidth are cut to it.
    const float factor = in ? 1.04f : 0.96f;
    int newWidth = (int) (factor * (float) w);
    if (newWidth < minWidth + 1)
        newWidth = minWidth;
    newWidth = juce::jmin (newWidth, maxWidth);

    const int viewX = getViewPositionX();
    content->setBounds (content->getX(), content->getY(), newWidth, content->getHeight());
    const double r = (double) newWidth / w;
    // Keeps the content point under the pointer fixed. From width 4000 to 4160 (r = 1.04), with
    // the view at 1000 and the pointer at 200, point 1200 becomes 1248, and the view moves to 1040
    // + 8 = 1048.
    setViewPosition ((int) (viewX * r + (r - 1.0) * pointerX), getViewPositionY());

    auto& ownerStrips = owner->strips;
    // The strips are resized with the ruler so the row grids keep its scale.
    ownerStrips.setBounds (ownerStrips.getX(), ownerStrips.getY(), newWidth, ownerStrips.getHeight());
}

void MidiTimelineComponent::TimeViewport::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Wheel up zooms in around the pointer, in viewport coordinates, instead of scrolling the
    // ruler.
    zoom (wheel.deltaY > 0, juce::roundToInt (e.getEventRelativeTo (this).position.x));
}

void MidiTimelineComponent::TimeViewport::visibleAreaChanged (const juce::Rectangle<int>& area)
{
    // The strips viewport has no scroll bars; it only follows the ruler's horizontal position, and
    // its vertical position stays at 0.
    if (owner != nullptr)
        owner->stripsViewport.setViewPosition (area.getX(), 0);
}

//==============================================================================
MidiTimelineComponent::MidiTimelineComponent()
{
    setName ("MIDI TIMELINE");
    ruler.setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    // zoom and visibleAreaChanged return early until owner is set.
    rulerViewport.owner = this;

    for (int i = 0; i < numRows; ++i)
    {
        auto* label = stripLabels.add (std::make_unique<juce::Label> (juce::String(), "Strip " + juce::String (i + 1)));
        label->setJustificationType (juce::Justification::centred);
        label->setColour (juce::Label::backgroundColourId, juce::Colour (0xff222222));
        addChildComponent (label);
    }

    static const char* const texts[] = { "P", "", "S" };
    for (int i = 0; i < 3; ++i)
    {
        auto* b = timelineButtons.add (std::make_unique<juce::TextButton> (texts[i]));
        b->setLookAndFeel (&buttonStyle);
        b->setColour (juce::ComboBox::outlineColourId, juce::Colours::black);
        b->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff333333));
        // Space and return must reach keyPressed.
        b->setWantsKeyboardFocus (false);
        b->setMouseClickGrabsKeyboardFocus (false);
        // The button's index picks the action: 0 toggles play, 2 stops.
        b->onClick = [this, i] { setPlayState (i); };
        if (i != 1)
            addAndMakeVisible (b);
    }
    // The play button lights green while its toggle state is on, which setPlayState sets.
    timelineButtons[0]->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff32cd32));
    timelineButtons[0]->setColour (juce::TextButton::textColourOffId, juce::Colour (0xff008000));
    timelineButtons[2]->setColour (juce::TextButton::textColourOffId, juce::Colour (0xffff0000));

    for (auto* b : { &rowsDownButton, &rowsUpButton })
    {
        b->setShape (chevron (b == &rowsUpButton), true, true, true);
        b->setWantsKeyboardFocus (false);
        b->setMouseClickGrabsKeyboardFocus (false);
        addAndMakeVisible (b);
    }
    rowsDownButton.onClick = [this] { scrollRows (true); };
    rowsUpButton.onClick = [this] { scrollRows (false); };
    // firstRow is clamped at 0 here; the call only sets the chevron states and row visibility
    // before the first layout.
    scrollRows (false);

    // false: ruler and strips are members, so the viewports do not delete them.
    rulerViewport.setViewedComponent (&ruler, false);
    rulerViewport.setScrollBarsShown (true, false);
    rulerViewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    ruler.setSize (startWidth, 30);
    addAndMakeVisible (rulerViewport);

    stripsViewport.setViewedComponent (&strips, false);
    stripsViewport.setScrollBarsShown (false, false);
    strips.setSize (startWidth, 360);
    addAndMakeVisible (stripsViewport);

    addAndMakeVisible (timelineTimecode);
    setWantsKeyboardFocus (true);
}

MidiTimelineComponent::~MidiTimelineComponent()
{
    stopTimer();
    // Each button's LookAndFeel is reset so no button still refers to buttonStyle once this
    // component is destroyed.
    for (auto* b : timelineButtons)
        b->setLookAndFeel (nullptr);
}

void MidiTimelineComponent::setPlayState (int state)
{
    auto& play = *timelineButtons[0];
    if (state == 0)
    {
        // The running timer is the play state: a press starts it if stopped and stops it and
        // freezes the timecode if running.
        if (! isTimerRunning())
        {
            startTimer (playTickMs);
            timelineTimecode.setMode (0);
            play.setToggleState (true, juce::dontSendNotification);
        }
        else
        {
            stopTimer();
            timelineTimecode.stopClock();
            timelineTimecode.formatTimecode();
            play.setToggleState (false, juce::dontSendNotification);
        }
    }
    else if (state == 2)
    {
        // Stop rewinds both the view and the head to zero and leaves play off whether or not it
        // was running.
        rulerViewport.setViewPosition (0, rulerViewport.getViewPositionY());
        ruler.playPosition = 0.0f;
        ruler.repaint();
        play.setToggleState (false, juce::dontSendNotification);
        stopTimer();
        timelineTimecode.setMode (2);
    }
}

void MidiTimelineComponent::timerCallback()
{
    const int w = ruler.getWidth();
    const float before = timeX (ruler.playPosition, w);
    // Each tick moves the head by 0.030303 seconds. The repaint below covers from 2 pixels left of
    // the old head to 5 pixels past the new one, enough for the 2-pixel line.
    ruler.playPosition = (float) ((double) ruler.playPosition + 0.030303);
    const float x = timeX (ruler.playPosition, w);
    // Only the strip the head crossed needs painting.
    ruler.repaint ((int) before - 2, 0, (int) (x - before) + 5, ruler.getHeight());

    const int right = rulerViewport.getViewWidth() + rulerViewport.getViewPositionX();
    // When the head passes the view's right edge, the view pages forward by a full view width.
    // With the view at 0 and 800 wide, a head at 801 moves the view to 800.
    if (x > (float) right)
        rulerViewport.setViewPosition (right, rulerViewport.getViewPositionY());
}

void MidiTimelineComponent::scrollRows (bool down)
{
    // Clamped to 0..lastFirstRow. From 0, a step down gives 1, and rows 1 to 8 show.
    firstRow = juce::jlimit (0, lastFirstRow, firstRow + (down ? 1 : -1));
    strips.firstRow = firstRow;

    rowsUpButton.setEnabled (firstRow > 0);
    rowsUpButton.setAlpha (firstRow == 0 ? 0.4f : 1.0f);
    rowsDownButton.setEnabled (firstRow != lastFirstRow);
    rowsDownButton.setAlpha (firstRow == lastFirstRow ? 0.4f : 1.0f);

    for (int i = 0; i < numRows; ++i)
    {
        // Eight rows show: firstRow through firstRow + 7. Labels and strip rows switch together.
        const bool shown = firstRow <= i && i <= firstRow + 7;
        stripLabels[i]->setVisible (shown);
        strips.sequences[i]->setVisible (shown);
    }
    // Needed because the labels and strip rows shown now need new bounds.
    resized();
}

bool MidiTimelineComponent::keyPressed (const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    // The buttons never take focus, so these keys reach this component after a click.
    if (code == juce::KeyPress::spaceKey || code == juce::KeyPress::returnKey)
    {
        setPlayState (0);
        return true;
    }
    return false;
}

void MidiTimelineComponent::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Wheel up moves to earlier rows and wheel down to later rows; a zero delta does nothing.
    if (wheel.deltaY > 0)
        scrollRows (false);
    else if (wheel.deltaY < 0)
        scrollRows (true);
}

void MidiTimelineComponent::userTriedToCloseWindow()
{
    // The window is only hidden, so the same component can be shown again later.
    setVisible (false);
}

void MidiTimelineComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff222222));
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (juce::Font::getDefaultSansSerifFontName(), 20.0f, juce::Font::plain));
    g.drawText ("MIDI TIMELINE", 25, 25, 300, 25, juce::Justification::topLeft, true);
}

void MidiTimelineComponent::resized()
{
    const float w = (float) getWidth(), h = (float) getHeight();
    // The strips area is 60% of the height. At h = 800, t = 480, rows are 60 pixels each with the
    // strips starting at y = 200, and the ruler viewport sits at y = 160 with height 40.
    const float t = 60.0f * h / 100.0f;
    const auto i = [] (float v) { return (int) v; };

    timelineButtons[0]->setBounds (i (w / 10), i (h / 8), i (h / 15), i (h / 15));
    timelineButtons[2]->setBounds (i (h / 15 + w / 10 + 5), i (h / 8), i (h / 15), i (h / 15));
    // Only the height follows the window; the width stays at the zoomed value set by
    // TimeViewport::zoom.
    ruler.setBounds (ruler.getX(), ruler.getY(), ruler.getWidth(), i (h / 20));
    rulerViewport.setBounds (i (w / 10 - 1), i (h / 4 - h / 20), i (9 * w / 10), i (h / 20));
    strips.setBounds (strips.getX(), strips.getY(), strips.getWidth(), i (t));
    stripsViewport.setBounds (i (w / 10 - 1), i (h / 4), i (9 * w / 10), i (t));
    for (int k = 0; k < visibleRows; ++k)
        stripLabels[firstRow + k]->setBounds (0, i ((float) k * t * 0.125f + (float) (h / 4)), i (w / 10), i (0.125f * t));
    rowsUpButton.setBounds (i (w / 20 - w / 80), i (h / 4 - w / 30), i (w / 40), i (w / 20));
    rowsDownButton.setBounds (i (w / 20 - w / 80), i (t + h / 4 - w / 80), i (w / 40), i (w / 20));
    timelineTimecode.setBounds (i (w / 10 + 2 * h / 15 + 10), i (h / 4 - h / 8.5f), i (h / 3), i (h / 15));
    // Called directly because setBounds does not call resized when the size is unchanged, while
    // firstRow may have moved.
    strips.resized();
}

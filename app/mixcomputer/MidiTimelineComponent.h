#pragma once

#include "mixcomputer/PathBtnLookAndFeel.h"
#include "mixcomputer/TimecodeComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The time ruler: 210 seconds across its width, a red play head, moved by a click. */
class TimelineComponent : public juce::Component
{
public:
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    float playPosition = 0.0f;
    bool wasDragged = false;
};

/** One strip's row: a time grid, a blinking mark and a dragged highlight. */
class StripSequence : public juce::Component,
                      public juce::Timer
{
public:
    static constexpr int blinkMs = 750;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void timerCallback() override;

    std::function<void()> onSelect;
    int stripIndex = 0;
    float markPosition = 0.0f, dragSpan = 0.0f;
    bool isDragging = false, isSelected = false, markHidden = false;
};

/** The 96 rows, eight of them laid out from firstRow. */
class StripsComponent : public juce::Component
{
public:
    StripsComponent();
    void resized() override;

    juce::OwnedArray<StripSequence> sequences;
    int firstRow = 0;
};

/** The "MIDI TIMELINE" window of the mix computer. */
class MidiTimelineComponent : public juce::Component,
                              private juce::Timer
{
public:
    static constexpr int numRows = 96, visibleRows = 8, lastFirstRow = numRows - visibleRows;
    static constexpr int startWidth = 30000, minWidth = 8000;
    /** Zooming in stops here, well before the ruler's integer geometry overflows. */
    static constexpr int maxWidth = 10000000;
    static constexpr int playTickMs = 33;

    /** The ruler's viewport: the wheel zooms, and the rows follow its scrolling. */
    class TimeViewport : public juce::Viewport
    {
    public:
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
        void visibleAreaChanged (const juce::Rectangle<int>&) override;
        /** One wheel step: in (true) or out, keeping the time under pointerX in place. */
        void zoom (bool in, int pointerX);

        MidiTimelineComponent* owner = nullptr;
    };

    MidiTimelineComponent();
    ~MidiTimelineComponent() override;

    /** 0 toggles play and pause, 2 returns to zero; other values do nothing. */
    void setPlayState (int state);
    void scrollRows (bool down);
    /** The play timer's step, public so tests can drive it. */
    void timerCallback() override;
    bool isPlaying() const { return isTimerRunning(); }

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void userTriedToCloseWindow() override;

    int firstRow = 0;
    TimecodeComponent timelineTimecode;
    TimelineComponent ruler;
    TimeViewport rulerViewport;
    StripsComponent strips;
    juce::Viewport stripsViewport;
    juce::OwnedArray<juce::Label> stripLabels;
    juce::OwnedArray<juce::TextButton> timelineButtons;
    juce::ShapeButton rowsDownButton { "back", juce::Colour (0xffffffff), juce::Colour (0xfff5f5f5), juce::Colour (0xffd3d3d3) };
    juce::ShapeButton rowsUpButton { "up", juce::Colour (0xffffffff), juce::Colour (0xfff5f5f5), juce::Colour (0xffd3d3d3) };
    PathBtnLookAndFeel buttonStyle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiTimelineComponent)
};

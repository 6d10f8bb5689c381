#pragma once

#include "mixcomputer/TimeText.h"
#include "mixview/CorvalaBtnLookAndFeel.h"
#include "core/MidiPorts.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <atomic>
#include <optional>

/** A clock display of hours, minutes, seconds and frames (30 a second).

    The time follows MIDI timecode quarter frames from every input whose name
    contains "IAC" (the inter-application bus) and, while none arrive, an
    internal clock that counts one frame per 33 ms tick. The user can type a
    new current time (double-click while stopped) and a start time ("SET").
    It also holds the time registers the mix computer's commands work with.

    Quarter frames are decoded on the MIDI input thread and each complete
    frame is posted to the message thread; everything else is message thread. */
class TimecodeComponent : public juce::Component,
                          public juce::MidiInputCallback,
                          private juce::Timer,
                          private juce::HighResolutionTimer
{
public:
    static constexpr int tickMs = 33;
    static constexpr const char* timecodeInputTag = "IAC";
    static constexpr int editorMaxLength = 11;

    TimecodeComponent();
    ~TimecodeComponent() override;

    /** 0 start the clock, 1 stop, 2 stop and return to the start time,
        3 open the start-time editor, 4 apply the typed start time. */
    void setMode (int mode);
    void setTime (int hours, int minutes, int seconds, int frames);
    /** Locates: the start time becomes t and the clock shows it. */
    void setStartTime (const TimeValue& t);
    void formatTimecode();
    /** One frame of the internal clock; stops at stopTime. */
    void advanceFrame();
    /** MIDI thread: posts a decoded frame to the message thread. */
    void updateTimecodeDisplay (int hours, int minutes, int seconds, int frames);
    /** Stops both clocks and shows the time (the owners' stop without reset). */
    void stopClock();
    bool isClockRunning() const { return juce::Timer::isTimerRunning(); }

    void commitTypedTime();
    void applyTypedStartTime();

    /** The 33 ms tick, public so tests can step it. */
    void timerCallback() override;
    void hiResTimerCallback() override;
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) override;
    void userTriedToCloseWindow() override;
    void resized() override;
    void paint (juce::Graphics&) override {}

    /** A typed "HH:MM:SS:FF" (characters 2, 5 and 8 colons, at least 10
        characters); fields not below their limit take currentTime's. Empty
        when the text is not such a time. */
    static std::optional<TimeValue> parseTypedTime (const juce::String& text, const TimeValue& currentTime);
    /** The text after a change: a colon goes in when the text grew to 3, 6 or 9 characters. */
    static juce::String withInsertedColon (const juce::String& text, int previousLength);

    TimeValue currentTime { 10, 0, 0, 0 };
    TimeValue startTime { 10, 0, 0, 0 };
    TimeValue stopTime;
    TimeValue hereTime { 0, 0, 0, 0 };
    TimeValue plusStep { 0, 0, 0, 0 };
    TimeValue minusStep { 0, 0, 0, 0 };
    TimeValue auxiliaryTime { 0, 0, 0, 0 };
    juce::String timecodeText;

    /** Written on the MIDI input thread only. */
    std::array<int, 8> quarterFrameSlots { -1, -1, -1, -1, -1, -1, -1, -1 };
    std::atomic<bool> mtcReceiving { false };
    std::atomic<juce::uint32> lastQuarterFrameMs { 0 };
    juce::uint32 mtcTimeoutMs = 600000;   // ten minutes
    /** The millisecond counter; tests replace it before any input delivers. */
    std::function<juce::uint32()> millisecondCounter = [] { return juce::Time::getMillisecondCounter(); };

    int lastTimeEditorLength = editorMaxLength, lastStartEditorLength = editorMaxLength;

    std::vector<std::unique_ptr<MidiPorts::InputPort>> midiInputs;
    juce::Label display;
    juce::TextEditor timeEditor, startEditor;
    juce::OwnedArray<juce::TextButton> modeButtons;
    CorvalaBtnLookAndFeel buttonLookAndFeel;
    std::function<void()> onCloseRequest;

private:
    void displayEditorShown();
    void editorTextChanged (juce::TextEditor&, int& lastLength);
    void openTimecodeInputs();

    const juce::Component::SafePointer<TimecodeComponent> self { this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimecodeComponent)
};

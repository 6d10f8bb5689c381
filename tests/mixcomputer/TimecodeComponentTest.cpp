#include <gtest/gtest.h>
#include "mixcomputer/TimecodeComponent.h"
#include "support/PngSnapshot.h"

#include <thread>

namespace
{
constexpr const char* otherId = "fake:other";

/** The seam's fake with one inter-application bus and one other input. */
struct TimecodeFixture : public ::testing::Test
{
    TimecodeFixture()
    {
        auto owned = std::make_unique<MidiPorts::FakeBackend>();
        fake = owned.get();
        busId = fake->addTimecodeBus().identifier;
        fake->inputs.add ({ "VERDANCE AUTOMATION 5 Fake In", otherId });
        MidiPorts::setBackend (std::move (owned));
    }
    ~TimecodeFixture() override { MidiPorts::setBackend (nullptr); }

    static void runMessageLoop() { juce::MessageManager::getInstance()->runDispatchLoopUntil (30); }

    /** The eight quarter frames of a time, piece 7 carrying the rate bits given. */
    static std::vector<juce::MidiMessage> quarterFrames (int h, int m, int s, int f, int rateBits = 0)
    {
        const int nibbles[] = { f & 15, f >> 4, s & 15, s >> 4, m & 15, m >> 4, h & 15, (h >> 4) | (rateBits << 1) };
        std::vector<juce::MidiMessage> result;
        for (int piece = 0; piece < 8; ++piece)
            result.push_back (juce::MidiMessage::quarterFrame (piece, nibbles[piece]));
        return result;
    }

    void injectFromAnotherThread (const std::vector<juce::MidiMessage>& messages, juce::String id = {})
    {
        if (id.isEmpty())
            id = busId;
        std::thread midiThread ([&] { for (auto& m : messages) fake->inject (id, m); });
        midiThread.join();
    }

    MidiPorts::FakeBackend* fake = nullptr;
    juce::String busId;
};
} // namespace

TEST_F (TimecodeFixture, OpensOnlyTheInterApplicationBus)
{
    TimecodeComponent tc;
    ASSERT_EQ (tc.midiInputs.size(), 1u);
    EXPECT_EQ (tc.midiInputs[0]->getIdentifier(), busId);
    EXPECT_EQ (tc.display.getText(), "10:00:00:00");
    EXPECT_FALSE (tc.isClockRunning());
}

TEST_F (TimecodeFixture, QuarterFramesFromTheMidiThreadSetTheTime)
{
    TimecodeComponent tc;

    auto frames = quarterFrames (1, 2, 3, 4);
    injectFromAnotherThread (frames);
    runMessageLoop();
    EXPECT_EQ (tc.timecodeText, "01:02:03:04");
    EXPECT_TRUE (tc.mtcReceiving.load());

    // Any order completes a frame once all eight pieces are in; other messages are ignored.
    auto reversed = quarterFrames (5, 6, 7, 8);
    std::reverse (reversed.begin(), reversed.end());
    reversed.insert (reversed.begin() + 3, juce::MidiMessage::fullFrame (9, 9, 9, 9, juce::MidiMessage::fps30));
    reversed.insert (reversed.begin() + 5, juce::MidiMessage::controllerEvent (1, 7, 100));
    injectFromAnotherThread (reversed);
    runMessageLoop();
    EXPECT_EQ (tc.timecodeText, "05:06:07:08");

    // Rate bits are not part of the hours; hours up to 31 come as they are.
    injectFromAnotherThread (quarterFrames (2, 0, 0, 0, 3));
    runMessageLoop();
    EXPECT_EQ (tc.timecodeText, "02:00:00:00");
    injectFromAnotherThread (quarterFrames (31, 59, 59, 29));
    runMessageLoop();
    EXPECT_EQ (tc.timecodeText, "31:59:59:29");
    tc.advanceFrame();
    EXPECT_EQ (tc.currentTime, (TimeValue { 0, 0, 0, 0 }));

    // Seven pieces make no frame; nothing arrives from an input that is not the bus.
    auto seven = quarterFrames (3, 3, 3, 3);
    seven.pop_back();
    injectFromAnotherThread (seven);
    injectFromAnotherThread (quarterFrames (4, 4, 4, 4), otherId);
    runMessageLoop();
    EXPECT_EQ (tc.currentTime, (TimeValue { 0, 0, 0, 0 }));
}

TEST_F (TimecodeFixture, ClockCarriesWrapsAndStopsAtTheStopTime)
{
    TimecodeComponent tc;
    const struct { TimeValue from, to; } steps[] = {
        { { 10, 0, 0, 29 }, { 10, 0, 1, 0 } },
        { { 10, 0, 59, 29 }, { 10, 1, 0, 0 } },
        { { 10, 59, 59, 29 }, { 11, 0, 0, 0 } },
        { { 23, 59, 59, 29 }, { 0, 0, 0, 0 } },
        { { 1, 2, 3, 4 }, { 1, 2, 3, 5 } },
    };
    for (const auto& s : steps)
    {
        tc.currentTime = s.from;
        tc.advanceFrame();
        EXPECT_EQ (tc.currentTime, s.to);
    }

    tc.setStartTime ({ 10, 0, 0, 0 });
    tc.stopTime = { 10, 0, 1, 0 };
    tc.setMode (0);
    int ticks = 0;
    while (tc.isClockRunning() && ticks < 100)
    {
        tc.timerCallback();
        ++ticks;
    }
    EXPECT_EQ (ticks, 30);
    EXPECT_EQ (tc.display.getText(), "10:00:01:00");

    // A stop time equal to the start is met again only a whole day later.
    tc.setMode (2);
    tc.stopTime = tc.startTime;
    tc.setMode (0);
    int frames = 0;
    while (tc.isClockRunning() && frames < 3000000)
    {
        tc.advanceFrame();
        ++frames;
    }
    EXPECT_EQ (frames, 24 * 60 * 60 * 30);
}

TEST_F (TimecodeFixture, TimecodeHoldsTheClockForTenMinutes)
{
    TimecodeComponent tc;
    juce::uint32 now = 5000;
    tc.millisecondCounter = [&] { return now; };

    tc.setMode (0);
    tc.timerCallback();
    EXPECT_EQ (tc.timecodeText, "10:00:00:01");    // the clock runs on its own until timecode comes

    tc.handleIncomingMidiMessage (nullptr, juce::MidiMessage::quarterFrame (0, 0));
    EXPECT_EQ (tc.lastQuarterFrameMs.load(), 5000u);
    now += tc.mtcTimeoutMs;
    tc.timerCallback();
    EXPECT_EQ (tc.timecodeText, "10:00:00:01");
    EXPECT_TRUE (tc.mtcReceiving.load());

    now += 1;
    tc.timerCallback();                             // the time-out passes: the clock takes over again
    EXPECT_FALSE (tc.mtcReceiving.load());
    EXPECT_EQ (tc.timecodeText, "10:00:00:01");
    tc.timerCallback();
    EXPECT_EQ (tc.timecodeText, "10:00:00:02");

    // Near the counter's wrap the sum wraps too (unsigned arithmetic), and the hold still lasts.
    now = 0xffffff00u;
    tc.handleIncomingMidiMessage (nullptr, juce::MidiMessage::quarterFrame (1, 0));
    now = 0x10u;
    tc.timerCallback();
    EXPECT_TRUE (tc.mtcReceiving.load());
    now = tc.mtcTimeoutMs - 0x100u + 1u;
    tc.timerCallback();
    EXPECT_FALSE (tc.mtcReceiving.load());
}

TEST_F (TimecodeFixture, ModesStartStopResetAndEditTheStartTime)
{
    TimecodeComponent tc;
    tc.setSize (160, 30);
    tc.setStartTime ({ 1, 0, 0, 0 });
    tc.setMode (0);
    EXPECT_TRUE (tc.isClockRunning());
    tc.timerCallback();
    tc.setMode (1);
    EXPECT_FALSE (tc.isClockRunning());
    EXPECT_EQ (tc.display.getText(), "01:00:00:01");

    tc.setMode (0);
    tc.setMode (2);
    EXPECT_FALSE (tc.isClockRunning());
    EXPECT_EQ (tc.display.getText(), "01:00:00:00");

    tc.setMode (0);
    tc.setMode (3);
    EXPECT_FALSE (tc.isClockRunning());
    EXPECT_TRUE (tc.startEditor.isVisible());
    EXPECT_TRUE (tc.modeButtons[4]->isVisible());
    EXPECT_EQ (tc.startEditor.getText(), "01:00:00:00");

    // Digits only, colons put in by the component.
    tc.startEditor.setHighlightedRegion ({ 0, 11 });
    for (auto c : { "0", "2", "x", "3", "0", ":", "1", "5", "0", "7" })
    {
        tc.startEditor.insertTextAtCaret (c);
        runMessageLoop();
    }
    EXPECT_EQ (tc.startEditor.getText(), "02:30:15:07");
    tc.setMode (4);
    EXPECT_FALSE (tc.startEditor.isVisible());
    EXPECT_FALSE (tc.modeButtons[4]->isVisible());
    EXPECT_EQ (tc.startTime, (TimeValue { 2, 30, 15, 7 }));
    EXPECT_EQ (tc.display.getText(), "02:30:15:07");

    // A start time that is no time leaves the start where it was and locates to it.
    tc.setTime (5, 0, 0, 0);
    tc.setMode (3);
    tc.startEditor.setText ("1230", false);
    tc.setMode (4);
    EXPECT_EQ (tc.startTime, (TimeValue { 2, 30, 15, 7 }));
    EXPECT_EQ (tc.startEditor.getText(), "02:30:15:07");
    EXPECT_EQ (tc.display.getText(), "02:30:15:07");

    tc.setMode (7);   // no such mode
    EXPECT_FALSE (tc.isClockRunning());
}

TEST_F (TimecodeFixture, TypedTimeThroughTheDisplayOnlyWhileStopped)
{
    TimecodeComponent tc;
    tc.setSize (160, 30);

    // While the clock runs the label edits in place and nothing is swapped.
    tc.setMode (0);
    tc.display.showEditor();
    runMessageLoop();
    EXPECT_TRUE (tc.display.isVisible());
    EXPECT_FALSE (tc.timeEditor.isVisible());
    tc.display.hideEditor (true);
    tc.setMode (1);

    tc.display.showEditor();
    runMessageLoop();
    EXPECT_FALSE (tc.display.isVisible());
    EXPECT_FALSE (tc.display.isBeingEdited());   // the label's own editor is closed at the swap
    EXPECT_TRUE (tc.timeEditor.isVisible());

    tc.timeEditor.setHighlightedRegion ({ 0, tc.timeEditor.getTotalNumChars() });
    for (auto c : { "2", "5", "0" })
    {
        tc.timeEditor.insertTextAtCaret (c);
        runMessageLoop();
    }
    EXPECT_EQ (tc.timeEditor.getText(), "25:0");

    const struct { const char* typed; const char* shown; } commits[] = {
        { "25:30:00:00", "10:30:00:00" },   // hours out of range keep the current hours
        { "12:00", "10:30:00:00" },          // too short: unchanged
        { "01-02-03-04", "10:30:00:00" },    // no colons: unchanged
        { "01:02:03:4", "01:02:03:04" },
    };
    for (const auto& c : commits)
    {
        tc.display.showEditor();
        runMessageLoop();
        tc.timeEditor.setText (c.typed, false);
        tc.commitTypedTime();
        EXPECT_EQ (tc.display.getText(), c.shown) << c.typed;
        EXPECT_TRUE (tc.display.isVisible());
        EXPECT_FALSE (tc.timeEditor.isVisible());
    }
}

TEST (TimecodeColons, InsertedOnlyWhenTheTextGrowsToAFieldEnd)
{
    const struct { const char* text; int previous; const char* result; } cases[] = {
        { "250", 2, "25:0" }, { "25:301", 5, "25:30:1" }, { "25:30:000", 8, "25:30:00:0" },
        { "250", 3, "250" },          // no growth
        { "25:", 4, "25:" },          // deleting never inserts
        { "2500", 3, "2500" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (TimecodeComponent::withInsertedColon (c.text, c.previous), c.result) << c.text;
}

TEST_F (TimecodeFixture, FrameInFlightAtTeardownTouchesNothing)
{
    auto tc = std::make_unique<TimecodeComponent>();
    tc->updateTimecodeDisplay (1, 2, 3, 4);
    tc.reset();
    // A new component may take the old one's place in memory: the frame must not land on it.
    auto next = std::make_unique<TimecodeComponent>();
    runMessageLoop();
    EXPECT_EQ (next->currentTime, (TimeValue { 10, 0, 0, 0 }));

    // Frames keep coming from the MIDI thread while the component goes.
    std::atomic<int> sent { 0 };
    std::atomic<bool> running { true };
    std::thread midi ([&] {
        while (running)
            for (auto& m : quarterFrames (1, 1, 1, 1))
            {
                fake->inject (busId, m);
                ++sent;
            }
    });
    while (sent < 100)
        juce::Thread::sleep (1);
    next.reset();
    const int atTeardown = sent;
    while (sent < atTeardown + 100)
        juce::Thread::sleep (1);
    running = false;
    midi.join();
    runMessageLoop();
    EXPECT_GT (sent.load(), atTeardown);
}

TEST_F (TimecodeFixture, PaintedWithItsSetButton)
{
    TimecodeComponent tc;
    auto image = testsupport::renderToPng (tc, 160, 30, "mixcomputer", "timecode-idle");
    EXPECT_EQ (image.getPixelAt (122, 15).getRed(), 0x33);   // "SET" body, dark grey
    tc.setMode (3);
    image = testsupport::renderToPng (tc, 160, 30, "mixcomputer", "timecode-start-editor");
    EXPECT_GT (image.getPixelAt (122, 15).getGreen(), 0x60);   // the green "SET" over it
}

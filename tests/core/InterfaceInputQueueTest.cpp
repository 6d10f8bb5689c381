#include <gtest/gtest.h>
#include "core/InterfaceInputQueue.h"
#include "support/ChildApp.h"
#include "support/ControllerRig.h"

#include <thread>
#include <vector>

namespace
{
juce::MidiMessage numbered (int n) { return juce::MidiMessage (0xb0, (n >> 7) & 0x7f, n & 0x7f); }
int numberOf (const juce::MidiMessage& m) { return m.getRawData()[1] * 128 + m.getRawData()[2]; }
} // namespace

// Two input threads fill the queue: what does not fit is dropped and counted,
// only the first push asks for a drain, and the drain hands the messages over
// in batches, oldest first.
TEST (InterfaceInputQueue, FullQueueDropsAndCountsAndDrainsInBatches)
{
    InterfaceInputQueue queue;
    std::atomic<int> wakes { 0 };
    constexpr int perThread = 10000;

    std::vector<std::thread> inputs;
    for (int t = 0; t < 2; ++t)
        inputs.emplace_back ([&] {
            for (int i = 0; i < perThread; ++i)
                if (queue.push (numbered (i)))
                    ++wakes;
        });
    for (auto& t : inputs)
        t.join();

    const int held = InterfaceInputQueue::capacity - 1;
    EXPECT_EQ (wakes.load(), 1);
    EXPECT_EQ (queue.getNumWaiting(), held);
    EXPECT_EQ (queue.getDroppedCount(), (juce::uint32) (2 * perThread - held));

    std::vector<int> batchSizes;
    int handled = 0;
    for (bool more = true; more;)
    {
        int inBatch = 0;
        more = queue.drain ([&] (const juce::MidiMessage&) { ++inBatch; });
        batchSizes.push_back (inBatch);
        handled += inBatch;
    }
    EXPECT_EQ (handled, held);
    EXPECT_EQ (batchSizes.front(), InterfaceInputQueue::batchSize);
    EXPECT_EQ ((int) batchSizes.size(), (held + InterfaceInputQueue::batchSize - 1) / InterfaceInputQueue::batchSize);

    // Empty again: the next push asks for a drain, and order is kept.
    EXPECT_TRUE (queue.push (numbered (1)));
    EXPECT_FALSE (queue.push (numbered (2)));
    std::vector<int> order;
    EXPECT_FALSE (queue.drain ([&] (const juce::MidiMessage& m) { order.push_back (numberOf (m)); }));
    EXPECT_EQ (order, (std::vector<int> { 1, 2 }));
}

// A flood through the MIDI seam into the controller: the backlog stays at the
// queue's size, housekeeping logs the drops, and the first valid message
// after the flood acts normally.
TEST (InterfaceInputQueue, FloodThroughTheControllerIsBoundedAndLogged)
{
    testsupport::ControllerRig rig;
    rig.fake->inputs.add ({ "VERDANCE AUTOMATION 5 Fake In", "fake:in" });
    rig.c->statusView.refreshMidiPorts (true);

    constexpr int floodSize = 200000;
    std::thread flood ([&] {
        for (int i = 0; i < floodSize; ++i)
            rig.fake->inject ("fake:in", juce::MidiMessage (0xb5, 1, 2));
    });
    flood.join();

    // The message thread did not run: the rest was dropped, not queued.
    EXPECT_EQ (rig.c->interfaceInput.getNumWaiting(), InterfaceInputQueue::capacity - 1);
    EXPECT_EQ (rig.c->interfaceInput.getDroppedCount(), (juce::uint32) (floodSize - InterfaceInputQueue::capacity + 1));

    auto& mm = *juce::MessageManager::getInstance();
    ASSERT_TRUE (testsupport::waitUntil ([&] { mm.runDispatchLoopUntil (5); return rig.c->interfaceInput.getNumWaiting() == 0; }, 5000));

    rig.c->runHousekeeping();
    const auto log = rig.c->logger.logFile.loadFileAsString();
    EXPECT_TRUE (log.contains ("Interface input: " + juce::String (floodSize - InterfaceInputQueue::capacity + 1)
                               + " messages dropped (input queue full)")) << log;

    // The announce after the flood is heard.
    ASSERT_EQ (rig.c->consoleState.interfaceAnnounced.load(), 0);
    rig.fake->inject ("fake:in", juce::MidiMessage (0xb1, 99, 127));
    rig.fake->inject ("fake:in", juce::MidiMessage (0xb1, 6, 0));
    EXPECT_TRUE (testsupport::waitUntil ([&] { mm.runDispatchLoopUntil (5); return rig.c->consoleState.interfaceAnnounced.load() != 0; }, 2000));

    // Housekeeping reports each drop once.
    rig.c->runHousekeeping();
    EXPECT_EQ (rig.c->logger.logFile.loadFileAsString().indexOf ("messages dropped"),
               rig.c->logger.logFile.loadFileAsString().lastIndexOf ("messages dropped"));
}

// While input keeps coming the message thread looks for it on its own clock:
// pushes meanwhile ask for no drain, and once a look finds nothing, pushes
// ask again (at once when one slipped in between).
TEST (InterfaceInputQueue, LookingOnTheClockSilencesPushesUntilALookFindsNothing)
{
    InterfaceInputQueue queue;
    std::vector<int> order;
    const auto take = [&] (const juce::MidiMessage& m) { order.push_back (numberOf (m)); };

    EXPECT_TRUE (queue.push (numbered (1)));
    EXPECT_EQ (queue.drainKeepingWake (take), 1);
    EXPECT_FALSE (queue.push (numbered (2)));
    EXPECT_FALSE (queue.push (numbered (3)));
    EXPECT_EQ (queue.drainKeepingWake (take), 2);

    // One slipped in before the look that found nothing: the caller posts.
    EXPECT_EQ (queue.drainKeepingWake (take), 0);
    EXPECT_FALSE (queue.push (numbered (4)));
    EXPECT_TRUE (queue.resumeWakes());
    EXPECT_FALSE (queue.drain (take));

    // Quiet: the next push asks for a drain again.
    EXPECT_EQ (queue.drainKeepingWake (take), 0);
    EXPECT_FALSE (queue.resumeWakes());
    EXPECT_TRUE (queue.push (numbered (5)));
    EXPECT_FALSE (queue.drain (take));
    EXPECT_EQ (order, (std::vector<int> { 1, 2, 3, 4, 5 }));
}

// With the message ticker running, a burst of fader moves is all decoded,
// the controller goes back to being posted to once the burst is over, and a
// lone move after it is decoded at once.
TEST (InterfaceInputQueue, BurstsAreTakenOnTheTickerAndALaterMoveStillArrives)
{
    testsupport::ControllerRig rig;
    rig.fake->inputs.add ({ "VERDANCE AUTOMATION 5 Fake In", "fake:in" });
    rig.c->statusView.refreshMidiPorts (true);
    rig.c->messageTicker.start();

    auto& mm = *juce::MessageManager::getInstance();
    const auto move = [&rig] (int channel, int position)
    {
        rig.fake->inject ("fake:in", juce::MidiMessage (0x90, 1, (position >> 7) + 1));
        rig.fake->inject ("fake:in", juce::MidiMessage (0x80, channel + 1, position & 0x7f));
    };
    const auto positionsAre = [&rig] (int from, int to, int position)
    {
        for (int c = from; c < to; ++c)
            if (rig.c->consoleState.channelPosition[(size_t) c].load() != position)
                return false;
        return true;
    };

    std::thread burst ([&] {
        for (int round = 0; round < 5; ++round)
        {
            for (int c = 0; c < 48; ++c)
                move (c, 100 + round);
            juce::Thread::sleep (1);
        }
    });
    EXPECT_TRUE (testsupport::waitUntil ([&] { mm.runDispatchLoopUntil (2); return positionsAre (0, 48, 104); }, 5000));
    burst.join();
    EXPECT_TRUE (testsupport::waitUntil ([&] { mm.runDispatchLoopUntil (2); return positionsAre (0, 48, 104); }, 5000));

    // Quiet for a while: the ticker's looks have stopped.
    EXPECT_TRUE (testsupport::waitUntil ([&] { mm.runDispatchLoopUntil (2); return rig.c->inputPollCountdown == 0; }, 2000));

    move (60, 700);
    EXPECT_TRUE (testsupport::waitUntil ([&] { mm.runDispatchLoopUntil (1); return positionsAre (60, 61, 700); }, 2000));
    rig.c->messageTicker.stop();
}

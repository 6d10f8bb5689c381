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

// A drain told to stop (a quit request) hands over nothing more: the rest
// stays waiting, in order, and the caller is asked to post again.
TEST (InterfaceInputQueue, DrainStopsWhenToldAndLeavesTheRestWaiting)
{
    InterfaceInputQueue queue;
    for (int i = 0; i < 10; ++i)
        queue.push (numbered (i));

    std::vector<int> order;
    const auto handle = [&] (const juce::MidiMessage& m) { order.push_back (numberOf (m)); };
    EXPECT_TRUE (queue.drain (handle, [&] { return order.size() == 3; }));
    EXPECT_EQ (order, (std::vector<int> { 0, 1, 2 }));
    EXPECT_EQ (queue.getNumWaiting(), 7);

    EXPECT_TRUE (queue.drain (handle, [] { return true; }));
    EXPECT_EQ (queue.getNumWaiting(), 7);

    EXPECT_FALSE (queue.drain (handle));
    EXPECT_EQ (order, (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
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

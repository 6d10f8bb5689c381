/*
 * Checks the three fixed-size ring queues: their capacities, what a full ring does with a new
 * entry, that order holds across wrap-arounds, and that two producers feeding one consumer neither
 * lose nor repeat entries. Each test pushes tagged entries and checks on pop that the tags come
 * back in sequence.
 */
#include <gtest/gtest.h>
#include "engine/RingQueues.h"
#include <thread>

TEST (RingQueues, CapacitiesAreTheNamedOnes)
{
    EXPECT_EQ (ChannelChangeQueue::capacity, 128u);
    EXPECT_EQ (ControlRegisterQueue::capacity, 512u);
    EXPECT_EQ (FaderDataQueue::capacity, 1024u);
}

TEST (RingQueues, FullRingDropsTheNewEntryAndReportsIt)
{
    ChannelChangeQueue q;

    // 128 pushes fill the ring exactly, so each of them must succeed.
    for (int i = 0; i < 128; ++i)
        ASSERT_TRUE (q.push ({ (std::uint8_t) i, (std::uint8_t) i }));

    // A full ring with no failed push yet still reports 0; status only turns to -1 when a push is
    // refused.
    EXPECT_EQ (q.status(), 0);
    EXPECT_FALSE (q.push ({ 99, 99 }));
    EXPECT_EQ (q.status(), -1);
    EXPECT_EQ (q.size(), 128u);
    EXPECT_EQ (q.dropped(), 1u);

    // The oldest entries are still there, in order, and the dropped one is not.
    ChannelChangeEntry e;
    for (int i = 0; i < 128; ++i)
    {
        ASSERT_TRUE (q.pop (e));
        EXPECT_EQ (e.channel, i);
    }
    EXPECT_FALSE (q.pop (e));

    // Once there is room again, a successful push brings status back to 0.
    EXPECT_TRUE (q.push ({ 1, 2 }));
    EXPECT_EQ (q.status(), 0);
}

TEST (RingQueues, OrderSurvivesManyWrapArounds)
{
    ControlRegisterQueue q;
    int next = 0, expected = 0;

    // 300 entries per round into a 512 ring, drained each round: 15000 entries in all, so the
    // indices wrap around many times.
    for (int round = 0; round < 50; ++round)
    {
        for (int i = 0; i < 300; ++i, ++next)
            ASSERT_TRUE (q.push ({ (std::uint8_t) (next & 0xff), (std::uint8_t) (next >> 8) }));

        ControlRegisterEntry e;
        while (q.pop (e))
        {
            // The low byte of the counter rides in reg and the high byte in value; the counter
            // stays below 65536, so the mask never changes it.
            EXPECT_EQ (e.reg | (e.value << 8), expected & 0xffff);
            ++expected;
        }
    }

    EXPECT_EQ (expected, next);
}

// Two producers (message thread and high-resolution thread) against one
// consumer: every entry arrives once, each producer's entries in order.
TEST (RingQueues, TwoProducersOneConsumerLoseAndDuplicateNothing)
{
    FaderDataQueue q;
    constexpr int perProducer = 20000;

    auto produce = [&q] (std::uint8_t id)
    {
        // A producer retries the same i after a refused push, so every index is pushed exactly
        // once.
        for (int i = 0; i < perProducer;)
            if (q.push ({ id, (std::uint16_t) (i & 0xffff), (std::uint16_t) (i >> 16) }))
                ++i;
            else
                std::this_thread::yield();
    };

    std::thread a (produce, 1), b (produce, 2);
    // Indexed by producer id 1 or 2; slot 0 is never used.
    int nextOf[3] = { 0, 0, 0 };
    int received = 0;

    while (received < 2 * perProducer)
    {
        FaderDataEntry e;
        if (! q.pop (e))
        {
            std::this_thread::yield();
            continue;
        }

        ASSERT_TRUE (e.channel == 1 || e.channel == 2);
        // wordA holds the low 16 bits of the producer's counter and wordB the high ones; they must
        // equal the next index expected from that producer.
        ASSERT_EQ ((int) e.wordA | ((int) e.wordB << 16), nextOf[e.channel]);
        ++nextOf[e.channel];
        ++received;
    }

    a.join();
    b.join();
    EXPECT_TRUE (q.isEmpty());
    EXPECT_EQ (nextOf[1], perProducer);
    EXPECT_EQ (nextOf[2], perProducer);
}

#include <gtest/gtest.h>

#include "common/MillisecondTicker.h"
#include <atomic>
#include <memory>
#include <sched.h>
#include <thread>
#include <vector>

namespace
{
/** A thread spinning on every core this process may run on, for as long as
    the object lives: the ticker has to start on a machine with no idle core. */
class BusyCores
{
public:
    BusyCores()
    {
        cpu_set_t allowed;
        CPU_ZERO (&allowed);
        const int cores = sched_getaffinity (0, sizeof (allowed), &allowed) == 0 ? CPU_COUNT (&allowed)
                                                                              : (int) std::thread::hardware_concurrency();
        for (int i = 0; i < juce::jmax (1, cores); ++i)
            spinners.emplace_back ([this] { while (! stop.load (std::memory_order_relaxed)) {} });
    }

    ~BusyCores()
    {
        stop = true;
        for (auto& spinner : spinners)
            spinner.join();
    }

private:
    std::atomic<bool> stop { false };
    std::vector<std::thread> spinners;
};

template <typename Condition>
double runLoopUntil (Condition condition, double limitMs)
{
    const auto began = juce::Time::getMillisecondCounterHiRes();
    while (! condition() && juce::Time::getMillisecondCounterHiRes() - began < limitMs)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    return juce::Time::getMillisecondCounterHiRes() - began;
}

/** Earlier tests in this process may have left messages queued with no loop
    run since (tens of thousands in a sharded run). The loop drains its whole
    queue in one pass, a message at a time from the front of an array, before
    it looks at any descriptor again: that can take seconds, so each test
    drains it before anything is timed. */
void drainLeftoverMessages()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
}
} // namespace

// The 1 ms message-thread tick runs on the message loop while started and
// not at all once stopped, with every core busy meanwhile (a smoke test of
// the real timer; the ticks' work is tested step by step elsewhere).
TEST (MillisecondTicker, TicksOnTheMessageThreadUntilStopped)
{
    drainLeftoverMessages();
    int ticks = 0;
    bool offThread = false;
    MillisecondTicker ticker ([&] {
        ++ticks;
        offThread = offThread || ! juce::MessageManager::getInstance()->isThisTheMessageThread();
    });
    EXPECT_FALSE (ticker.isRunning());

    const BusyCores load;
    ticker.start();
    EXPECT_TRUE (ticker.isRunning());

    // A starved loop runs late, so it runs until 30 ticks came (the limit is
    // only reached by a ticker that does not tick), and the upper bound
    // follows the time that really passed: no more ticks than milliseconds.
    const auto elapsed = runLoopUntil ([&] { return ticks > 30; }, 20000.0);
    EXPECT_GT (ticks, 30) << elapsed << " ms";
    EXPECT_LE (ticks, (int) elapsed + 20) << elapsed << " ms";
    EXPECT_FALSE (offThread);

    ticker.stop();
    EXPECT_FALSE (ticker.isRunning());
    const int atStop = ticks;
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (ticks, atStop);

    // Started again, it ticks again.
    ticker.start();
    runLoopUntil ([&] { return ticks > atStop; }, 20000.0);
    EXPECT_GT (ticks, atStop);
}

// The first expiry is not lost when the loop comes late: the timer's
// descriptor stays readable until the loop reads it, so the first pass of a
// starved loop ticks at once.
TEST (MillisecondTicker, FirstTickWaitsForALateLoop)
{
    drainLeftoverMessages();
    int ticks = 0;
    MillisecondTicker ticker ([&] { ++ticks; });
    ticker.start();
    juce::Thread::sleep (30);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    EXPECT_GE (ticks, 1);
    ticker.stop();
}

// The loop gathers the callbacks of all ready descriptors before it calls
// any. A ticker destroyed by a message handled in such a pass, with its own
// expiry due in the same pass (a host removing the plug-in from its thread,
// under the message-manager lock, does this), is not called afterwards. The
// call would be into freed memory: an address-sanitizer build reports it.
TEST (MillisecondTicker, DestroyedInAPassWhereItIsDueItIsNotCalledAgain)
{
    drainLeftoverMessages();
    int ticks = 0;
    auto ticker = std::make_unique<MillisecondTicker> ([&ticks] { ++ticks; });
    ticker->start();
    runLoopUntil ([&ticks] { return ticks > 0; }, 5000.0);
    ASSERT_GT (ticks, 0);

    int ticksWhenDestroyed = -1;
    juce::MessageManager::callAsync ([&] { ticker.reset(); ticksWhenDestroyed = ticks; });
    juce::Thread::sleep (5);   // the expiry is due along with the message
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (ticker, nullptr);
    EXPECT_EQ (ticks, ticksWhenDestroyed);
}

// Each tick goes back to sleep for ten seconds and another thread wakes it
// right away, so every wake races with the sleep being decided: a wake lost
// to that race would leave the ticker asleep.
TEST (MillisecondTicker, AWakeRacingTheSleepIsNeverLost)
{
    drainLeftoverMessages();
    std::atomic<int> ticks { 0 };
    MillisecondTicker* self = nullptr;
    MillisecondTicker ticker ([&] { ++ticks; self->sleepFor (10000.0); });
    self = &ticker;
    ticker.start();

    constexpr int rounds = 1000;
    std::atomic<int> lost { 0 }, done { 0 };
    std::thread waker ([&]
    {
        for (int i = 0; i < rounds; ++i)
        {
            const int before = ticks.load();
            ticker.wake();
            const auto began = juce::Time::getMillisecondCounterHiRes();
            while (ticks.load() == before && juce::Time::getMillisecondCounterHiRes() - began < 2000.0)
                std::this_thread::yield();
            if (ticks.load() == before)
                ++lost;
        }
        done = 1;
    });

    runLoopUntil ([&done] { return done.load() != 0; }, 60000.0);
    waker.join();
    ticker.stop();

    EXPECT_EQ (lost.load(), 0);
    EXPECT_GE (ticks.load(), rounds);
}

// A sleep planned again from the message thread, outside a tick, replaces
// the one the tick chose: a sooner plan fires sooner, and a plan under a
// millisecond is refused, for the caller to wake the ticker instead.
TEST (MillisecondTicker, ASleepPlannedAgainReplacesTheTicksOwn)
{
    drainLeftoverMessages();
    std::vector<double> at;
    MillisecondTicker* self = nullptr;
    MillisecondTicker ticker ([&] { at.push_back (juce::Time::getMillisecondCounterHiRes()); self->sleepFor (10000.0); });
    self = &ticker;
    ticker.start();

    runLoopUntil ([&at] { return at.size() >= 1; }, 5000.0);
    ASSERT_EQ (at.size(), 1u);   // and now asleep for ten seconds

    EXPECT_FALSE (ticker.sleepFor (0.5));
    const auto planned = juce::Time::getMillisecondCounterHiRes();
    EXPECT_TRUE (ticker.sleepFor (40.0));
    runLoopUntil ([&at] { return at.size() >= 2; }, 5000.0);
    ASSERT_EQ (at.size(), 2u);
    EXPECT_GE (at[1] - planned, 39.0);
    ticker.stop();
}

#include <gtest/gtest.h>

#include "common/MillisecondTicker.h"
#include <atomic>
#include <thread>
#include <vector>

// The 1 ms message-thread tick runs on the message loop while started and
// not at all once stopped (a smoke test of the real timer; the ticks' work is
// tested step by step elsewhere).
TEST (MillisecondTicker, TicksOnTheMessageThreadUntilStopped)
{
    int ticks = 0;
    bool offThread = false;
    MillisecondTicker ticker ([&] {
        ++ticks;
        offThread = offThread || ! juce::MessageManager::getInstance()->isThisTheMessageThread();
    });
    EXPECT_FALSE (ticker.isRunning());

    ticker.start();
    EXPECT_TRUE (ticker.isRunning());
    // A starved process (sanitizer shards on every core) can run the loop far
    // past its time, so it runs until 30 ticks came or 5 s passed, and the
    // upper bound follows the time that really passed: no more ticks than
    // milliseconds.
    const auto began = juce::Time::getMillisecondCounterHiRes();
    do
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    while (ticks <= 30 && juce::Time::getMillisecondCounterHiRes() - began < 5000);
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - began;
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
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    EXPECT_GT (ticks, atStop);
}

// The first expiry is not lost when the loop comes late: the timer's
// descriptor stays readable until the loop reads it, so the first pass of a
// starved loop ticks at once.
TEST (MillisecondTicker, FirstTickWaitsForALateLoop)
{
    int ticks = 0;
    MillisecondTicker ticker ([&] { ++ticks; });
    ticker.start();
    juce::Thread::sleep (30);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    EXPECT_GE (ticks, 1);
    ticker.stop();
}

// Each tick goes back to sleep for ten seconds and another thread wakes it
// right away, so every wake races with the sleep being decided: a wake lost
// to that race would leave the ticker asleep.
TEST (MillisecondTicker, AWakeRacingTheSleepIsNeverLost)
{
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

    const auto began = juce::Time::getMillisecondCounterHiRes();
    while (done.load() == 0 && juce::Time::getMillisecondCounterHiRes() - began < 60000.0)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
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
    std::vector<double> at;
    MillisecondTicker* self = nullptr;
    MillisecondTicker ticker ([&] { at.push_back (juce::Time::getMillisecondCounterHiRes()); self->sleepFor (10000.0); });
    self = &ticker;
    ticker.start();

    auto runUntilTicks = [&at] (size_t n, double ms)
    {
        const auto began = juce::Time::getMillisecondCounterHiRes();
        while (at.size() < n && juce::Time::getMillisecondCounterHiRes() - began < ms)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    };
    runUntilTicks (1, 5000.0);
    ASSERT_EQ (at.size(), 1u);   // and now asleep for ten seconds

    EXPECT_FALSE (ticker.sleepFor (0.5));
    const auto planned = juce::Time::getMillisecondCounterHiRes();
    EXPECT_TRUE (ticker.sleepFor (40.0));
    runUntilTicks (2, 5000.0);
    ASSERT_EQ (at.size(), 2u);
    EXPECT_GE (at[1] - planned, 39.0);
    ticker.stop();
}

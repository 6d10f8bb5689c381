#include <gtest/gtest.h>

#include "common/MillisecondTicker.h"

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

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
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
    // A loaded machine delays wake-ups, so only a loose lower bound.
    EXPECT_GT (ticks, 30);
    EXPECT_LE (ticks, 320);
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

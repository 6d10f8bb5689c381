/*
 * Checks that TickCatchUp turns callback times in milliseconds into the one-millisecond ticks
 * owed. Early callbacks owe nothing, long stalls are capped, and jittery callbacks still average
 * one tick per millisecond.
 */
#include <gtest/gtest.h>
#include "common/TickCatchUp.h"

#include <vector>

TEST (TickCatchUp, RunsTheTicksRealTimeOwes)
{
    struct Case
    {
        const char* name;
        std::vector<double> callbacksAt;   // ms
        std::vector<int> expected;
    };

    // Running totals are floor(time since first callback) + 1, so the late case totals 1, 2, 4, 5,
    // 5, 9; after a capped stall the next millisecond owes only one.
    const std::vector<Case> cases {
        { "on time", { 100.0, 101.0, 102.0, 103.0 }, { 1, 1, 1, 1 } },
        { "late callbacks make up", { 0.0, 1.6, 3.9, 4.2, 4.7, 8.0 }, { 1, 1, 2, 1, 0, 4 } },
        { "early callback owes nothing", { 10.0, 10.4, 11.0 }, { 1, 0, 1 } },
        { "a stall is capped", { 0.0, 1000.0, 1001.0 }, { 1, TickCatchUp::maxTicksPerCallback, 1 } },
    };

    for (const auto& c : cases)
    {
        TickCatchUp clock;
        std::vector<int> got;
        for (auto t : c.callbacksAt)
            got.push_back (clock.ticksDue (t));
        EXPECT_EQ (got, c.expected) << c.name;
    }
}

TEST (TickCatchUp, AverageRateStaysAtOneTickPerMillisecondWithJitteryCallbacks)
{
    TickCatchUp clock;
    long long ticks = 0;
    double t = 0.0;
    // Callbacks every 1.1 to 1.3 ms, as a busy message loop delivers them.
    for (int i = 0; i < 10000; ++i)
    {
        ticks += clock.ticksDue (t);
        t += 1.1 + 0.2 * (double) (i % 3) / 2.0;
    }
    EXPECT_NEAR ((double) ticks / t * 1000.0, 1000.0, 2.0);
}

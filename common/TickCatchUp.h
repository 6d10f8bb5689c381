#pragma once

#include <atomic>

/** Keeps a 1 ms tick in step with real time.

    A timer callback may come late (the message loop was busy, the system
    timer is coarse); the owner asks how many ticks real time owes and runs
    that many, so periods counted in ticks (watchdogs, housekeeping, the stop
    sequence) last what they say. After a long stall (a suspended machine, a
    debugger) at most `maxTicksPerCallback` ticks are run and the rest is
    forgotten, so a burst never freezes the program. Pure arithmetic: no
    allocation, no locking. */
class TickCatchUp
{
public:
    static constexpr int maxTicksPerCallback = 50;

    /** Ticks owed at `nowMs` (a monotonic millisecond clock). The first call
        owes one tick and starts the count. */
    int ticksDue (double nowMs) noexcept
    {
        if (! started)
        {
            started = true;
            origin = nowMs - 1.0;
            ticksRun = 1;
            ticksCounted.store (ticksCounted.load (std::memory_order_relaxed) + 1, std::memory_order_relaxed);
            return 1;
        }

        const auto elapsed = (long long) (nowMs - origin);
        auto due = elapsed - ticksRun;

        if (due <= 0)
            return 0;

        if (due > maxTicksPerCallback)
        {
            // Forget what a stall owes beyond the cap.
            origin += (double) (due - maxTicksPerCallback);
            due = maxTicksPerCallback;
        }

        ticksRun += due;
        ticksCounted.store (ticksCounted.load (std::memory_order_relaxed) + due, std::memory_order_relaxed);
        return (int) due;
    }

    void restart() noexcept { started = false; }

    /** Milliseconds from `nowMs` until `ticksAhead` more ticks are owed
        (0 before the first call), for a clock that sleeps until then. */
    double msUntilDue (int ticksAhead, double nowMs) const noexcept
    {
        return started ? origin + (double) (ticksRun + ticksAhead) - nowMs : 0.0;
    }

    /** Every tick handed out since construction, restarts included; readable
        from any thread (the benchmark counts ticks per second with it). */
    long long ticksSoFar() const noexcept { return ticksCounted.load (std::memory_order_relaxed); }

private:
    bool started = false;
    double origin = 0.0;
    long long ticksRun = 0;
    std::atomic<long long> ticksCounted { 0 };
};

#pragma once

#include <juce_core/juce_core.h>
#include <atomic>
#include <cmath>

/** Lets a 1 ms timer thread sleep through ticks that have nothing to do.

    At the end of its callback the timer's thread knows how many ticks lie
    before the next one that may have work; it waits here until then instead
    of waking every millisecond, and the ticks in between run when it wakes
    (TickCatchUp), so every tick still runs and tick-counted periods keep
    their length. A thread that hands the timer work calls wake(). Lock-free:
    the sleeper marks itself asleep before it looks for a wake, the waker
    marks its wake before it looks for a sleeper, so one of them sees the
    other; the thread's event stays signalled for a wait that has not begun.
    Stopping the timer (juce::Thread::stopThread) signals the same event, so
    a sleeping thread stops at once. */
class TimerThreadSleep
{
public:
    /** The timer's own thread, at the end of its callback. */
    void sleep (double ms) noexcept
    {
        auto* thread = juce::Thread::getCurrentThread();
        if (thread == nullptr || ms < 1.0)
            return;

        sleeper.store (thread);
        asleep.store (true);
        if (! woken.exchange (false) && ! thread->threadShouldExit())
            thread->wait ((int) std::ceil (ms));
        asleep.store (false);
        woken.store (false);
    }

    /** Any thread, after handing the timer something to do. */
    void wake() noexcept
    {
        woken.store (true);
        if (asleep.load())
            if (auto* thread = sleeper.load())
                thread->notify();
    }

private:
    std::atomic<juce::Thread*> sleeper { nullptr };
    std::atomic<bool> asleep { false }, woken { false };
};

#pragma once

#include <juce_core/juce_core.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

/** Lets a 1 ms timer thread sleep through ticks that have nothing to do.

    At the end of its callback the timer's thread knows how many ticks lie
    before the next one that may have work; it waits here until then instead
    of waking every millisecond, and the ticks in between run when it wakes
    (TickCatchUp), so every tick still runs and tick-counted periods keep
    their length. A thread that hands the timer work calls wake().

    A wake from the timer's own thread is ignored: what the callback queued
    for itself it sees when it counts the ticks before its next work, and
    the wake would only cut short the sleep it then plans.

    A wake racing with a sleep is never lost: the sleeper marks itself asleep
    before it looks for a wake (under the mutex it waits with), the waker
    marks its wake before it looks for a sleeper and signals under the same
    mutex. Stopping the timer's thread ends a sleep at once. */
class TimerThreadSleep : private juce::Thread::Listener
{
public:
    TimerThreadSleep() = default;
    ~TimerThreadSleep() override
    {
        if (listened != nullptr)
            listened->removeListener (this);
    }

    /** The timer's own thread, at the end of its callback: waits `ms`, or until woken. */
    void sleep (double ms)
    {
        auto* thread = juce::Thread::getCurrentThread();
        if (thread == nullptr || ms <= 0.0)
            return;

        if (listened != thread)
        {
            sleeper.store (thread->getThreadId(), std::memory_order_relaxed);
            if (listened != nullptr)
                listened->removeListener (this);
            thread->addListener (this);
            listened = thread;
        }

        const auto deadline = std::chrono::steady_clock::now()
                            + std::chrono::duration_cast<std::chrono::steady_clock::duration> (std::chrono::duration<double, std::milli> (ms));
        std::unique_lock<std::mutex> lock (mutex);
        asleep.store (true);
        wakeUp.wait_until (lock, deadline, [&] { return woken.load() || thread->threadShouldExit(); });
        asleep.store (false);
        woken.store (false);
    }

    /** Any thread, after handing the timer something to do. */
    void wake() noexcept
    {
        if (juce::Thread::getCurrentThreadId() == sleeper.load (std::memory_order_relaxed))
            return;

        woken.store (true);
        if (asleep.load())
        {
            const std::lock_guard<std::mutex> lock (mutex);
            wakeUp.notify_one();
        }
    }

private:
    void exitSignalSent() override { wake(); }

    std::mutex mutex;
    std::condition_variable wakeUp;
    std::atomic<bool> asleep { false }, woken { false };
    juce::Thread* listened = nullptr;   // the timer's thread, known after its first sleep
    std::atomic<juce::Thread::ThreadID> sleeper { nullptr };   // listened's id, for wakes from any thread
};

#include <gtest/gtest.h>
#include "common/TimerThreadSleep.h"
#include "support/ChildApp.h"

#include <atomic>
#include <functional>
#include <optional>

namespace
{
/** A thread that runs one function and reports how long it took. */
struct TimedThread final : juce::Thread
{
    explicit TimedThread (std::function<void()> f) : juce::Thread ("sleep test"), body (std::move (f)) {}
    ~TimedThread() override { stopThread (5000); }

    void run() override
    {
        const auto t0 = juce::Time::getMillisecondCounterHiRes();
        started = true;
        body();
        elapsedMs = juce::Time::getMillisecondCounterHiRes() - t0;
        finished = true;
    }

    std::function<void()> body;
    std::atomic<bool> started { false }, finished { false };
    std::atomic<double> elapsedMs { -1.0 };
};
} // namespace

TEST (TimerThreadSleep, AWakeFromAnotherThreadEndsTheSleepButTheSleepersOwnDoesNot)
{
    // The sleep listens to the last thread that slept in it: it goes before the threads do.
    std::optional<TimedThread> own, long_, early;
    TimerThreadSleep sleep;

    // What the timer's thread queued for itself does not cut its next sleep short.
    own.emplace ([&sleep] { sleep.sleep (1.0); sleep.wake(); sleep.sleep (60.0); });
    own->startThread();
    ASSERT_TRUE (testsupport::waitUntil ([&] { return own->finished.load(); }, 5000));
    EXPECT_GE (own->elapsedMs.load(), 55.0);

    // Another thread's wake ends a long sleep at once.
    long_.emplace ([&sleep] { sleep.sleep (10000.0); });
    long_->startThread();
    ASSERT_TRUE (testsupport::waitUntil ([&] { return long_->started.load(); }, 5000));
    juce::Thread::sleep (20);
    sleep.wake();
    ASSERT_TRUE (testsupport::waitUntil ([&] { return long_->finished.load(); }, 5000));
    EXPECT_LT (long_->elapsedMs.load(), 5000.0);

    // A wake that came before the sleep began is not lost.
    sleep.wake();
    early.emplace ([&sleep] { sleep.sleep (10000.0); });
    early->startThread();
    ASSERT_TRUE (testsupport::waitUntil ([&] { return early->finished.load(); }, 5000));
}

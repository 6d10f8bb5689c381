#pragma once

#include <juce_events/juce_events.h>
#include <atomic>
#include <functional>
#include <memory>

/** Calls a function on the message thread every millisecond.

    On Linux the kernel's timer wakes the message loop itself (a timerfd
    among the loop's descriptors), so no timer thread wakes and no message is
    posted and waited for on each tick. Elsewhere, or when no timerfd can be
    made, it is a juce::Timer of 1 ms. Late wake-ups are the owner's to catch
    up (see TickCatchUp).

    A tick that finds nothing due for a while may let the ticker sleep until
    then (sleepFor); any thread that hands the ticking code work calls wake(),
    and the ticker fires at once. A wake is never lost to a sleep decided at
    the same moment: the sleeper marks itself asleep before it looks for a
    wake and looks again after arming, the waker marks its wake before it
    looks for a sleeper. */
class MillisecondTicker
{
public:
    explicit MillisecondTicker (std::function<void()> tick) : onTick (std::move (tick)), fallback (*this) {}
    ~MillisecondTicker() { stop(); }

    void start();
    void stop();
    bool isRunning() const noexcept { return fd >= 0 || fallback.isTimerRunning(); }

    /** On the message thread: fire next in `ms` (then every millisecond
        again), unless woken first. False when it did not arm: under a
        millisecond, woken meanwhile, or the juce::Timer fallback. */
    bool sleepFor (double ms) noexcept;

    /** Any thread: fire as soon as possible if asleep. */
    void wake() noexcept;

private:
    struct Fallback final : juce::Timer
    {
        explicit Fallback (MillisecondTicker& t) : owner (t) {}
        void timerCallback() override { owner.onTick(); }
        MillisecondTicker& owner;
    };

    void expired();
    void arm (double ms) noexcept;

    /** Held by the loop's callback. The loop gathers the callbacks of all
        ready descriptors before it calls any, so the callback may still run
        once after stop() (a host destroying the plug-in from another thread
        does it under the message-manager lock, in the middle of such a pass):
        it then finds the registration over and leaves the ticker alone. */
    struct Registration { std::atomic<bool> live { true }; };

    std::function<void()> onTick;
    Fallback fallback;
    std::atomic<int> fd { -1 };
    std::shared_ptr<Registration> registration;
    std::atomic<bool> asleep { false }, woken { false };

    JUCE_DECLARE_NON_COPYABLE (MillisecondTicker)
};

#pragma once

#include <juce_events/juce_events.h>
#include <functional>

/** Calls a function on the message thread every millisecond.

    On Linux the kernel's timer wakes the message loop itself (a timerfd
    among the loop's descriptors), so no timer thread wakes and no message is
    posted and waited for on each tick. Elsewhere, or when no timerfd can be
    made, it is a juce::Timer of 1 ms. Late wake-ups are the owner's to catch
    up (see TickCatchUp). */
class MillisecondTicker
{
public:
    explicit MillisecondTicker (std::function<void()> tick) : onTick (std::move (tick)), fallback (*this) {}
    ~MillisecondTicker() { stop(); }

    void start();
    void stop();
    bool isRunning() const noexcept { return fd >= 0 || fallback.isTimerRunning(); }

private:
    struct Fallback final : juce::Timer
    {
        explicit Fallback (MillisecondTicker& t) : owner (t) {}
        void timerCallback() override { owner.onTick(); }
        MillisecondTicker& owner;
    };

    void expired();

    std::function<void()> onTick;
    Fallback fallback;
    int fd = -1;

    JUCE_DECLARE_NON_COPYABLE (MillisecondTicker)
};

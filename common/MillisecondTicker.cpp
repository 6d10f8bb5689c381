/*
 * Drives onTick every millisecond from a Linux timerfd registered with JUCE's event loop, or from
 * a 1 ms juce::Timer when no timerfd can be made. sleepFor re-arms the timerfd's first expiry
 * further out, and wake, from any thread, pulls it back to 1 ns. The asleep and woken flags are
 * ordered so a wake is never lost.
 */
#include "common/MillisecondTicker.h"

#if JUCE_LINUX
 #include <sys/timerfd.h>
 #include <unistd.h>
#endif

void MillisecondTicker::start()
{
    if (isRunning())
        return;

   #if JUCE_LINUX
    const int made = ::timerfd_create (CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (made >= 0)
    {
        // Both the first expiry and the repeat interval are 1 ms.
        const itimerspec every { { 0, 1000000 }, { 0, 1000000 } };
        if (::timerfd_settime (made, 0, &every, nullptr) == 0)
        {
            fd = made;
            registration = std::make_shared<Registration>();
            // The lambda keeps its own share of the registration, so a call already gathered by
            // the loop after stop() finds live false and does nothing.
            juce::LinuxEventLoop::registerFdCallback (made, [this, r = registration] (int)
            {
                if (r->live.load (std::memory_order_acquire))
                    expired();
            });
            return;
        }
        ::close (made);
    }
   #endif

    fallback.startTimer (1);
}

void MillisecondTicker::stop()
{
   #if JUCE_LINUX
    // The exchange lets only one caller close the descriptor and unregister it.
    if (const int was = fd.exchange (-1); was >= 0)
    {
        registration->live.store (false, std::memory_order_release);
        registration.reset();
        juce::LinuxEventLoop::unregisterFdCallback (was);
        ::close (was);
    }
   #endif
    asleep = false;
    fallback.stopTimer();
}

void MillisecondTicker::arm (double ms) noexcept
{
   #if JUCE_LINUX
    // At least a nanosecond: a zero value would disarm the timer.
    const auto ns = juce::jmax ((long long) 1, (long long) (ms * 1.0e6));
    // The interval stays 1 ms and only the first expiry moves; for example, 2.5 ms gives 2,500,000
    // ns, which becomes { 0 s, 2500000 ns }.
    const itimerspec next { { 0, 1000000 }, { (time_t) (ns / 1000000000), (long) (ns % 1000000000) } };
    if (const int f = fd.load(); f >= 0)
        ::timerfd_settime (f, 0, &next, nullptr);
   #else
    juce::ignoreUnused (ms);
   #endif
}

bool MillisecondTicker::sleepFor (double ms) noexcept
{
    if (fd.load() < 0 || ms < 1.0)
        return false;

    asleep.store (true);
    if (woken.exchange (false))
    {
        asleep.store (false);
        return false;
    }

    arm (ms);

    // A wake that came while arming may have been overwritten: fire at once.
    if (woken.exchange (false))
    {
        asleep.store (false);
        arm (0.0);
        return false;
    }
    return true;
}

void MillisecondTicker::wake() noexcept
{
    woken.store (true);
    if (asleep.exchange (false))
        arm (0.0);
}

void MillisecondTicker::expired()
{
   #if JUCE_LINUX
    // Reading empties the expiry count, so the descriptor stops being ready.
    uint64_t expirations = 0;
    // A short or failed read leaves the flags untouched and skips this tick.
    if (::read (fd.load(), &expirations, sizeof (expirations)) != (ssize_t) sizeof (expirations))
        return;
   #endif
    asleep.store (false);
    woken.store (false);
    onTick();
}

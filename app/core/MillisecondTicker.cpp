/*
 * Drives onTick every millisecond. On Linux it uses a non-blocking timerfd registered with JUCE's
 * event loop; otherwise, or when the timerfd cannot be created or armed, it uses the 1 ms
 * juce::Timer fallback.
 */
#include "core/MillisecondTicker.h"

#if JUCE_LINUX
 #include <sys/timerfd.h>
 #include <unistd.h>
#endif

void MillisecondTicker::start()
{
    if (isRunning())
        return;

   #if JUCE_LINUX
    fd = ::timerfd_create (CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd >= 0)
    {
        // Both the first expiry and the repeat interval are 1,000,000 ns, which is 1 ms.
        const itimerspec every { { 0, 1000000 }, { 0, 1000000 } };
        if (::timerfd_settime (fd, 0, &every, nullptr) == 0)
        {
            juce::LinuxEventLoop::registerFdCallback (fd, [this] (int) { expired(); });
            return;
        }
        ::close (fd);
        fd = -1;
    }
   #endif

    fallback.startTimer (1);
}

void MillisecondTicker::stop()
{
   #if JUCE_LINUX
    if (fd >= 0)
    {
        juce::LinuxEventLoop::unregisterFdCallback (fd);
        ::close (fd);
        fd = -1;
    }
   #endif
    // Stopping the fallback unconditionally is harmless when it never started.
    fallback.stopTimer();
}

void MillisecondTicker::expired()
{
   #if JUCE_LINUX
    // Reading empties the expiry count, so the descriptor stops being ready.
    uint64_t expirations = 0;
    // A short or failed read of the non-blocking descriptor skips this tick; several expirations
    // read at once still produce only one onTick.
    if (::read (fd, &expirations, sizeof (expirations)) != (ssize_t) sizeof (expirations))
        return;
   #endif
    onTick();
}

#pragma once

#include <juce_core/juce_core.h>
#include <atomic>
#include "common/TimerThreadSleep.h"

/** Arms the interface's keep-alive about once a second: the thread sets
    keepAlivePending, and the next drain turns it into a queued B1 63 7F.
    The interval is a parameter so tests need not wait a second. */
class MidiThread : public juce::Thread
{
public:
    static constexpr int keepAliveIntervalMs = 1000;
    static constexpr int stopTimeoutMs = 2000;

    explicit MidiThread (int intervalMs = keepAliveIntervalMs);
    ~MidiThread() override;

    void run() override;

    /** One pass of the loop: wait out the interval (or a stop request), then
        arm the keep-alive unless asked to stop. */
    void waitAndArm();

    /** Read and clear, for the drain. */
    bool takeKeepAlive() noexcept { return keepAlivePending.exchange (false); }

    std::atomic<bool> keepAlivePending { false };

    /** The drain's thread, woken when the keep-alive is armed. Set before the thread starts. */
    TimerThreadSleep* drainWake = nullptr;

private:
    const int interval;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiThread)
};

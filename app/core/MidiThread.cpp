/*
 * Runs a loop that waits out the interval and then arms the keep-alive flag, waking the drain's
 * sleeper if one was set; the destructor stops the loop, allowing up to stopTimeoutMs.
 */
#include "core/MidiThread.h"

MidiThread::MidiThread (int intervalMs) : juce::Thread ("Midi thread"), interval (intervalMs) {}

MidiThread::~MidiThread()
{
    stopThread (stopTimeoutMs);
}

void MidiThread::run()
{
    while (! threadShouldExit())
        waitAndArm();
}

void MidiThread::waitAndArm()
{
    // This wait also ends early when stopThread notifies the thread, so the check that follows
    // keeps a stopping thread from arming one last keep-alive.
    wait (interval);

    if (threadShouldExit())
        return;

    keepAlivePending.store (true);
    if (drainWake != nullptr)
        drainWake->wake();
    sleep (1);
}

/*
 * Producer side of the bounded queue: each input thread copies its message into the next free slot
 * under the spin lock, and only the first push after a drain clears the flag asks for a wake.
 */
#include "core/InterfaceInputQueue.h"

InterfaceInputQueue::InterfaceInputQueue() : slots ((size_t) capacity) {}

bool InterfaceInputQueue::push (const juce::MidiMessage& message)
{
    {
        const juce::SpinLock::ScopedLockType sl (pushLock);

        if (fifo.getFreeSpace() == 0)
        {
            dropped.fetch_add (1, std::memory_order_acq_rel);
            return false;
        }

        const auto scope = fifo.write (1);
        scope.forEach ([&] (int index) { slots[(size_t) index] = message; });
    }

    return ! wakePending.exchange (true, std::memory_order_acq_rel);
}

#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>
#include <atomic>
#include <utility>
#include <vector>

/** Interface input on its way from the MIDI input threads to the message
    thread, bounded: a flood (a looped patchbay, a faulty USB device) fills
    the queue and the excess is dropped and counted, instead of one posted
    message per MIDI message piling up without limit.

    Any number of input threads push (serialised by a lock); the message
    thread drains in batches. A push into a queue with no drain pending asks
    the caller to post one Ready message, so at most one sits in the
    message queue at a time. */
class InterfaceInputQueue
{
public:
    static constexpr int capacity = 4096;
    static constexpr int batchSize = 256;

    /** Posted to the message thread when input is waiting. */
    struct Ready final : public juce::Message {};

    InterfaceInputQueue();

    /** Input threads. True when the caller must post a Ready message. A full
        queue drops the message and counts it. */
    bool push (const juce::MidiMessage& message);

    /** Message thread: hands at most batchSize waiting messages, oldest
        first, to handle, and stops early once stop() (asked before each
        message) says so. True when more are left and the caller must post
        another Ready message (other messages are served in between). */
    template <typename Handler, typename Stop>
    bool drain (Handler&& handle, Stop&& stop)
    {
        // Cleared before reading: a push from here on posts a new Ready.
        wakePending.store (false, std::memory_order_release);

        for (int handled = 0; handled < batchSize && ! stop(); ++handled)
        {
            // One at a time: a message left when stop() says so stays waiting.
            const auto scope = fifo.read (1);
            if (scope.blockSize1 == 0)
                break;
            handle (slots[(size_t) scope.startIndex1]);
        }

        return fifo.getNumReady() > 0 && ! wakePending.exchange (true, std::memory_order_acq_rel);
    }

    template <typename Handler>
    bool drain (Handler&& handle)
    {
        return drain (std::forward<Handler> (handle), [] { return false; });
    }

    int getNumWaiting() const noexcept { return fifo.getNumReady(); }

    /** Messages dropped since the start (wraps). */
    juce::uint32 getDroppedCount() const noexcept { return dropped.load (std::memory_order_acquire); }

private:
    juce::AbstractFifo fifo { capacity };
    std::vector<juce::MidiMessage> slots;
    juce::SpinLock pushLock;
    std::atomic<juce::uint32> dropped { 0 };
    std::atomic<bool> wakePending { false };

    JUCE_DECLARE_NON_COPYABLE (InterfaceInputQueue)
};

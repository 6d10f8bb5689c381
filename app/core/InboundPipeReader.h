#pragma once

#include <juce_core/juce_core.h>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

/** One thread reads every inbound pipe of the process.

    It sleeps in poll() on all registered FIFOs and a wake descriptor, with no
    time-out, so idle pipes cost nothing: the thread runs only when a plug-in
    writes or when a pipe is added or removed. It exists while at least one
    pipe is registered. */
class InboundPipeReader
{
public:
    /** What a registered pipe does with the bytes read from it (reader
        thread only). */
    struct Sink
    {
        virtual ~Sink() = default;
        virtual void bytesArrived (const std::uint8_t* data, size_t size) = 0;
    };

    static InboundPipeReader& instance();

    /** Starts reading `fd` for `sink`; starts the thread for the first pipe. */
    void add (int fd, Sink& sink);

    /** Stops reading for `sink`. When it returns the reader will not call the
        sink again, so the caller may close the descriptor and go; the thread
        ends with the last pipe. */
    void remove (Sink& sink);

    /** How many times the thread has woken since it started (for tests). */
    juce::uint64 getWakeCount() const noexcept { return wakes.load(); }
    bool isRunning() const;

    ~InboundPipeReader();

private:
    InboundPipeReader() = default;

    struct Entry
    {
        int fd;
        Sink* sink;
    };

    void run();
    void wake();
    void stopThread (std::unique_lock<std::mutex>&);

    mutable std::mutex lock;
    std::vector<Entry> entries;
    juce::uint64 generation = 0;
    bool exitRequested = false;
    std::thread thread;
    int wakeRead = -1, wakeWrite = -1;
    std::atomic<juce::uint64> wakes { 0 };
};

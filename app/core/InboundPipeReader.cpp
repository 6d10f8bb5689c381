/*
 * Runs one background thread that polls every registered pipe descriptor plus a wake pipe, and
 * hands the bytes read to each pipe's sink. add and remove change the shared entry list under the
 * mutex and bump a generation counter. The thread rebuilds its poll list whenever the generation
 * moves, and a byte on the wake pipe breaks it out of poll so that changes take effect. The thread
 * starts with the first add and is joined when the last sink is removed or the object is
 * destroyed.
 */
#include "core/InboundPipeReader.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <cerrno>

InboundPipeReader& InboundPipeReader::instance()
{
    static InboundPipeReader reader;
    return reader;
}

InboundPipeReader::~InboundPipeReader()
{
    std::unique_lock<std::mutex> held (lock);
    entries.clear();
    // stopThread joins the thread, so the reader thread never outlives the object.
    stopThread (held);
}

bool InboundPipeReader::isRunning() const
{
    const std::lock_guard<std::mutex> held (lock);
    return thread.joinable();
}

void InboundPipeReader::add (int fd, Sink& sink)
{
    std::unique_lock<std::mutex> held (lock);

    if (! thread.joinable())
    {
        int ends[2];
        // Both ends are non-blocking, so neither writing nor draining the wake pipe can block. If
        // the pipe cannot be made, the sink is not registered, no thread starts, and the caller
        // gets no failure report.
        if (::pipe2 (ends, O_NONBLOCK | O_CLOEXEC) != 0)
            return;
        wakeRead = ends[0];
        wakeWrite = ends[1];
        exitRequested = false;
        entries.push_back ({ fd, &sink });
        ++generation;
        // The thread starts while the lock is still held, so run waits on the mutex until add
        // returns.
        thread = std::thread ([this] { juce::Thread::setCurrentThreadName ("Pipe reader"); run(); });
        return;
    }

    entries.push_back ({ fd, &sink });
    ++generation;
    // The wake byte breaks the thread out of poll so that the new descriptor joins the next round.
    wake();
}

void InboundPipeReader::remove (Sink& sink)
{
    std::unique_lock<std::mutex> held (lock);

    const auto before = entries.size();
    // Every entry of this sink goes, so a sink added with several descriptors is dropped from all
    // of them.
    std::erase_if (entries, [&sink] (const Entry& e) { return e.sink == &sink; });
    if (entries.size() == before)
        return;

    // run compares generations under the lock before calling any sink, which keeps the promise
    // that a removed sink is never called again.
    ++generation;

    if (entries.empty())
        stopThread (held);
    else
        wake();
}

void InboundPipeReader::wake()
{
    const std::uint8_t byte = 1;
    // A failed write is ignored: when the pipe is full, a wake byte is already pending.
    [[maybe_unused]] const auto written = ::write (wakeWrite, &byte, 1);
}

void InboundPipeReader::stopThread (std::unique_lock<std::mutex>& held)
{
    if (! thread.joinable())
        return;

    exitRequested = true;
    wake();
    // The lock must be released during the join because run takes it to see exitRequested; moving
    // the thread out makes isRunning report false from here on.
    auto finishing = std::move (thread);
    held.unlock();
    finishing.join();
    held.lock();

    ::close (wakeRead);
    ::close (wakeWrite);
    // Reset to -1 so that the next first add makes a fresh wake pipe.
    wakeRead = wakeWrite = -1;
}

void InboundPipeReader::run()
{
    std::vector<pollfd> fds;
    std::vector<Entry> polled;
    juce::uint64 polledGeneration = 0;
    std::uint8_t chunk[4096];

    for (;;)
    {
        {
            const std::lock_guard<std::mutex> held (lock);
            if (exitRequested)
                return;

            // The lists are rebuilt only when a pipe came or went.
            if (polledGeneration != generation || fds.empty())
            {
                polled = entries;
                fds.clear();
                fds.push_back ({ wakeRead, POLLIN, 0 });
                for (const auto& e : polled)
                    fds.push_back ({ e.fd, POLLIN, 0 });
                polledGeneration = generation;
            }
        }

        // With a time-out of -1, poll waits until a pipe or the wake pipe becomes readable.
        const int ready = ::poll (fds.data(), (nfds_t) fds.size(), -1);
        wakes.fetch_add (1, std::memory_order_relaxed);

        // Any poll error other than EINTR ends the thread, which stays joinable until stopThread.
        if (ready < 0)
        {
            if (errno == EINTR)
                continue;
            return;
        }

        // The wake pipe is drained completely, so several wake bytes give a single round.
        if ((fds[0].revents & POLLIN) != 0)
            while (::read (wakeRead, chunk, sizeof (chunk)) > 0) {}

        const std::lock_guard<std::mutex> held (lock);
        if (exitRequested)
            return;

        // A pipe removed while we slept is no longer in the list: skip this
        // round and poll the new list.
        if (polledGeneration != generation)
            continue;

        // Slot 0 holds the wake pipe, so fds[i] matches polled[i - 1]. Each ready pipe gets one
        // read of up to 4096 bytes per round, and the rest waits for the next poll. Sinks are
        // called with the lock held, so a sink that calls add or remove deadlocks on the
        // non-recursive mutex.
        for (size_t i = 1; i < fds.size(); ++i)
        {
            if ((fds[i].revents & POLLIN) == 0)
                continue;

            const auto n = ::read (fds[i].fd, chunk, sizeof (chunk));
            // A read of zero or an error delivers nothing, and the descriptor stays in the list.
            if (n > 0)
                polled[i - 1].sink->bytesArrived (chunk, (size_t) n);
        }
    }
}

#include "engine/FifoPipeClient.h"
#include "common/SafeFifo.h"
#include "common/PlatformPaths.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
bool isSafeFifoStat (const struct stat& st) noexcept
{
    return S_ISFIFO (st.st_mode) && st.st_uid == geteuid();
}

/** Opens a FIFO without following links and checks the opened object again,
    so a path swapped between the look and the open is refused too. */
int openCheckedFifo (const juce::String& path, int flags)
{
    if (! FifoPipeClient::isUserOwnedFifo (path))
        return -1;

    const int fd = ::open (path.toRawUTF8(), flags | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);

    if (fd < 0)
        return -1;

    struct stat st {};

    if (fstat (fd, &st) != 0 || ! isSafeFifoStat (st))
    {
        ::close (fd);
        return -1;
    }

    return fd;
}

bool makeWakePipe (int& readEnd, int& writeEnd)
{
    int fds[2];

    if (::pipe (fds) != 0)
        return false;

    for (auto f : fds)
    {
        fcntl (f, F_SETFD, FD_CLOEXEC);
        fcntl (f, F_SETFL, fcntl (f, F_GETFL) | O_NONBLOCK);
    }

    readEnd = fds[0];
    writeEnd = fds[1];
    return true;
}

void closeIfOpen (int& fd)
{
    if (fd >= 0)
        ::close (fd);

    fd = -1;
}

/** Keeps a write to a FIFO whose reader has gone from raising SIGPIPE in the
    host: the signal is blocked on this thread for the write and a pending one
    is taken before unblocking. */
class ScopedSigpipeBlock
{
public:
    ScopedSigpipeBlock()
    {
        sigemptyset (&pipeOnly);
        sigaddset (&pipeOnly, SIGPIPE);
        sigset_t pending;
        sigpending (&pending);
        wasPending = sigismember (&pending, SIGPIPE) == 1;
        pthread_sigmask (SIG_BLOCK, &pipeOnly, &previous);
    }

    ~ScopedSigpipeBlock()
    {
        if (! wasPending)
        {
            sigset_t pending;
            sigpending (&pending);

            if (sigismember (&pending, SIGPIPE) == 1)
            {
                int taken = 0;
                sigwait (&pipeOnly, &taken);
            }
        }

        pthread_sigmask (SIG_SETMASK, &previous, nullptr);
    }

private:
    sigset_t pipeOnly {}, previous {};
    bool wasPending = false;
};
}

FifoPipeClient::FifoPipeClient (juce::String pipeName, Direction d, MessageHandler onMessage)
    : name (std::move (pipeName)), direction (d), handler (std::move (onMessage))
{
}

FifoPipeClient::~FifoPipeClient()
{
    disconnect();
}

juce::String FifoPipeClient::pipePath() const
{
    return PlatformPaths::pipePath (name);
}

bool FifoPipeClient::isUserOwnedFifo (const juce::String& path)
{
    return path.isNotEmpty() && SafeFifo::isOwnFifo (path);
}

bool FifoPipeClient::connect()
{
    disconnect();

    const auto base = pipePath();

    // Both halves must be there and be ours before either is touched.
    if (! isUserOwnedFifo (base + "_in") || ! isUserOwnedFifo (base + "_out"))
        return false;

    if (direction == Direction::send)
    {
        if (! openWriteEnd())
            return false;

        connected.store (true, std::memory_order_release);
        return true;
    }

    // Read and write access keeps the FIFO from reporting end-of-file while
    // Corvala is between writes, as JUCE's own pipe does.
    fd = openCheckedFifo (base + "_out", O_RDWR);

    if (fd < 0)
        return false;

    // Whatever sits in the FIFO was left for an earlier reader: drop it.
    std::uint8_t scrap[4096];
    while (::read (fd, scrap, sizeof (scrap)) > 0) {}

    if (! makeWakePipe (wakeRead, wakeWrite))
    {
        closeIfOpen (fd);
        return false;
    }

    connected.store (true, std::memory_order_release);
    reader = std::thread ([this] { juce::Thread::setCurrentThreadName ("Pipe reader"); readLoop(); });
    return true;
}

void FifoPipeClient::disconnect()
{
    connected.store (false, std::memory_order_release);

    if (reader.joinable())
    {
        const char wake = 1;
        [[maybe_unused]] const auto written = ::write (wakeWrite, &wake, 1);
        reader.join();
    }

    closeIfOpen (wakeRead);
    closeIfOpen (wakeWrite);
    closeIfOpen (fd);
}

bool FifoPipeClient::openWriteEnd()
{
    // Fails at once (ENXIO) when nobody has the FIFO open for reading.
    fd = openCheckedFifo (pipePath() + "_in", O_WRONLY);
    return fd >= 0;
}

void FifoPipeClient::closeWriteEnd()
{
    closeIfOpen (fd);
}

bool FifoPipeClient::send (const void* payload, std::size_t size, int timeoutMs)
{
    constexpr std::size_t atomicLimit = PIPE_BUF >= 4096 ? 4096 : PIPE_BUF;

    if (direction != Direction::send || ! isConnected() || payload == nullptr
         || size == 0 || size + LinkProtocol::frameHeaderSize > atomicLimit)
        return false;

    // A reader that went away closed our end; look again (Corvala may be back).
    if (fd < 0 && ! openWriteEnd())
        return false;

    std::uint8_t frame[atomicLimit];
    const auto head = PipeFrame::header ((std::uint32_t) size);
    std::memcpy (frame, head.data(), head.size());
    std::memcpy (frame + head.size(), payload, size);
    const auto total = head.size() + size;

    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, timeoutMs);
    const ScopedSigpipeBlock noSigpipe;

    for (;;)
    {
        const auto written = ::write (fd, frame, total);

        if (written == (ssize_t) total)
            return true;

        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        {
            const auto now = juce::Time::getMillisecondCounter();

            if (now >= deadline)
                return false;

            pollfd p { fd, POLLOUT, 0 };
            ::poll (&p, 1, (int) (deadline - now));
            continue;
        }

        // EPIPE and friends: the reader is gone. A write of at most PIPE_BUF
        // bytes is all or nothing, so no torn frame was left behind.
        closeWriteEnd();
        return false;
    }
}

void FifoPipeClient::readLoop()
{
    PipeFrameDecoder decoder;
    std::uint8_t buffer[4096];

    for (;;)
    {
        pollfd fds[2] { { fd, POLLIN, 0 }, { wakeRead, POLLIN, 0 } };

        if (::poll (fds, 2, -1) < 0)
        {
            if (errno == EINTR)
                continue;
            break;
        }

        if (fds[1].revents != 0 || ! connected.load (std::memory_order_acquire))
            break;

        if ((fds[0].revents & (POLLERR | POLLNVAL)) != 0)
            break;

        const auto n = ::read (fd, buffer, sizeof (buffer));

        if (n > 0)
        {
            decoder.feed (buffer, (std::size_t) n, handler);
            resyncs.store (decoder.resyncCount(), std::memory_order_relaxed);
        }
        else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
        {
            break;
        }
    }

    // A reading error ends the connection; the link notices it by silence.
    connected.store (false, std::memory_order_release);
}

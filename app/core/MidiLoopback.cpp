#include "core/MidiLoopback.h"
#include "core/MidiStreamParser.h"
#include "common/PlatformPaths.h"
#include "common/SafeFifo.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <cstring>
#include <algorithm>
#include <mutex>
#include <vector>

namespace MidiLoopback
{
namespace
{
constexpr int pollIntervalMs = 20;

// The status page opens an interface port again before it drops the old
// device; only the newest reader of a FIFO may take bytes from it, or a
// message could be split between two parsers.
struct ReaderTurn
{
    std::mutex lock;   // held while a reader takes bytes, and while a new reader takes its turn
    int current = 0;
};

/** Opens a loopback FIFO, made safe first, for reading; -1 on failure. Held
    open for reading and writing, so the reader never sees end-of-file when a
    writer comes and goes. */
int openFifoForReading (const juce::String& fifoPath)
{
    if (! SafeFifo::prepare (fifoPath))
        return -1;
    return ::open (fifoPath.toRawUTF8(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
}

/** Wakes a reader waiting for bytes, so that it can wait without a time-out
    and still stop at once. */
struct WakePipe
{
    WakePipe()
    {
        int ends[2];
        if (::pipe2 (ends, O_NONBLOCK | O_CLOEXEC) == 0)
        {
            readEnd = ends[0];
            writeEnd = ends[1];
        }
    }

    ~WakePipe()
    {
        if (readEnd >= 0) ::close (readEnd);
        if (writeEnd >= 0) ::close (writeEnd);
    }

    void wake() const
    {
        const uint8_t byte = 1;
        if (writeEnd >= 0 && ::write (writeEnd, &byte, 1) < 0) {}
    }

    int readEnd = -1, writeEnd = -1;
};

/** True when the FIFO has bytes to read. Waits until it has or the wake pipe
    is written (bounded by the poll interval only when there is no wake pipe). */
bool waitForBytes (int fd, const WakePipe& wakePipe)
{
    pollfd pfds[2] { { fd, POLLIN, 0 }, { wakePipe.readEnd, POLLIN, 0 } };
    const bool canWake = wakePipe.readEnd >= 0;
    if (::poll (pfds, canWake ? 2 : 1, canWake ? -1 : pollIntervalMs) <= 0)
        return false;

    if (canWake && pfds[1].revents != 0)
    {
        uint8_t drain[16];
        while (::read (wakePipe.readEnd, drain, sizeof (drain)) > 0) {}
    }
    return pfds[0].revents != 0;
}

/** Reads a FIFO on its own thread and delivers each complete message to the
    callback as JUCE's input would: off the message thread, source nullptr. */
class FifoInput : public MidiPorts::InputPort, private juce::Thread
{
public:
    FifoInput (MidiPorts::PortInfo p, const juce::String& fifoPath, juce::MidiInputCallback* cb, std::shared_ptr<ReaderTurn> t)
        : juce::Thread ("MIDI loopback input"), info (std::move (p)), callback (cb),
          turn (std::move (t)), myTurn (takeTurn (*turn))
    {
        fd = openFifoForReading (fifoPath);
    }

    ~FifoInput() override
    {
        stop();
        if (fd >= 0)
            ::close (fd);
    }

    bool isOpen() const noexcept { return fd >= 0; }

    void start() override
    {
        if (fd >= 0)
            startThread();
    }

    void stop() override
    {
        signalThreadShouldExit();
        wakePipe.wake();
        stopThread (2000);
    }
    juce::String getName() const override { return info.name; }
    juce::String getIdentifier() const override { return info.identifier; }

private:
    void run() override
    {
        uint8_t buffer[512];

        while (! threadShouldExit())
        {
            if (! waitForBytes (fd, wakePipe))
                continue;

            ssize_t n = 0;
            bool mine = false;
            {
                const std::lock_guard<std::mutex> sl (turn->lock);
                mine = turn->current == myTurn;
                if (mine)
                    n = ::read (fd, buffer, sizeof (buffer));
            }

            if (! mine)
            {
                wait (pollIntervalMs);
                continue;
            }

            if (n <= 0)
                continue;

            const double now = juce::Time::getMillisecondCounterHiRes() * 0.001;
            parser.feed (buffer, (size_t) n, now, [this] (const juce::MidiMessage& m) {
                if (callback != nullptr)
                    callback->handleIncomingMidiMessage (nullptr, m);
            });
        }
    }

    static int takeTurn (ReaderTurn& t)
    {
        const std::lock_guard<std::mutex> sl (t.lock);
        return ++t.current;
    }

    MidiPorts::PortInfo info;
    juce::MidiInputCallback* callback;
    std::shared_ptr<ReaderTurn> turn;
    const int myTurn;
    MidiStreamParser parser;
    WakePipe wakePipe;
    int fd = -1;
};

/** Reads the timecode FIFO on one thread and hands every message to every
    started port opened on it: each clock display opens the bus for itself. */
class FanOutFifoReader : private juce::Thread
{
public:
    explicit FanOutFifoReader (const juce::String& fifoPath)
        : juce::Thread ("MIDI loopback timecode"), fd (openFifoForReading (fifoPath)) {}

    ~FanOutFifoReader() override
    {
        signalThreadShouldExit();
        wakePipe.wake();
        stopThread (2000);
        if (fd >= 0)
            ::close (fd);
    }

    bool isOpen() const noexcept { return fd >= 0; }

    void subscribe (juce::MidiInputCallback* cb)
    {
        {
            const std::lock_guard<std::mutex> sl (lock);
            if (std::find (listeners.begin(), listeners.end(), cb) == listeners.end())
                listeners.push_back (cb);
        }
        if (! isThreadRunning())
            startThread();
    }

    /** Once this returns the callback is not called again. */
    void unsubscribe (juce::MidiInputCallback* cb)
    {
        const std::lock_guard<std::mutex> sl (lock);
        listeners.erase (std::remove (listeners.begin(), listeners.end(), cb), listeners.end());
    }

private:
    void run() override
    {
        uint8_t buffer[512];

        while (! threadShouldExit())
        {
            if (! waitForBytes (fd, wakePipe))
                continue;

            const auto n = ::read (fd, buffer, sizeof (buffer));
            if (n <= 0)
                continue;

            const double now = juce::Time::getMillisecondCounterHiRes() * 0.001;
            parser.feed (buffer, (size_t) n, now, [this] (const juce::MidiMessage& m) {
                const std::lock_guard<std::mutex> sl (lock);
                for (auto* cb : listeners)
                    cb->handleIncomingMidiMessage (nullptr, m);
            });
        }
    }

    std::mutex lock;   // guards listeners; held while a message is handed out
    std::vector<juce::MidiInputCallback*> listeners;
    MidiStreamParser parser;
    WakePipe wakePipe;
    const int fd;
};

class FanOutInput : public MidiPorts::InputPort
{
public:
    FanOutInput (MidiPorts::PortInfo p, std::shared_ptr<FanOutFifoReader> r, juce::MidiInputCallback* cb)
        : info (std::move (p)), reader (std::move (r)), callback (cb) {}

    ~FanOutInput() override { stop(); }

    void start() override
    {
        if (callback != nullptr)
            reader->subscribe (callback);
    }

    void stop() override { reader->unsubscribe (callback); }
    juce::String getName() const override { return info.name; }
    juce::String getIdentifier() const override { return info.identifier; }

private:
    MidiPorts::PortInfo info;
    std::shared_ptr<FanOutFifoReader> reader;
    juce::MidiInputCallback* callback;
};

/** Appends each message's raw bytes to a file, written through at once. */
class FileOutput : public MidiPorts::OutputPort
{
public:
    FileOutput (MidiPorts::PortInfo p, const juce::String& filePath) : info (std::move (p))
    {
        fd = ::open (filePath.toRawUTF8(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    }

    ~FileOutput() override
    {
        if (fd >= 0)
        {
            writePending();
            ::close (fd);
        }
    }

    bool isOpen() const noexcept { return fd >= 0; }

    void sendMessageNow (const juce::MidiMessage& m) override
    {
        const juce::ScopedLock sl (lock);
        const auto* data = m.getRawData();
        const auto size = (size_t) m.getRawDataSize();

        if (batching)
        {
            if (pendingSize + size > pending.size())
                writePending();
            if (size <= pending.size())
            {
                std::memcpy (pending.data() + pendingSize, data, size);
                pendingSize += size;
                return;
            }
        }

        writeAll (data, size);
    }

    // A batch is one write: a drain of many motor targets costs one system call.
    void beginBatch() override
    {
        const juce::ScopedLock sl (lock);
        batching = true;
    }

    void endBatch() override
    {
        const juce::ScopedLock sl (lock);
        writePending();
        batching = false;
    }

    juce::String getName() const override { return info.name; }
    juce::String getIdentifier() const override { return info.identifier; }

private:
    void writePending()
    {
        writeAll (pending.data(), pendingSize);
        pendingSize = 0;
    }

    void writeAll (const juce::uint8* data, size_t remaining)
    {
        while (remaining > 0)
        {
            const auto n = ::write (fd, data, remaining);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            data += n;
            remaining -= (size_t) n;
        }
    }

    MidiPorts::PortInfo info;
    juce::CriticalSection lock;
    int fd = -1;
    bool batching = false;
    std::array<juce::uint8, 4096> pending {};
    size_t pendingSize = 0;
};

class LoopbackBackend : public MidiPorts::Backend
{
public:
    explicit LoopbackBackend (juce::File f) : folder (std::move (f))
    {
        // The FIFOs exist from the start, so whoever plays the interface can
        // open them before the controller's port scan opens the inputs.
        folder.createDirectory();
        SafeFifo::prepare (folder.getChildFile (inputFile).getFullPathName());
        SafeFifo::prepare (folder.getChildFile (timecodeFile).getFullPathName());
    }

    juce::Array<MidiPorts::PortInfo> availableInputs() override
    {
        juce::Array<MidiPorts::PortInfo> ports;
        ports.add (MidiPorts::PortInfo { inputName, inputIdentifier });
        ports.add (MidiPorts::PortInfo { timecodeName, timecodeIdentifier });
        return ports;
    }

    juce::Array<MidiPorts::PortInfo> availableOutputs() override
    {
        juce::Array<MidiPorts::PortInfo> ports;
        ports.add (MidiPorts::PortInfo { outputName, outputIdentifier });
        return ports;
    }

    std::unique_ptr<MidiPorts::InputPort> openInput (const juce::String& identifier, juce::MidiInputCallback* callback) override
    {
        std::unique_ptr<FifoInput> port;

        if (identifier == inputIdentifier)
            port = std::make_unique<FifoInput> (MidiPorts::PortInfo { inputName, inputIdentifier },
                                                folder.getChildFile (inputFile).getFullPathName(), callback, inputTurn);
        else if (identifier == timecodeIdentifier)
            return openTimecodeInput (callback);

        if (port == nullptr || ! port->isOpen())
            return nullptr;
        return port;
    }

    std::unique_ptr<MidiPorts::OutputPort> openOutput (const juce::String& identifier) override
    {
        if (identifier != outputIdentifier)
            return nullptr;

        auto port = std::make_unique<FileOutput> (MidiPorts::PortInfo { outputName, outputIdentifier },
                                                  folder.getChildFile (outputFile).getFullPathName());
        if (! port->isOpen())
            return nullptr;
        return port;
    }

private:
    std::unique_ptr<MidiPorts::InputPort> openTimecodeInput (juce::MidiInputCallback* callback)
    {
        auto reader = timecodeReader.lock();
        if (reader == nullptr)
        {
            reader = std::make_shared<FanOutFifoReader> (folder.getChildFile (timecodeFile).getFullPathName());
            timecodeReader = reader;
        }
        if (! reader->isOpen())
            return nullptr;
        return std::make_unique<FanOutInput> (MidiPorts::PortInfo { timecodeName, timecodeIdentifier },
                                              std::move (reader), callback);
    }

    juce::File folder;
    std::shared_ptr<ReaderTurn> inputTurn = std::make_shared<ReaderTurn>();
    std::weak_ptr<FanOutFifoReader> timecodeReader;   // shared by every open timecode port
};
} // namespace

std::unique_ptr<MidiPorts::Backend> createBackend (const juce::File& folder)
{
    return std::make_unique<LoopbackBackend> (folder);
}
} // namespace MidiLoopback

std::unique_ptr<MidiPorts::Backend> MidiPorts::createLoopbackBackendFromEnvironment()
{
    const auto dir = PlatformPaths::environment (MidiLoopback::environmentVariable);
    if (dir.isEmpty())
        return nullptr;

    return MidiLoopback::createBackend (juce::File::getCurrentWorkingDirectory().getChildFile (dir));
}

/*
 * Creates and removes the FIFO pairs Corvala serves and moves data through them. Inbound pipes
 * register their read end with the shared InboundPipeReader, which hands raw bytes to
 * bytesArrived. There a frame parser turns the bytes into payloads for a one-slot mailbox.
 * Outbound pipes only make the FIFOs; the console-data pipe opens its writer on first use and
 * writes whole frames itself. CorvalaPipeSet owns every pipe, creates them in a fixed order and
 * tears them down in reverse.
 */
#include "core/CorvalaPipes.h"

#include "common/PlatformPaths.h"
#include "common/SafeFifo.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <climits>
#include <csignal>
#include <cstring>
#include <cerrno>

namespace CorvalaPipeNames
{
juce::String fullPath (const juce::String& bareName)
{
    return PlatformPaths::pipePath (bareName);
}
}

//==============================================================================
InboundPipe::InboundPipe (const juce::String& bareName, int timeoutMs)
    : path (CorvalaPipeNames::fullPath (bareName)),
      timeout (timeoutMs)
{
}

InboundPipe::~InboundPipe()
{
    close();
}

bool InboundPipe::create()
{
    // Closing first lets create() run again without leaking a descriptor or registering the same
    // sink twice with the reader.
    close();

    const auto inPath = path + CorvalaPipeNames::inSuffix;
    if (! SafeFifo::prepare (inPath) || ! SafeFifo::prepare (path + CorvalaPipeNames::outSuffix))
        return false;

    // This is set before the open, so close() still removes the FIFOs when the open below fails.
    everCreated = true;

    // Read and write, so the reader never sees end-of-file between plug-in connections.
    fd = ::open (inPath.toRawUTF8(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;

    // The parser is reset before the reader gets the descriptor, so no bytes from an earlier
    // stream are joined to the new one.
    parser.reset();
    created = true;
    InboundPipeReader::instance().add (fd, *this);
    return true;
}

void InboundPipe::close()
{
    // The exchange makes the removal from the reader happen once, even when close() runs again
    // from the destructor.
    if (created.exchange (false))
        InboundPipeReader::instance().remove (*this);

    if (fd >= 0)
    {
        ::close (fd);
        fd = -1;
    }

    if (everCreated)
    {
        SafeFifo::removeOwnFifo (path + CorvalaPipeNames::inSuffix);
        SafeFifo::removeOwnFifo (path + CorvalaPipeNames::outSuffix);
        everCreated = false;
    }
}

void InboundPipe::bytesArrived (const std::uint8_t* data, size_t size)
{
    // The callback runs for each complete frame the parser finds and hands that frame's payload to
    // the mailbox.
    parser.feed (data, size, [this] (const uint8_t* payload, size_t payloadSize) { mailbox.offer (payload, payloadSize); });
    // The counters are copied out after every chunk, so other threads can read them without
    // touching the parser.
    wrongSizeFrames.store (parser.getWrongSizeFrames());
    resyncs.store (parser.getResyncs());
}

//==============================================================================
OutboundPipe::OutboundPipe (const juce::String& bareName, int timeoutMs)
    : path (CorvalaPipeNames::fullPath (bareName)),
      timeout (timeoutMs)
{
    // A write to a FIFO whose reader has gone must fail with EPIPE, not end
    // the process.
    static const bool sigpipeIgnored = [] { std::signal (SIGPIPE, SIG_IGN); return true; }();
    juce::ignoreUnused (sigpipeIgnored);
}

OutboundPipe::~OutboundPipe()
{
    close();
}

bool OutboundPipe::create()
{
    if (! SafeFifo::prepare (path + CorvalaPipeNames::inSuffix)
        || ! SafeFifo::prepare (path + CorvalaPipeNames::outSuffix))
    {
        // A failed create leaves the pipe marked as not created, so sendConsoleData refuses to
        // send on it.
        created = false;
        return false;
    }

    everCreated = true;
    created = true;
    return true;
}

void OutboundPipe::close()
{
    created = false;

    if (everCreated)
    {
        SafeFifo::removeOwnFifo (path + CorvalaPipeNames::inSuffix);
        SafeFifo::removeOwnFifo (path + CorvalaPipeNames::outSuffix);
        everCreated = false;
    }
}

//==============================================================================
CorvalaToArkbaseFaderDataPipe::~CorvalaToArkbaseFaderDataPipe()
{
    if (writeFd >= 0)
        ::close (writeFd);
}

void CorvalaToArkbaseFaderDataPipe::dropWriter()
{
    // With neither end open the FIFO's buffer is freed, so whatever the old
    // reader left unread cannot reach the next one mid-frame.
    ::close (writeFd);
    writeFd = -1;
}

bool CorvalaToArkbaseFaderDataPipe::sendConsoleData (const void* data, size_t size)
{
    static_assert (CorvalaPipeNames::headerSize + maxPayload <= PIPE_BUF, "a frame must be one atomic FIFO write");

    if (! isCreated() || data == nullptr || size > maxPayload)
        return false;

    if (writeFd < 0)
    {
        // Fails at once (ENXIO) while no plug-in has the pipe open for reading.
        writeFd = ::open (writerPath.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (writeFd < 0)
            return false;
    }

    uint8_t frame[CorvalaPipeNames::headerSize + maxPayload];
    // The header is little-endian: a size of 512 (0x200) is written as 00 02 00 00 in bytes 4..7.
    const auto putLE32 = [&frame] (size_t at, juce::uint32 v) {
        for (size_t i = 0; i < 4; ++i)
            frame[at + i] = (uint8_t) (v >> (8 * i));
    };
    putLE32 (0, CorvalaPipeNames::magic);
    putLE32 (4, (juce::uint32) size);
    std::memcpy (frame + CorvalaPipeNames::headerSize, data, size);

    const auto total = CorvalaPipeNames::headerSize + size;
    const auto written = ::write (writeFd, frame, total);

    if (written == (ssize_t) total)
        return true;

    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return false;   // the reader is behind; nothing was written, the stream stays aligned

    dropWriter();       // EPIPE: the reader has gone
    return false;
}

//==============================================================================
OutputDebugPipe::OutputDebugPipe (const juce::String& bareName)
    : juce::InterprocessConnection (false, CorvalaPipeNames::magic),
      pipeName (CorvalaPipeNames::fullPath (bareName))
{
}

OutputDebugPipe::~OutputDebugPipe()
{
    disconnect (-1, Notify::no);
}

bool OutputDebugPipe::connectIfSafe (int timeoutMs)
{
    // Both halves must already exist as FIFOs of the running user; otherwise connectToPipe is not
    // called at all.
    if (! SafeFifo::isOwnFifo (pipeName + CorvalaPipeNames::inSuffix)
        || ! SafeFifo::isOwnFifo (pipeName + CorvalaPipeNames::outSuffix))
    {
        connected = false;
        return false;
    }

    const bool ok = connectToPipe (pipeName, timeoutMs);
    connected = ok;
    return ok;
}

//==============================================================================
CorvalaPipeSet::CorvalaPipeSet() = default;

CorvalaPipeSet::~CorvalaPipeSet()
{
    // Each member's destructor repeats these closes afterwards; close() does nothing the second
    // time because its flags and descriptor are already reset.
    disconnectAll();
}

void CorvalaPipeSet::createAll()
{
    // Each create() result is ignored: a pipe that fails stays idle, and the others are still
    // created.
    fromArkbaseDataPipe.create();
    fromArkbaseAutoPipe.create();
    fromArkbaseCfgRegPipe.create();
    corvalaLocalPipe.create();
    corvalaToArkbaseFaderDataPipe.create();
    corvalaToArkbaseControleRegisterPipe.create();
    corvalaToArkbaseFaderMapPipe.create();
}

void CorvalaPipeSet::connectDebugPipes()
{
    debugPipe1.connectIfSafe();
    debugPipe2.connectIfSafe();
}

bool CorvalaPipeSet::createChannelPipes()
{
    // A second call leaves the existing pipes alone. The names run from CorvalaChnPipe0 to
    // CorvalaChnPipe95.
    if (! channelPipes.isEmpty())
        return false;

    for (int n = 0; n < CorvalaPipeNames::numChannelPipes; ++n)
        channelPipes.add (new FromChannelPluginDataPipe (n))->create();

    return true;
}

void CorvalaPipeSet::disconnectAll()
{
    corvalaToArkbaseFaderMapPipe.close();
    corvalaToArkbaseControleRegisterPipe.close();
    corvalaToArkbaseFaderDataPipe.close();
    corvalaLocalPipe.close();
    fromArkbaseCfgRegPipe.close();
    fromArkbaseAutoPipe.close();
    fromArkbaseDataPipe.close();
    // clear() deletes the channel pipes, and each destructor closes its own FIFOs.
    channelPipes.clear();

    debugPipe2.disconnect (-1, juce::InterprocessConnection::Notify::no);
    debugPipe1.disconnect (-1, juce::InterprocessConnection::Notify::no);
}

#include "core/CorvalaPipes.h"

#include "common/PlatformPaths.h"
#include "common/SafeFifo.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <cstdio>

namespace CorvalaPipeNames
{
juce::String fullPath (const juce::String& bareName)
{
    return PlatformPaths::pipePath (bareName);
}
}

namespace
{
// Reads and throws away whatever waits in a FIFO, without blocking.
void discardFifoContent (const juce::String& fifoPath)
{
    if (! SafeFifo::isOwnFifo (fifoPath))
        return;

    const int fd = ::open (fifoPath.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;

    char buffer[4096];
    while (::read (fd, buffer, sizeof (buffer)) > 0) {}
    ::close (fd);
}
} // namespace

//==============================================================================
InboundPipe::InboundPipe (const juce::String& bareName, int timeoutMs)
    : juce::Thread ("Pipe " + bareName),
      path (CorvalaPipeNames::fullPath (bareName)),
      timeout (timeoutMs)
{
}

InboundPipe::~InboundPipe()
{
    close();
}

bool InboundPipe::create()
{
    close();

    const auto inPath = path + CorvalaPipeNames::inSuffix;
    if (! SafeFifo::prepare (inPath) || ! SafeFifo::prepare (path + CorvalaPipeNames::outSuffix))
        return false;

    everCreated = true;

    // Read and write, so the reader never sees end-of-file between plug-in connections.
    fd = ::open (inPath.toRawUTF8(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;

    created = true;
    startThread();
    return true;
}

void InboundPipe::close()
{
    signalThreadShouldExit();

    // Wakes the reader's poll at once; a stray byte is only noise to the
    // frame parser should the FIFO be opened again.
    if (fd >= 0 && isThreadRunning())
    {
        const uint8_t wake = 0;
        [[maybe_unused]] const auto written = ::write (fd, &wake, 1);
    }

    stopThread (-1);
    created = false;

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

void InboundPipe::run()
{
    constexpr int pollIntervalMs = 50;
    PipeFrameParser parser;
    uint8_t chunk[4096];

    const auto deliver = [this] (const uint8_t* payload, size_t size) { mailbox.offer (payload, size); };

    while (! threadShouldExit())
    {
        pollfd pfd { fd, POLLIN, 0 };
        if (::poll (&pfd, 1, pollIntervalMs) <= 0)
            continue;

        const auto n = ::read (fd, chunk, sizeof (chunk));
        if (n <= 0)
            continue;

        parser.feed (chunk, (size_t) n, deliver);
        wrongSizeFrames.store (parser.getWrongSizeFrames());
        resyncs.store (parser.getResyncs());
    }
}

//==============================================================================
OutboundPipe::OutboundPipe (const juce::String& bareName, int timeoutMs, bool callbacksOnMessageThread)
    : juce::InterprocessConnection (callbacksOnMessageThread, CorvalaPipeNames::magic),
      path (CorvalaPipeNames::fullPath (bareName)),
      timeout (timeoutMs)
{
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
        created = false;
        return false;
    }

    everCreated = true;
    const bool ok = createPipe (path, timeout, false);
    created = ok;
    return ok;
}

void OutboundPipe::close()
{
    disconnect (-1, Notify::no);
    created = false;

    if (everCreated)
    {
        SafeFifo::removeOwnFifo (path + CorvalaPipeNames::inSuffix);
        SafeFifo::removeOwnFifo (path + CorvalaPipeNames::outSuffix);
        everCreated = false;
    }
}

//==============================================================================
bool CorvalaToArkbaseFaderDataPipe::sendConsoleData (const void* data, size_t size)
{
    if (! isCreated())
        return false;

    const auto outPath = getPipePath() + CorvalaPipeNames::outSuffix;

    // Opening the write end without blocking fails at once when no reader is
    // there; JUCE's own open would retry until the time-out.
    const int probe = ::open (outPath.toRawUTF8(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);

    if (probe < 0)
    {
        if (readerSeen)
        {
            discardFifoContent (outPath);
            readerSeen = false;
        }
        return false;
    }

    ::close (probe);
    readerSeen = true;
    return sendMessage (juce::MemoryBlock (data, size));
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
    disconnectAll();
}

void CorvalaPipeSet::createAll()
{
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
    if (! channelPipes.isEmpty())
        return false;

    for (int n = 0; n < CorvalaPipeNames::numChannelPipes; ++n)
        channelPipes.add (new FromChannelPluginDataPipe (n))->create();

    return true;
}

void CorvalaPipeSet::disconnectAll()
{
    channelPipes.clear();

    corvalaToArkbaseFaderMapPipe.close();
    corvalaToArkbaseControleRegisterPipe.close();
    corvalaToArkbaseFaderDataPipe.close();
    corvalaLocalPipe.close();
    fromArkbaseCfgRegPipe.close();
    fromArkbaseAutoPipe.close();
    fromArkbaseDataPipe.close();

    debugPipe2.disconnect (-1, juce::InterprocessConnection::Notify::no);
    debugPipe1.disconnect (-1, juce::InterprocessConnection::Notify::no);
}

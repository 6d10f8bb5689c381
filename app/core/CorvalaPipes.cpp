#include "core/CorvalaPipes.h"

#include "common/PlatformPaths.h"
#include "common/SafeFifo.h"

#include <fcntl.h>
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
ServerPipe::ServerPipe (const juce::String& bareName, int timeoutMs, bool callbacksOnMessageThread, bool keepsMailbox)
    : juce::InterprocessConnection (callbacksOnMessageThread, CorvalaPipeNames::magic),
      path (CorvalaPipeNames::fullPath (bareName)),
      timeout (timeoutMs),
      hasMailbox (keepsMailbox)
{
}

ServerPipe::~ServerPipe()
{
    close();
}

void ServerPipe::close()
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

bool ServerPipe::create()
{
    return openServerEnd();
}

bool ServerPipe::openServerEnd()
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

bool ServerPipe::reviveIfDead()
{
    if (timeout >= 0 || ! created.load() || isConnected())
        return false;

    // JUCE removes the FIFOs when it closes the server end. Moving them aside
    // first keeps the same FIFOs, so a connected plug-in's descriptors stay good.
    const auto inPath = path + CorvalaPipeNames::inSuffix;
    const auto outPath = path + CorvalaPipeNames::outSuffix;
    const auto heldIn = inPath + ".hold";
    const auto heldOut = outPath + ".hold";

    const bool movedIn = SafeFifo::isOwnFifo (inPath) && std::rename (inPath.toRawUTF8(), heldIn.toRawUTF8()) == 0;
    const bool movedOut = SafeFifo::isOwnFifo (outPath) && std::rename (outPath.toRawUTF8(), heldOut.toRawUTF8()) == 0;

    created = false;
    disconnect (-1, Notify::no);

    if (movedIn)  std::rename (heldIn.toRawUTF8(), inPath.toRawUTF8());
    if (movedOut) std::rename (heldOut.toRawUTF8(), outPath.toRawUTF8());

    // The rest of the broken frame (and JUCE's wake-up byte) would misalign
    // every later header.
    discardPendingInput();

    openServerEnd();
    revivals.fetch_add (1);
    return true;
}

void ServerPipe::discardPendingInput()
{
    discardFifoContent (path + CorvalaPipeNames::inSuffix);
}

void ServerPipe::messageReceived (const juce::MemoryBlock& message)
{
    if (hasMailbox)
        mailbox.offer (message.getData(), message.getSize());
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

int CorvalaPipeSet::reviveDeadInbound()
{
    int revived = 0;

    for (auto* pipe : { (ServerPipe*) &fromArkbaseDataPipe, (ServerPipe*) &fromArkbaseAutoPipe, (ServerPipe*) &fromArkbaseCfgRegPipe })
        if (pipe->reviveIfDead())
            ++revived;

    for (auto* pipe : channelPipes)
        if (pipe->reviveIfDead())
            ++revived;

    return revived;
}

void CorvalaPipeSet::disconnectAll()
{
    channelPipes.clear();

    for (auto* pipe : { (ServerPipe*) &corvalaToArkbaseFaderMapPipe,
                        (ServerPipe*) &corvalaToArkbaseControleRegisterPipe,
                        (ServerPipe*) &corvalaToArkbaseFaderDataPipe,
                        (ServerPipe*) &corvalaLocalPipe,
                        (ServerPipe*) &fromArkbaseCfgRegPipe,
                        (ServerPipe*) &fromArkbaseAutoPipe,
                        (ServerPipe*) &fromArkbaseDataPipe })
        pipe->close();

    debugPipe2.disconnect (-1, juce::InterprocessConnection::Notify::no);
    debugPipe1.disconnect (-1, juce::InterprocessConnection::Notify::no);
}

#pragma once

#include "engine/PipeFrameDecoder.h"
#include <juce_core/juce_core.h>
#include <atomic>
#include <functional>
#include <thread>

/** The client end of one of Corvala's named pipes: the FIFO pair
    "<path>_in" / "<path>_out" that Corvala creates in the pipe folder. Speaks
    the same framing as JUCE's interprocess connection; as the client it reads
    "<path>_out" and writes "<path>_in".

    Safe forms: both FIFOs must exist, be FIFOs (not links) and belong to the
    running user before anything is opened, and the opened descriptor is
    checked again. Opens never block. A send gives up after its time limit, so
    a stale FIFO, or a Corvala that stopped reading, never holds the caller. */
class FifoPipeClient
{
public:
    using MessageHandler = std::function<void (const std::uint8_t*, std::size_t)>;

    enum class Direction
    {
        receive,   // reads Corvala's messages on a thread of its own
        send       // writes messages to Corvala
    };

    /** pipeName is the bare name; the folder comes from PlatformPaths at connect time.
        The handler runs on the reading thread (receive direction only). */
    FifoPipeClient (juce::String pipeName, Direction direction, MessageHandler onMessage = {});
    ~FifoPipeClient();

    /** Drops any earlier connection, then connects. False when the FIFOs are
        missing or unsafe, or (send direction) when nobody reads them. */
    bool connect();
    void disconnect();
    bool isConnected() const noexcept { return connected.load (std::memory_order_acquire); }

    /** Sends one framed message. Payloads up to 4088 bytes go out in a single
        atomic write (never half a message); false on failure or time-out. */
    bool send (const void* payload, std::size_t size, int timeoutMs = LinkProtocol::sendTimeoutMs);

    /** The path prefix of the pair, e.g. "/tmp/FromCorvalaToArkbaseFaderDataPipe". */
    juce::String pipePath() const;

    /** True when path is a FIFO owned by the running user, looked at without
        following a symbolic link. */
    static bool isUserOwnedFifo (const juce::String& path);

    std::uint32_t framingResyncs() const noexcept { return resyncs.load (std::memory_order_relaxed); }

private:
    bool openWriteEnd();
    void closeWriteEnd();
    void readLoop();

    const juce::String name;
    const Direction direction;
    const MessageHandler handler;

    int fd = -1;
    int wakeRead = -1, wakeWrite = -1;
    std::thread reader;
    std::atomic<bool> connected { false };
    std::atomic<std::uint32_t> resyncs { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FifoPipeClient)
};

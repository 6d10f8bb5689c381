#pragma once

#include <juce_events/juce_events.h>
#include <atomic>
#include "core/PipeMailbox.h"

/** The named pipes between Corvala and the plug-in.

    Corvala creates every pipe (it is the server); the plug-in only connects.
    Each pipe is a pair of FIFOs "<path>_in" (the creator reads it) and
    "<path>_out" (the creator writes it) carrying JUCE's interprocess framing:
    an 8-byte header (magic 2C 9E B4 F2, then the payload length, both
    little-endian) and the payload. The FIFOs are made 0600 by us before JUCE
    opens them, so JUCE's own wider mkfifo only ever finds them there. */
namespace CorvalaPipeNames
{
    // Bare names; the folder comes from PlatformPaths::pipePath.
    inline constexpr const char* debug1 = "CorvalaDebugPipe1";
    inline constexpr const char* debug2 = "CorvalaDebugPipe2";
    inline constexpr const char* fromArkbaseFaderData = "FromArkbaseToCorvalaFaderDataPipe";
    inline constexpr const char* fromArkbaseAuto = "FromArkbaseToCorvalaAutoPipe";
    inline constexpr const char* fromArkbaseCtrlReg = "FromArkbaseToCorvalaCtrlRegPipe";
    inline constexpr const char* corvalaLocal = "CorvalaLocalPipe";
    inline constexpr const char* toArkbaseFaderData = "FromCorvalaToArkbaseFaderDataPipe";
    inline constexpr const char* toArkbaseCtrlReg = "FromCorvalaToArkbaseCtrlRegPipe";
    inline constexpr const char* toArkbaseFaderMap = "FromCorvalaToArkbaseFaderMapPipe";
    inline constexpr const char* channelPrefix = "CorvalaChnPipe";

    inline constexpr const char* inSuffix = "_in";
    inline constexpr const char* outSuffix = "_out";

    inline constexpr juce::uint32 magic = 0xf2b49e2c;
    inline constexpr int headerSize = 8;
    inline constexpr int numChannelPipes = 96;

    // Time-outs in milliseconds; -1 lets an inbound reader wait for ever.
    inline constexpr int debugTimeoutMs = 10;
    inline constexpr int inboundTimeoutMs = -1;
    inline constexpr int localTimeoutMs = 5;
    inline constexpr int consoleDataTimeoutMs = 10;
    inline constexpr int idleOutboundTimeoutMs = 5;

    /** "<pipe folder>/<bare name>" */
    juce::String fullPath (const juce::String& bareName);
}

/** A pipe that Corvala creates. Inbound pipes keep the last 512-byte block
    in a one-slot mailbox; outbound ones ignore anything that arrives. */
class ServerPipe : public juce::InterprocessConnection
{
public:
    ServerPipe (const juce::String& bareName, int timeoutMs, bool callbacksOnMessageThread, bool keepsMailbox);
    ~ServerPipe() override;

    /** Makes both FIFOs safely (0600, own FIFOs only) and opens the server end.
        A pipe that cannot be created stays idle: its mailbox never fills. */
    bool create();

    bool isCreated() const noexcept { return created.load(); }

    /** Disconnects (waiting for the connection thread) and removes the FIFOs. */
    void close();

    /** JUCE 7's reader thread ends for good on a frame with a bad header.
        For a pipe whose reader is meant to wait for ever this notices the
        ended reader and re-creates the server end on the same FIFOs (so a
        client's open descriptors stay valid), throwing away the rest of the
        broken frame. Call it from the message thread. Returns true when the
        pipe was re-created. */
    bool reviveIfDead();

    juce::String getPipePath() const { return path; }
    int getTimeoutMs() const noexcept { return timeout; }
    PipeMailbox& getMailbox() noexcept { return mailbox; }
    juce::uint32 getRevivalCount() const noexcept { return revivals.load(); }

    void connectionMade() override {}
    void connectionLost() override {}
    void messageReceived (const juce::MemoryBlock&) override;

private:
    bool openServerEnd();
    void discardPendingInput();

    const juce::String path;
    const int timeout;
    const bool hasMailbox;
    PipeMailbox mailbox;
    std::atomic<bool> created { false };
    bool everCreated = false;
    std::atomic<juce::uint32> revivals { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ServerPipe)
};

/** Fader data from the plug-in (a FaderDataMessage per block). */
class FromArkbaseDataPipe : public ServerPipe
{
public:
    FromArkbaseDataPipe() : ServerPipe (CorvalaPipeNames::fromArkbaseFaderData, CorvalaPipeNames::inboundTimeoutMs, false, true) {}
};

/** Created for the plug-in; nothing is taken from its mailbox. */
class FromArkbaseAutoPipe : public ServerPipe
{
public:
    FromArkbaseAutoPipe() : ServerPipe (CorvalaPipeNames::fromArkbaseAuto, CorvalaPipeNames::inboundTimeoutMs, false, true) {}
};

/** Control registers from the plug-in (a ControlRegisterImage per block). */
class FromArkbaseCfgRegPipe : public ServerPipe
{
public:
    FromArkbaseCfgRegPipe() : ServerPipe (CorvalaPipeNames::fromArkbaseCtrlReg, CorvalaPipeNames::inboundTimeoutMs, false, true) {}
};

class CorvalaLocalPipe : public ServerPipe
{
public:
    CorvalaLocalPipe() : ServerPipe (CorvalaPipeNames::corvalaLocal, CorvalaPipeNames::localTimeoutMs, false, true) {}
};

/** One per console channel, created at the first interface link; idle. */
class FromChannelPluginDataPipe : public ServerPipe
{
public:
    explicit FromChannelPluginDataPipe (int channel)
        : ServerPipe (juce::String (CorvalaPipeNames::channelPrefix) + juce::String (channel),
                      CorvalaPipeNames::inboundTimeoutMs, false, true) {}
};

/** The console-data block to the plug-in, sent from the high-resolution tick. */
class CorvalaToArkbaseFaderDataPipe : public ServerPipe
{
public:
    CorvalaToArkbaseFaderDataPipe() : ServerPipe (CorvalaPipeNames::toArkbaseFaderData, CorvalaPipeNames::consoleDataTimeoutMs, true, false) {}

    /** Sends one block; true only when the whole frame was written. When no
        plug-in has the pipe open this fails at once instead of waiting out
        the time-out, so the tick keeps its cadence. When a reader goes away,
        whatever it left unread is discarded so the next reader starts on a
        frame boundary. */
    bool sendConsoleData (const void* data, size_t size);

private:
    bool readerSeen = false;
};

class CorvalaToArkbaseControleRegisterPipe : public ServerPipe
{
public:
    CorvalaToArkbaseControleRegisterPipe() : ServerPipe (CorvalaPipeNames::toArkbaseCtrlReg, CorvalaPipeNames::idleOutboundTimeoutMs, false, false) {}
};

class CorvalaToArkbaseFaderMapPipe : public ServerPipe
{
public:
    CorvalaToArkbaseFaderMapPipe() : ServerPipe (CorvalaPipeNames::toArkbaseFaderMap, CorvalaPipeNames::idleOutboundTimeoutMs, false, false) {}
};

/** A client connection to a debug pipe that something else may have made.
    Connects only to FIFOs owned by the running user; never sends. */
class OutputDebugPipe : public juce::InterprocessConnection
{
public:
    explicit OutputDebugPipe (const juce::String& bareName);
    ~OutputDebugPipe() override;

    /** Tries once; the result is also left in `connected`. */
    bool connectIfSafe (int timeoutMs = CorvalaPipeNames::debugTimeoutMs);

    void connectionMade() override { connected = true; }
    void connectionLost() override { connected = false; }
    void messageReceived (const juce::MemoryBlock&) override {}

    std::atomic<bool> connected { false };
    const juce::String pipeName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OutputDebugPipe)
};

/** Every pipe of the controller in the order of creation, owned together.
    The members are public so the controller's tick reaches them directly. */
class CorvalaPipeSet
{
public:
    CorvalaPipeSet();
    ~CorvalaPipeSet();

    /** Creates the seven server pipes in order (start-up). */
    void createAll();

    /** Attempts the two debug clients (end of start-up). */
    void connectDebugPipes();

    /** Creates the 96 channel pipes the first time only; false when they
        already existed. */
    bool createChannelPipes();

    /** Re-creates any inbound pipe whose reader has ended (message thread,
        e.g. from housekeeping). Returns how many were re-created. */
    int reviveDeadInbound();

    /** Disconnects and destroys everything, channel pipes first. */
    void disconnectAll();

    OutputDebugPipe debugPipe1 { CorvalaPipeNames::debug1 };
    OutputDebugPipe debugPipe2 { CorvalaPipeNames::debug2 };
    FromArkbaseDataPipe fromArkbaseDataPipe;
    FromArkbaseAutoPipe fromArkbaseAutoPipe;
    FromArkbaseCfgRegPipe fromArkbaseCfgRegPipe;
    CorvalaLocalPipe corvalaLocalPipe;
    CorvalaToArkbaseFaderDataPipe corvalaToArkbaseFaderDataPipe;
    CorvalaToArkbaseControleRegisterPipe corvalaToArkbaseControleRegisterPipe;
    CorvalaToArkbaseFaderMapPipe corvalaToArkbaseFaderMapPipe;
    juce::OwnedArray<FromChannelPluginDataPipe> channelPipes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorvalaPipeSet)
};

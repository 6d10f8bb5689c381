#pragma once

#include <juce_events/juce_events.h>
#include <atomic>
#include <string>
#include "core/PipeMailbox.h"
#include "core/PipeFrameParser.h"
#include "core/InboundPipeReader.h"

/** The named pipes between Corvala and the plug-in.

    Corvala creates every pipe (it is the server); the plug-in only connects.
    Each pipe is a pair of FIFOs "<path>_in" (the creator reads it) and
    "<path>_out" (the creator writes it) carrying JUCE's interprocess framing:
    an 8-byte header (magic 2C 9E B4 F2, then the payload length, both
    little-endian) and the payload. The FIFOs are made 0600 by us before JUCE
    opens them, so JUCE's own wider mkfifo only ever finds them there, and
    they are removed when the pipe is closed or destroyed. */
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

    inline constexpr juce::uint32 magic = PipeFrameParser::magic;
    inline constexpr size_t headerSize = PipeFrameParser::headerSize;
    inline constexpr int numChannelPipes = 96;

    // Time-outs in milliseconds; -1 lets an inbound reader wait for ever.
    // Inbound pipes read with a reader of their own that never gives up, so
    // only the outbound ones use theirs.
    inline constexpr int debugTimeoutMs = 10;
    inline constexpr int inboundTimeoutMs = -1;
    inline constexpr int localTimeoutMs = 5;
    inline constexpr int consoleDataTimeoutMs = 10;
    inline constexpr int idleOutboundTimeoutMs = 5;

    /** "<pipe folder>/<bare name>" */
    juce::String fullPath (const juce::String& bareName);
}

/** An inbound pipe that Corvala creates: the process's one pipe reader
    (InboundPipeReader) takes frames from "<path>_in" into a one-slot mailbox.

    The reading is ours rather than JUCE's connection thread, because JUCE 7's
    reader ends for good on a header with a wrong magic number, allocates
    whatever length a header claims, and wakes every few milliseconds to look
    for data. Here a bad frame is skipped or the stream resynchronised on the
    next header, reading never stops while the pipe exists, and a silent pipe
    costs no thread and no wake-ups. */
class InboundPipe : private InboundPipeReader::Sink
{
public:
    InboundPipe (const juce::String& bareName, int timeoutMs);
    ~InboundPipe() override;

    /** Makes both FIFOs safely (0600, own FIFOs only) and starts reading.
        A pipe that cannot be created stays idle: its mailbox never fills. */
    bool create();

    /** Stops reading and removes the FIFOs. */
    void close();

    bool isCreated() const noexcept { return created.load(); }
    juce::String getPipePath() const { return path; }
    int getTimeoutMs() const noexcept { return timeout; }
    PipeMailbox& getMailbox() noexcept { return mailbox; }

    // Counters for the log and for tests (read on any thread).
    juce::uint32 getWrongSizeFrames() const noexcept { return wrongSizeFrames.load(); }
    juce::uint32 getResyncs() const noexcept { return resyncs.load(); }

private:
    void bytesArrived (const std::uint8_t* data, size_t size) override;

    const juce::String path;
    const int timeout;
    PipeMailbox mailbox;
    PipeFrameParser parser;
    int fd = -1;
    std::atomic<bool> created { false };
    bool everCreated = false;
    std::atomic<juce::uint32> wrongSizeFrames { 0 }, resyncs { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InboundPipe)
};

/** An outbound pipe that Corvala creates: the two FIFOs, made safely, for the
    plug-in to open. No thread watches it; the console-data pipe writes its
    frames itself, and nothing is ever read from the "_in" half. */
class OutboundPipe
{
public:
    OutboundPipe (const juce::String& bareName, int timeoutMs);
    virtual ~OutboundPipe();

    /** Makes both FIFOs safely (0600, own FIFOs only). */
    bool create();

    /** Removes the FIFOs. */
    void close();

    bool isCreated() const noexcept { return created.load(); }
    juce::String getPipePath() const { return path; }
    int getTimeoutMs() const noexcept { return timeout; }

private:
    const juce::String path;
    const int timeout;
    std::atomic<bool> created { false };
    bool everCreated = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OutboundPipe)
};

/** Fader data from the plug-in (a FaderDataMessage per block). */
class FromArkbaseDataPipe : public InboundPipe
{
public:
    FromArkbaseDataPipe() : InboundPipe (CorvalaPipeNames::fromArkbaseFaderData, CorvalaPipeNames::inboundTimeoutMs) {}
};

/** Created for the plug-in; nothing is taken from its mailbox. */
class FromArkbaseAutoPipe : public InboundPipe
{
public:
    FromArkbaseAutoPipe() : InboundPipe (CorvalaPipeNames::fromArkbaseAuto, CorvalaPipeNames::inboundTimeoutMs) {}
};

/** Control registers from the plug-in (a ControlRegisterImage per block). */
class FromArkbaseCfgRegPipe : public InboundPipe
{
public:
    FromArkbaseCfgRegPipe() : InboundPipe (CorvalaPipeNames::fromArkbaseCtrlReg, CorvalaPipeNames::inboundTimeoutMs) {}
};

class CorvalaLocalPipe : public InboundPipe
{
public:
    CorvalaLocalPipe() : InboundPipe (CorvalaPipeNames::corvalaLocal, CorvalaPipeNames::localTimeoutMs) {}
};

/** One per console channel, created at the first interface link; idle. */
class FromChannelPluginDataPipe : public InboundPipe
{
public:
    explicit FromChannelPluginDataPipe (int channel)
        : InboundPipe (juce::String (CorvalaPipeNames::channelPrefix) + juce::String (channel), CorvalaPipeNames::inboundTimeoutMs) {}
};

/** The console-data block to the plug-in, sent from the high-resolution tick. */
class CorvalaToArkbaseFaderDataPipe : public OutboundPipe
{
public:
    static constexpr size_t maxPayload = 512;

    CorvalaToArkbaseFaderDataPipe() : OutboundPipe (CorvalaPipeNames::toArkbaseFaderData, CorvalaPipeNames::consoleDataTimeoutMs) {}
    ~CorvalaToArkbaseFaderDataPipe() override;

    /** Sends one block (at most 512 bytes) in JUCE's framing; true only when
        the whole frame was written. Never waits: the frame goes in one
        non-blocking write, so it either fits whole or the send fails at once
        (no plug-in there, or one that has stopped reading), and the tick keeps
        its cadence. When the reader goes away the writer is closed, so the
        next reader starts on a frame boundary.
        High-resolution thread only; no allocation. */
    bool sendConsoleData (const void* data, size_t size);

private:
    void dropWriter();

    // Kept from the start: the send tries to open it at every send slot while no plug-in reads.
    const std::string writerPath { (getPipePath() + CorvalaPipeNames::outSuffix).toStdString() };
    int writeFd = -1;
};

class CorvalaToArkbaseControleRegisterPipe : public OutboundPipe
{
public:
    CorvalaToArkbaseControleRegisterPipe() : OutboundPipe (CorvalaPipeNames::toArkbaseCtrlReg, CorvalaPipeNames::idleOutboundTimeoutMs) {}
};

class CorvalaToArkbaseFaderMapPipe : public OutboundPipe
{
public:
    CorvalaToArkbaseFaderMapPipe() : OutboundPipe (CorvalaPipeNames::toArkbaseFaderMap, CorvalaPipeNames::idleOutboundTimeoutMs) {}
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

    /** Closes the seven pipes in reverse order of creation, deletes the
        channel pipes, then disconnects the debug clients. */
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

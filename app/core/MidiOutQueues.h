#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <atomic>
#include <functional>
#include "core/MidiOutMessages.h"
#include "common/TimerThreadSleep.h"

/** A fixed ring of 4096 entries of four 32-bit values.

    One consumer (the drain). With one producer the hand-off is lock-free:
    the slot is written before count is raised with release ordering, and
    the consumer reads count with acquire ordering. A queue with producers on
    two threads serialises its pushes with a short lock held only for the push;
    the consumer never takes it. A push into a full queue is dropped and
    leaves status at -1. */
class circularBuffer
{
public:
    static constexpr uint16_t capacityEntries = 4096;

    explicit circularBuffer (bool serialisedPush = false) : twoProducers (serialisedPush) {}

    /** False (and status -1) when the queue was full. */
    bool push (uint32_t f0, uint32_t f1, uint32_t f2, uint32_t f3) noexcept;
    bool push (const MidiOutEntry& e) noexcept { return push (e.f0, e.f1, e.f2, e.f3); }

    /** Consumer only; false when empty. */
    bool pop (MidiOutEntry& out) noexcept;

    int getCount() const noexcept { return (int) count.load (std::memory_order_acquire); }
    int getFreeSpace() const noexcept { return capacityEntries - getCount(); }
    int getStatus() const noexcept { return status.load (std::memory_order_relaxed); }
    uint16_t getCapacity() const noexcept { return capacityEntries; }

    /** Woken after every push, so a sleeping consumer drains it in time. */
    TimerThreadSleep* consumerWake = nullptr;

private:
    bool pushUnlocked (uint32_t, uint32_t, uint32_t, uint32_t) noexcept;

    std::array<uint32_t, capacityEntries> f0 {}, f1 {}, f2 {}, f3 {};
    uint16_t readIndex = 0, writeIndex = 0;
    std::atomic<uint32_t> count { 0 };
    std::atomic<int> status { 0 };
    const bool twoProducers;
    juce::SpinLock pushLock;

    JUCE_DECLARE_NON_COPYABLE (circularBuffer)
};

/** The eight MIDI-out queues of the controller, their writers and the drain
    that turns entries into MIDI messages for the interface. */
class MidiOutQueues
{
public:
    static constexpr int motorTargetsPerDrain = 4;
    static constexpr int commandsPerDrain = 1;
    static constexpr int plainControllersPerDrain = 4;
    static constexpr int directPositionsPerDrain = 8;
    static constexpr int banksPerDrain = 1;
    static constexpr int firmwareEntriesPerDrain = 4;

    static constexpr int faderAddressSlots = 128;
    static constexpr int numFaders = 96;
    static constexpr int faderBankSize = 8;

    using Sink = std::function<void (const juce::MidiMessage&)>;
    using Log = std::function<void (const juce::String&)>;

    MidiOutQueues();

    // In construction order. Queues written from two threads serialise pushes.
    circularBuffer DirectPositionQueue { false };
    circularBuffer MotorTargetQueue { true };
    circularBuffer ChannelRegisterQueue { false };
    circularBuffer CommandQueue { true };
    circularBuffer BankRefreshQueue { true };
    circularBuffer PlainCcQueue { false };
    circularBuffer FirmwareUploadQueue { true };
    circularBuffer MixActionQueue { false };

    /** The electrical slot of a fader (255: none). Written on the message
        thread, read by the drain. */
    void setFaderAddress (int fader, uint8_t address) noexcept;
    uint8_t getFaderAddress (int fader) const noexcept;

    // Writers ------------------------------------------------------------
    /** (32, command, 0, value) into the given queue. */
    static bool queueControlCommand (circularBuffer& queue, int command, int value) noexcept;

    /** (32, command & FF, high & FF, low & FF) into the command queue. */
    bool queueRegisterCommand (int command, int high, int low) noexcept;

    /** Register 34, index parameter, value high and low: four plain
        controllers, each only while there is room. */
    void queueServoParameter (int parameter, int high, int low) noexcept;

    /** The recall view's mode request (requestCode, bank mode 0/1). */
    bool queueModeCommand (int requestCode, int bankMode) noexcept;

    /** A motor echo while the channel is in write mode (1): (channel & FF,
        position & FFFF, cut & FF, kind 1). */
    bool queueMotorTarget (int channel, int position, int cut, int channelMode) noexcept;

    /** (16, bank, mask, 0) for each full bank of the system (none below 8 channels). */
    int queueBankMessages (int systemSize, int mask) noexcept;

    /** Register 36 from the plug-in: every fader below the system size gets
        the value in its register 24. */
    int queueChannelRegisterForAll (int systemSize, int value) noexcept;

    /** The keep-alive entry, sent later as B1 63 7F. */
    bool queueKeepAlive() noexcept;

    // Drain --------------------------------------------------------------
    struct DrainContext
    {
        bool firmwareMode = false;
        bool automationOn = false;                       // register 10 bit 0
        std::atomic<bool>* keepAlivePending = nullptr;   // MidiThread's flag
        Sink send;                                       // e.g. the status page's send-to-all
        Log log;                                         // called on the draining thread
    };

    struct DrainResult
    {
        int messagesSent = 0;
        int firmwareEntriesSent = 0;   // the firmware step advances 17 -> 18 when this is non-zero
        int entriesDropped = 0;
    };

    /** One call of the drain (high-resolution thread only). */
    DrainResult drain (const DrainContext&);

    /** Whether a drain outside firmware mode would find anything to send. */
    bool hasDrainWork() const noexcept;

    /** The drain's thread, woken by a push into any queue. */
    void setConsumerWake (TimerThreadSleep* wake) noexcept;

    /** Entries dropped by the drain because a field was not a data byte. */
    uint32_t getDroppedCount() const noexcept { return dropped.load(); }

private:
    std::array<std::atomic<uint8_t>, faderAddressSlots> faderAddressMap;
    std::atomic<uint32_t> dropped { 0 };
};

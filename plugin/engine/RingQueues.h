#pragma once

#include "engine/LinkProtocol.h"
#include <juce_core/juce_core.h>
#include <array>
#include <atomic>
#include <cstdint>

/** A fixed ring of Capacity entries with one consumer and producers on more
    than one thread. The consumer side is lock-free (acquire/release on the
    indices); pushes are serialised with a short spin lock, so the producers
    never see each other's half-written slot. A push to a full ring drops the
    new entry and leaves status() at -1. */
template <typename Entry, std::size_t Capacity>
class FixedRingQueue
{
public:
    static constexpr std::size_t capacity = Capacity;
    static_assert (Capacity > 0 && (Capacity & (Capacity - 1)) == 0,
                   "free-running 32-bit indices need a power-of-two capacity");

    bool push (const Entry& entry) noexcept
    {
        const juce::SpinLock::ScopedLockType lock (pushLock);
        const auto write = writeIndex.load (std::memory_order_relaxed);
        const auto read = readIndex.load (std::memory_order_acquire);

        if (write - read >= Capacity)
        {
            lastStatus.store (-1, std::memory_order_relaxed);
            droppedEntries.fetch_add (1, std::memory_order_relaxed);
            return false;
        }

        slots[write % Capacity] = entry;
        writeIndex.store (write + 1, std::memory_order_release);
        lastStatus.store (0, std::memory_order_relaxed);
        return true;
    }

    /** Consumer only. */
    bool pop (Entry& out) noexcept
    {
        const auto read = readIndex.load (std::memory_order_relaxed);

        if (read == writeIndex.load (std::memory_order_acquire))
            return false;

        out = slots[read % Capacity];
        readIndex.store (read + 1, std::memory_order_release);
        return true;
    }

    /** Consumer only: drops everything queued. */
    void clear() noexcept
    {
        readIndex.store (writeIndex.load (std::memory_order_acquire), std::memory_order_release);
    }

    std::size_t size() const noexcept
    {
        return (std::size_t) (writeIndex.load (std::memory_order_acquire) - readIndex.load (std::memory_order_acquire));
    }

    bool isEmpty() const noexcept   { return size() == 0; }

    /** 0 after a successful push, -1 after a push that found the ring full. */
    int status() const noexcept     { return lastStatus.load (std::memory_order_relaxed); }
    std::uint32_t dropped() const noexcept { return droppedEntries.load (std::memory_order_relaxed); }

private:
    // Free-running counters; their difference is the fill (wraps safely in 32 bits).
    std::atomic<std::uint32_t> writeIndex { 0 }, readIndex { 0 };
    std::atomic<int> lastStatus { 0 };
    std::atomic<std::uint32_t> droppedEntries { 0 };
    juce::SpinLock pushLock;
    std::array<Entry, Capacity> slots {};
};

/** A console change waiting for the DAW side. */
struct ChannelChangeEntry
{
    std::uint8_t flags = 0;
    std::uint8_t channel = 0;
};

/** A control register waiting to be sent to Corvala (register 0 = the hello). */
struct ControlRegisterEntry
{
    std::uint8_t reg = 0;
    std::uint8_t value = 0;
};

/** A fader-data record waiting for the next fader-data send. */
struct FaderDataEntry
{
    std::uint8_t channel = 0;
    std::uint16_t wordA = 0;
    std::uint16_t wordB = 0;
};

using ChannelChangeQueue   = FixedRingQueue<ChannelChangeEntry, LinkProtocol::channelChangeQueueSize>;
using ControlRegisterQueue = FixedRingQueue<ControlRegisterEntry, LinkProtocol::controlRegisterQueueSize>;
using FaderDataQueue       = FixedRingQueue<FaderDataEntry, LinkProtocol::faderDataQueueSize>;

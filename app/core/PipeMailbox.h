#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstddef>

/** The one-slot hand-off between a pipe's connection thread (the only
    producer) and the high-resolution tick (the only consumer).

    The producer writes the slot only while it is empty and publishes it with
    release ordering; the consumer sees it with acquire ordering and hands the
    slot back with release ordering when it is done. A message that arrives
    while the slot is full is dropped, the latest one losing. Every message on
    these pipes is exactly one 512-byte block: anything else is dropped too,
    so nothing is ever read at fixed offsets past its end. */
class PipeMailbox
{
public:
    static constexpr size_t messageSize = 512;

    enum class Offer { stored, droppedFull, droppedWrongSize };

    /** Producer side. */
    Offer offer (const void* data, size_t size) noexcept;

    /** Consumer side: the waiting message, or nullptr when the slot is empty.
        The pointer stays valid until release(). */
    const uint8_t* peek() const noexcept;

    /** Consumer side: hands the slot back to the producer. */
    void release() noexcept;

    /** Consumer side: copies the waiting message out and releases the slot. */
    bool take (std::array<uint8_t, messageSize>& out) noexcept;

    bool hasMessage() const noexcept { return full.load (std::memory_order_acquire); }

    uint32_t droppedWhileFull() const noexcept { return fullDrops.load (std::memory_order_relaxed); }
    uint32_t droppedWrongSize() const noexcept { return sizeDrops.load (std::memory_order_relaxed); }

private:
    std::array<uint8_t, messageSize> slot {};
    std::atomic<bool> full { false };
    std::atomic<uint32_t> fullDrops { 0 }, sizeDrops { 0 };
};

/*
 * Single-slot hand-off between one producer and one consumer. offer() drops a null pointer or any
 * size other than messageSize, drops the message while the slot is full, and otherwise copies it
 * in and publishes it. The consumer either reads the slot in place with peek() and then calls
 * release(), or copies it out with take().
 */
#include "core/PipeMailbox.h"

#include <cstring>

PipeMailbox::Offer PipeMailbox::offer (const void* data, size_t size) noexcept
{
    if (size != messageSize || data == nullptr)
    {
        sizeDrops.fetch_add (1, std::memory_order_relaxed);
        return Offer::droppedWrongSize;
    }

    if (full.load (std::memory_order_acquire))
    {
        fullDrops.fetch_add (1, std::memory_order_relaxed);
        return Offer::droppedFull;
    }

    // The copy comes before the release store, so a consumer that sees full with acquire ordering
    // sees all 512 bytes.
    std::memcpy (slot.data(), data, messageSize);
    full.store (true, std::memory_order_release);
    return Offer::stored;
}

const uint8_t* PipeMailbox::peek() const noexcept
{
    return full.load (std::memory_order_acquire) ? slot.data() : nullptr;
}

void PipeMailbox::release() noexcept
{
    full.store (false, std::memory_order_release);
}

bool PipeMailbox::take (std::array<uint8_t, messageSize>& out) noexcept
{
    if (! full.load (std::memory_order_acquire))
        return false;

    std::memcpy (out.data(), slot.data(), messageSize);
    release();
    return true;
}

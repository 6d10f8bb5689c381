#pragma once

#include "engine/ConsoleDataBlock.h"
#include "common/TimerThreadSleep.h"
#include <atomic>
#include <cstdint>

/** The one-slot hand-off of console-data blocks from the pipe's reading thread
    to the high-resolution tick; the latest block wins.

    Three buffers rotate so that the writer never writes the buffer the reader
    is copying: the writer fills its own buffer and swaps it into the middle,
    the reader swaps the middle out when it is marked new. A block is therefore
    always handed over whole. Messages of any size but 512 bytes are dropped
    and counted. One producer thread, one consumer thread. */
class ConsoleDataMailbox
{
public:
    ConsoleDataMailbox() noexcept = default;

    /** Producer: offers one received message. False when it was dropped for its size. */
    bool publish (const void* data, std::size_t size) noexcept;

    /** Consumer: copies the newest block into out and returns true when one is
        waiting that was not taken before. */
    bool take (ConsoleDataBlock& out) noexcept;

    /** A block is waiting (consumer side, or tests). */
    bool hasNew() const noexcept { return (middle.load (std::memory_order_acquire) & newBit) != 0; }

    /** Woken after each published block, so a sleeping consumer takes it at once. */
    std::atomic<TimerThreadSleep*> consumerWake { nullptr };

    std::uint32_t droppedForSize() const noexcept { return wrongSize.load (std::memory_order_relaxed); }
    std::uint32_t replacedUntaken() const noexcept { return overwritten.load (std::memory_order_relaxed); }

private:
    static constexpr std::uint8_t indexMask = 3, newBit = 4;

    ConsoleDataBlock::Bytes buffers[3] {};
    std::uint8_t writerIndex = 0;                 // producer's own
    std::uint8_t readerIndex = 1;                 // consumer's own
    std::atomic<std::uint8_t> middle { 2 };      // index of the shared buffer, plus newBit
    std::atomic<std::uint32_t> wrongSize { 0 }, overwritten { 0 };
};

/*
 * Hands 512-byte blocks from one producer thread to one consumer thread through three rotating
 * buffers: publish fills the writer's buffer and swaps it into the shared middle slot, and take
 * swaps the reader's buffer in and copies out the one it got back.
 */
#include "engine/ConsoleDataMailbox.h"
#include <cstring>

bool ConsoleDataMailbox::publish (const void* data, std::size_t size) noexcept
{
    if (data == nullptr || size != LinkProtocol::consoleDataSize)
    {
        wrongSize.fetch_add (1, std::memory_order_relaxed);
        return false;
    }

    std::memcpy (buffers[writerIndex].data(), data, size);

    // Release publishes the copy; acquire takes ownership of the buffer the reader handed back.
    const auto previous = middle.exchange ((std::uint8_t) (writerIndex | newBit), std::memory_order_acq_rel);

    // A new bit still set means the consumer never took the previous block, so that block counts
    // as replaced.
    if ((previous & newBit) != 0)
        overwritten.fetch_add (1, std::memory_order_relaxed);

    writerIndex = (std::uint8_t) (previous & indexMask);

    if (auto* wake = consumerWake.load (std::memory_order_acquire))
        wake->wake();
    return true;
}

bool ConsoleDataMailbox::take (ConsoleDataBlock& out) noexcept
{
    if ((middle.load (std::memory_order_relaxed) & newBit) == 0)
        return false;

    const auto previous = middle.exchange (readerIndex, std::memory_order_acq_rel);
    readerIndex = (std::uint8_t) (previous & indexMask);
    std::memcpy (out.bytes.data(), buffers[readerIndex].data(), out.bytes.size());
    return true;
}

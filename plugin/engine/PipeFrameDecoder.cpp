/*
 * Builds and parses the pipe framing. header lays out the magic and the payload length as
 * little-endian bytes, and feed appends new bytes to a pending buffer, hands each complete payload
 * to the handler and keeps any incomplete tail for the next call.
 */
#include "engine/PipeFrameDecoder.h"

namespace
{
std::uint32_t readLE32 (const std::uint8_t* p) noexcept
{
    // Assembled byte by byte, so the result depends neither on the machine's byte order nor on
    // alignment.
    return (std::uint32_t) p[0] | ((std::uint32_t) p[1] << 8) | ((std::uint32_t) p[2] << 16) | ((std::uint32_t) p[3] << 24);
}
}

std::array<std::uint8_t, LinkProtocol::frameHeaderSize> PipeFrame::header (std::uint32_t payloadSize) noexcept
{
    const auto m = LinkProtocol::frameMagic;
    return { (std::uint8_t) m, (std::uint8_t) (m >> 8), (std::uint8_t) (m >> 16), (std::uint8_t) (m >> 24),
             (std::uint8_t) payloadSize, (std::uint8_t) (payloadSize >> 8),
             (std::uint8_t) (payloadSize >> 16), (std::uint8_t) (payloadSize >> 24) };
}

void PipeFrameDecoder::feed (const std::uint8_t* data, std::size_t size, const Handler& onMessage)
{
    if (data != nullptr && size > 0)
        pending.insert (pending.end(), data, data + size);

    std::size_t start = 0;

    // Bytes before start are consumed; the loop needs at least a whole header past it.
    while (pending.size() - start >= LinkProtocol::frameHeaderSize)
    {
        const auto* head = pending.data() + start;
        const auto length = readLE32 (head + 4);

        // A wrong magic or an oversize length moves on by one byte; only the first bad byte after
        // being in sync counts a resync, so one garbled stretch counts once.
        if (readLE32 (head) != LinkProtocol::frameMagic || length > maxPayload)
        {
            if (inSync)
                ++resyncs;

            inSync = false;
            ++start;
            continue;
        }

        inSync = true;

        // An incomplete payload stops the loop with start still on its header, which is parsed
        // again when more bytes arrive.
        if (pending.size() - start < LinkProtocol::frameHeaderSize + length)
            break;

        // An empty message carries nothing; the sender's reader skips it too.
        if (length > 0 && onMessage)
            onMessage (head + LinkProtocol::frameHeaderSize, length);

        start += LinkProtocol::frameHeaderSize + length;
    }

    // One erase per call drops every consumed byte, skipped ones included.
    pending.erase (pending.begin(), pending.begin() + (std::ptrdiff_t) start);
}

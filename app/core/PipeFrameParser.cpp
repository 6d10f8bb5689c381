/*
 * Reassembles framed payloads from pipe bytes using a buffer that holds one header plus one
 * 512-byte payload. feed copies in as much as fits, then handles every complete frame before
 * copying more. Payloads of another size are not buffered: skipRemaining discards their remaining
 * bytes straight from later input. Counters record deliveries, skipped frames and resyncs.
 */
#include "core/PipeFrameParser.h"

#include <algorithm>
#include <cstring>

namespace
{
uint32_t readLE32 (const uint8_t* p) noexcept
{
    return (uint32_t) p[0] | ((uint32_t) p[1] << 8) | ((uint32_t) p[2] << 16) | ((uint32_t) p[3] << 24);
}

constexpr uint8_t magicBytes[4] = { 0x2c, 0x9e, 0xb4, 0xf2 };
} // namespace

void PipeFrameParser::reset() noexcept
{
    held = 0;
    skipRemaining = 0;
}

bool PipeFrameParser::headerMatches() const noexcept
{
    return readLE32 (buffer.data()) == magic;
}

void PipeFrameParser::dropFront (size_t n) noexcept
{
    n = std::min (n, held);
    std::memmove (buffer.data(), buffer.data() + n, held - n);
    held -= n;
}

void PipeFrameParser::resync() noexcept
{
    ++resyncs;

    // Keep from the next place where the magic number (or its beginning) could start.
    size_t next = 1;
    // Drops at least one byte and keeps everything from the next offset that matches the magic
    // bytes, or a prefix of them near the end of the buffer; for example, if the last two held
    // bytes equal its first two, those two are kept.
    for (; next < held; ++next)
    {
        const size_t n = std::min ((size_t) 4, held - next);
        if (std::memcmp (buffer.data() + next, magicBytes, n) == 0)
            break;
    }
    dropFront (next);
}

void PipeFrameParser::feed (const uint8_t* data, size_t size, const Deliver& deliver)
{
    while (size > 0)
    {
        if (skipRemaining > 0)
        {
            const auto n = (uint32_t) std::min ((size_t) skipRemaining, size);
            skipRemaining -= n;
            data += n;
            size -= n;
            continue;
        }

        // Copies only what fits; the outer loop brings in the rest after the inner loop frees
        // space.
        const size_t room = bufferSize - held;
        const size_t n = std::min (room, size);
        std::memcpy (buffer.data() + held, data, n);
        held += n;
        data += n;
        size -= n;

        // Work off everything complete in the buffer.
        for (;;)
        {
            if (held < 4)
                break;

            if (! headerMatches())
            {
                resync();
                continue;
            }

            if (held < headerSize)
                break;

            const uint32_t length = readLE32 (buffer.data() + 4);

            if (length == payloadSize)
            {
                // Waits until the whole 512-byte payload has arrived before delivering it.
                if (held < headerSize + payloadSize)
                    break;

                // The frame is counted and removed even when no deliver callback is set.
                if (deliver)
                    deliver (buffer.data() + headerSize, payloadSize);
                ++delivered;
                dropFront (headerSize + payloadSize);
                continue;
            }

            if (length > maxSkippedPayload)
            {
                // Nothing the plug-in sends; more likely noise that happened to match.
                resync();
                continue;
            }

            ++wrongSize;
            dropFront (headerSize);
            // For example, length 1000 with 512 bytes left after the header: 512 are dropped now
            // and 488 are skipped from later input.
            const auto fromBuffer = (uint32_t) std::min ((size_t) length, held);
            dropFront (fromBuffer);
            skipRemaining = length - fromBuffer;

            // Returns to the outer loop, which skips the remaining bytes before anything more is
            // buffered.
            if (skipRemaining > 0)
                break;
        }
    }
}

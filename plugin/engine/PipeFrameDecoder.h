#pragma once

#include "engine/LinkProtocol.h"
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

/** The interprocess framing both programs use on their pipes: an 8-byte
    header (magic, payload length; both 32-bit little-endian) and the payload.
    Pure functions and a stream decoder, no I/O. */
namespace PipeFrame
{
    std::array<std::uint8_t, LinkProtocol::frameHeaderSize> header (std::uint32_t payloadSize) noexcept;
}

/** Splits a byte stream into framed messages. A stream that does not start
    with the magic (bytes left behind by an earlier reader, or a garbled
    header) is skipped byte by byte until a header is found again, so one bad
    byte never ends the connection. A length above maxPayload counts as a
    garbled header. */
class PipeFrameDecoder
{
public:
    using Handler = std::function<void (const std::uint8_t*, std::size_t)>;

    explicit PipeFrameDecoder (std::size_t maxPayloadBytes = 65536) : maxPayload (maxPayloadBytes) {}

    void feed (const std::uint8_t* data, std::size_t size, const Handler& onMessage);
    void reset() { pending.clear(); inSync = true; }

    /** Times the decoder had to search for the next header. */
    std::uint32_t resyncCount() const noexcept { return resyncs; }
    std::size_t bufferedBytes() const noexcept { return pending.size(); }

private:
    std::size_t maxPayload;
    std::vector<std::uint8_t> pending;
    bool inSync = true;
    std::uint32_t resyncs = 0;
};

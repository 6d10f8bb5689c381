#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

/** Splits the byte stream of an inbound pipe into frames of JUCE's
    interprocess framing: magic 2C 9E B4 F2, payload length (both 32-bit
    little-endian), payload.

    Only 512-byte payloads are delivered. A frame of another size is skipped
    whole and counted; a header with a wrong magic number, or a length too
    large to be anything the plug-in sends, is treated as noise and the
    parser looks for the next magic number. So one bad frame costs at most
    that frame, never the link, and no length read from the pipe decides an
    allocation. */
class PipeFrameParser
{
public:
    static constexpr uint32_t magic = 0xf2b49e2c;
    static constexpr size_t headerSize = 8;
    static constexpr size_t payloadSize = 512;
    static constexpr uint32_t maxSkippedPayload = 65536;

    using Deliver = std::function<void (const uint8_t* payload, size_t size)>;

    void feed (const uint8_t* data, size_t size, const Deliver& deliver);

    uint32_t getFramesDelivered() const noexcept { return delivered; }
    uint32_t getWrongSizeFrames() const noexcept { return wrongSize; }
    uint32_t getResyncs() const noexcept { return resyncs; }

    /** Forget any partial frame (the pipe was reopened). */
    void reset() noexcept;

private:
    static constexpr size_t bufferSize = headerSize + payloadSize;

    bool headerMatches() const noexcept;
    void dropFront (size_t n) noexcept;
    void resync() noexcept;

    std::array<uint8_t, bufferSize> buffer {};
    size_t held = 0;
    uint32_t skipRemaining = 0;
    uint32_t delivered = 0, wrongSize = 0, resyncs = 0;
};

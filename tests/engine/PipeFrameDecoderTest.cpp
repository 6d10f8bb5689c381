/*
 * Checks PipeFrameDecoder, which takes a byte stream in chunks of any size, finds 8-byte PipeFrame
 * headers and hands each complete payload to a callback. frame() builds a message from
 * PipeFrame::header followed by its payload. Collector feeds bytes to a decoder constructed with
 * 4096 and keeps every message delivered. The tests cover the header layout, reassembly across
 * splits, and recovery from garbage, an oversized length and an empty message.
 */
#include <gtest/gtest.h>
#include "engine/PipeFrameDecoder.h"
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

Bytes frame (const Bytes& payload)
{
    const auto h = PipeFrame::header ((std::uint32_t) payload.size());
    Bytes out;
    for (auto b : h)
        out.push_back (b);
    for (auto b : payload)
        out.push_back (b);
    return out;
}

struct Collector
{
    PipeFrameDecoder decoder { 4096 };
    std::vector<Bytes> messages;

    void feed (const Bytes& b)
    {
        // Copies each payload out of the pointer and length handed to the callback into a vector
        // of its own.
        decoder.feed (b.data(), b.size(), [this] (const std::uint8_t* d, std::size_t n) { messages.emplace_back (d, d + n); });
    }
};
}

TEST (PipeFrame, HeaderIsMagicThenLengthLittleEndian)
{
    const auto h = PipeFrame::header (512);
    // 512 is 0x200, so after the four magic bytes the length reads 00 02 00 00, low byte first.
    const std::array<std::uint8_t, 8> expected { 0x2c, 0x9e, 0xb4, 0xf2, 0x00, 0x02, 0x00, 0x00 };
    EXPECT_EQ (h, expected);
}

TEST (PipeFrameDecoder, MessagesSplitAnywhereComeOutWhole)
{
    Bytes stream;
    for (std::uint8_t i = 1; i <= 3; ++i)
    {
        const auto f = frame (Bytes (512, i));
        stream.insert (stream.end(), f.begin(), f.end());
    }

    // The chunk sizes straddle the 8-byte header and the 520-byte frame, so splits fall inside the
    // magic, inside the length and at frame edges. Every split must give the same three messages,
    // with nothing left buffered and no resync counted.
    for (std::size_t chunk : { 1u, 7u, 8u, 9u, 519u, 520u, 1000u })
    {
        Collector c;
        for (std::size_t at = 0; at < stream.size(); at += chunk)
            c.feed (Bytes (stream.begin() + (long) at, stream.begin() + (long) std::min (stream.size(), at + chunk)));

        ASSERT_EQ (c.messages.size(), 3u) << chunk;
        for (std::uint8_t i = 0; i < 3; ++i)
            EXPECT_EQ (c.messages[i], Bytes (512, (std::uint8_t) (i + 1))) << chunk;
        EXPECT_EQ (c.decoder.bufferedBytes(), 0u);
        EXPECT_EQ (c.decoder.resyncCount(), 0u);
    }
}

// Bytes left over from a reader that stopped mid-message, or any garbage,
// must not end the stream: the decoder finds the next header.
TEST (PipeFrameDecoder, FindsTheNextHeaderAfterGarbage)
{
    Collector c;
    auto tail = frame (Bytes (512, 0x11));
    Bytes stream (tail.begin() + 100, tail.end());       // the end of a message whose start was read by someone else
    // Starts like the header's first three bytes and then breaks off, so a partial match must not
    // be taken for a header.
    const Bytes garbage { 0x00, 0x2c, 0x9e, 0xb4, 0x00, 0xff };
    stream.insert (stream.end(), garbage.begin(), garbage.end());
    const auto good = frame (Bytes (512, 0x22));
    stream.insert (stream.end(), good.begin(), good.end());

    c.feed (stream);

    ASSERT_EQ (c.messages.size(), 1u);
    EXPECT_EQ (c.messages[0], Bytes (512, 0x22));
    // Only the good frame comes out, and resyncCount records that bytes were skipped to reach it.
    EXPECT_GE (c.decoder.resyncCount(), 1u);
}

TEST (PipeFrameDecoder, OversizedLengthIsTreatedAsGarbageAndEmptyMessagesSkipped)
{
    Collector c;
    // A header claiming 1<<30 bytes, far above the decoder's 4096, is skipped rather than waited
    // on, and the zero-length frame after it delivers no message.
    auto huge = PipeFrame::header (1u << 30);
    Bytes stream (huge.begin(), huge.end());
    const auto empty = frame ({});
    stream.insert (stream.end(), empty.begin(), empty.end());
    const auto good = frame (Bytes (16, 0x33));
    stream.insert (stream.end(), good.begin(), good.end());

    c.feed (stream);

    ASSERT_EQ (c.messages.size(), 1u);
    EXPECT_EQ (c.messages[0], Bytes (16, 0x33));
}

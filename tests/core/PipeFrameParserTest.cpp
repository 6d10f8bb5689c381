/*
 * Checks PipeFrameParser, which splits a byte stream into frames. Each frame is a little-endian
 * 4-byte magic, a little-endian 4-byte length, then the payload. Only 512-byte payloads reach the
 * callback. Frames of any other length are counted as wrong-size, and bytes that do not start a
 * frame lead to a resync. Each case is fed in chunks of 1, 7, 520 and 4096 bytes, so headers and
 * payloads get split at many different points.
 */
#include <gtest/gtest.h>
#include "core/PipeFrameParser.h"

#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

// Writes the header the way the parser reads it. The magic can be changed to build a bad frame.
Bytes frame (uint32_t length, uint8_t fill, uint32_t magic = PipeFrameParser::magic)
{
    Bytes b;
    for (int i = 0; i < 4; ++i) b.push_back ((uint8_t) (magic >> (8 * i)));
    for (int i = 0; i < 4; ++i) b.push_back ((uint8_t) (length >> (8 * i)));
    b.insert (b.end(), length, fill);
    return b;
}

Bytes operator+ (Bytes a, const Bytes& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

struct Outcome
{
    std::vector<uint8_t> fills;   // first payload byte of each delivered frame
    uint32_t wrongSize = 0, resyncs = 0;
    bool operator== (const Outcome&) const = default;
};

// The last chunk may be shorter than the chunk size.
Outcome run (const Bytes& stream, size_t chunk)
{
    PipeFrameParser p;
    Outcome o;
    for (size_t i = 0; i < stream.size(); i += chunk)
        p.feed (stream.data() + i, std::min (chunk, stream.size() - i), [&] (const uint8_t* payload, size_t size) {
            // Each delivered frame must have the fixed 512-byte payload.
            EXPECT_EQ (size, 512u);
            o.fills.push_back (payload[0]);
        });
    o.wrongSize = p.getWrongSizeFrames();
    o.resyncs = p.getResyncs();
    return o;
}
} // namespace

TEST (PipeFrameParser, FramesNoiseAndWrongSizes)
{
    struct Case { const char* name; Bytes stream; std::vector<uint8_t> fills; uint32_t wrongSize; bool resynced; };
    // "absurd length is noise": a header with the right magic but a length of 0x7fffffff is
    // treated as stray bytes (a resync), not as a wrong-size frame. A partial header at the end
    // causes neither a delivery nor a resync.
    const Case cases[] = {
        { "two frames", frame (512, 1) + frame (512, 2), { 1, 2 }, 0, false },
        { "short frame skipped", frame (100, 9) + frame (512, 3), { 3 }, 1, false },
        { "long frame skipped", frame (600, 9) + frame (512, 4), { 4 }, 1, false },
        { "empty frame skipped", frame (0, 0) + frame (512, 5), { 5 }, 1, false },
        { "wrong magic", frame (512, 0x2c, 0x12345678) + frame (512, 6), { 6 }, 0, true },
        { "stray bytes before a frame", Bytes { 1, 2, 3, 0x2c, 0x9e } + frame (512, 7), { 7 }, 0, true },
        { "absurd length is noise", Bytes { 0x2c, 0x9e, 0xb4, 0xf2, 0xff, 0xff, 0xff, 0x7f } + frame (512, 8), { 8 }, 0, true },
        { "partial frame at the end waits", frame (512, 1) + Bytes { 0x2c, 0x9e, 0xb4 }, { 1 }, 0, false },
    };

    for (auto& c : cases)
        for (size_t chunk : { (size_t) 1, (size_t) 7, (size_t) 520, (size_t) 4096 })
        {
            SCOPED_TRACE (testing::Message() << c.name << ", chunks of " << chunk);
            const auto o = run (c.stream, chunk);
            EXPECT_EQ (o.fills, c.fills);
            EXPECT_EQ (o.wrongSize, c.wrongSize);
            // Only whether any resync happened is compared, not how many.
            EXPECT_EQ (o.resyncs > 0, c.resynced);
        }
}

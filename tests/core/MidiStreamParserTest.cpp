/*
 * Checks that MidiStreamParser rebuilds whole MIDI messages from a raw byte stream and counts what
 * it throws away. Every input goes through parse(), one byte per feed() call. The table test
 * covers running status, real-time bytes inside a message, system common messages, sysex, and
 * input that must be dropped. A second test checks that an over-long sysex is discarded as one
 * unit and that the next message still parses.
 */
#include <gtest/gtest.h>
#include "core/MidiStreamParser.h"

#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

// Collects the raw bytes of each delivered message, in delivery order, with a timestamp of 0.0 on
// every feed. The dropped count is read after the last byte, and only if a pointer is given.
std::vector<Bytes> parse (const Bytes& in, uint32_t* dropped = nullptr)
{
    MidiStreamParser p;
    std::vector<Bytes> out;
    // Fed one byte at a time, so messages split across reads are covered too.
    for (auto b : in)
        p.feed (&b, 1, 0.0, [&] (const juce::MidiMessage& m) {
            out.emplace_back (m.getRawData(), m.getRawData() + m.getRawDataSize());
        });
    if (dropped != nullptr)
        *dropped = p.getDroppedCount();
    return out;
}
} // namespace

TEST (MidiStreamParser, MessagesFromAByteStream)
{
    // dropped counts what the parser discards. Stray data bytes count one each ("stray data bytes
    // first" gives 2), and each undefined status byte counts one (four bytes give 4). A cut-off
    // sysex or an incomplete message counts once as a whole. The 0x03 after a quarter frame counts
    // 1, because system common ends running status.
    struct Case { const char* name; Bytes in; std::vector<Bytes> out; uint32_t dropped; };
    const Case cases[] = {
        { "controller", { 0xb0, 0x63, 0x7f }, { { 0xb0, 0x63, 0x7f } }, 0 },
        { "running status", { 0xb0, 0x63, 0x10, 0x62, 0x03 }, { { 0xb0, 0x63, 0x10 }, { 0xb0, 0x62, 0x03 } }, 0 },
        { "note pair", { 0x90, 0x01, 0x4d, 0x80, 0x05, 0x3c }, { { 0x90, 0x01, 0x4d }, { 0x80, 0x05, 0x3c } }, 0 },
        { "program change and running status", { 0xc2, 0x05, 0x06 }, { { 0xc2, 0x05 }, { 0xc2, 0x06 } }, 0 },
        { "stray data bytes first", { 0x10, 0x20, 0xb0, 0x01, 0x02 }, { { 0xb0, 0x01, 0x02 } }, 2 },
        { "quarter frames", { 0xf1, 0x01, 0xf1, 0x12 }, { { 0xf1, 0x01 }, { 0xf1, 0x12 } }, 0 },
        { "system common ends running status", { 0xb0, 0x01, 0x02, 0xf1, 0x00, 0x03 }, { { 0xb0, 0x01, 0x02 }, { 0xf1, 0x00 } }, 1 },
        { "clock inside a message", { 0xb0, 0x01, 0xf8, 0x02 }, { { 0xf8 }, { 0xb0, 0x01, 0x02 } }, 0 },
        { "full-frame sysex", { 0xf0, 0x7f, 0x7f, 0x01, 0x01, 0x20, 0x00, 0x00, 0x00, 0xf7 },
          { { 0xf0, 0x7f, 0x7f, 0x01, 0x01, 0x20, 0x00, 0x00, 0x00, 0xf7 } }, 0 },
        { "sysex cut by a status byte", { 0xf0, 0x01, 0x02, 0x90, 0x01, 0x02 }, { { 0x90, 0x01, 0x02 } }, 1 },
        { "incomplete message cut by another", { 0xb0, 0x01, 0x90, 0x02, 0x03 }, { { 0x90, 0x02, 0x03 } }, 1 },
        { "undefined status", { 0xf4, 0x01, 0xf5, 0xfd }, {}, 4 },
        { "lone end of sysex", { 0xf7 }, {}, 1 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        uint32_t dropped = 0;
        EXPECT_EQ (parse (c.in, &dropped), c.out);
        EXPECT_EQ (dropped, c.dropped);
    }
}

TEST (MidiStreamParser, OversizedSysexIsDroppedAndParsingGoesOn)
{
    // Body of 0x01 bytes. The sysex runs from index 0 to the 0xf7 at size - 4, which is
    // maxSysexSize + 12 bytes, so it is over the limit. A controller message follows it.
    Bytes in (MidiStreamParser::maxSysexSize + 15, 0x01);
    in[0] = 0xf0;
    const size_t tail = in.size() - 4;
    in[tail] = 0xf7;
    in[tail + 1] = 0xb0;
    in[tail + 2] = 0x01;
    in[tail + 3] = 0x02;

    uint32_t dropped = 0;
    const auto out = parse (in, &dropped);
    ASSERT_EQ (out.size(), 1u);
    EXPECT_EQ (out[0], (Bytes { 0xb0, 0x01, 0x02 }));
    // The whole over-long sysex counts as one drop, and its closing 0xf7 is not counted again as a
    // lone end of sysex.
    EXPECT_EQ (dropped, 1u);
}

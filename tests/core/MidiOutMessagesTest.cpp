/*
 * Checks the conversion of a four-field queue entry into the MIDI messages for each queue kind,
 * flattening each result into status, data1, data2 triples and comparing the bytes. The first test
 * fixes the byte layout per kind; the second checks that certain fields above 127 make the
 * conversion return no messages at all, while positions, register values and firmware data are
 * masked instead.
 */
#include <gtest/gtest.h>
#include "core/MidiOutMessages.h"

#include <vector>

using namespace MidiOutMessages;

namespace
{
std::vector<uint8_t> flatten (const Messages& m)
{
    std::vector<uint8_t> bytes;
    // Only the first count items are read, so a conversion that returned fewer messages shows up
    // as a shorter vector.
    for (int i = 0; i < m.count; ++i)
    {
        bytes.push_back (m.items[(size_t) i].status);
        bytes.push_back (m.items[(size_t) i].data1);
        bytes.push_back (m.items[(size_t) i].data2);
    }
    return bytes;
}

using B = std::vector<uint8_t>;
} // namespace

TEST (MidiOutMessages, BytesOfEveryQueueKind)
{
    struct Case { const char* name; Messages got; B expected; };
    // Worked bytes: in a direct position the note-off carries the address (10) and position & 0x7f
    // (1023 gives 0x7f); a motor target (5, 700) ends 0x88, 5, 700 & 0x7f = 0x3c, and 0xffff is
    // first cut to 10 bits. 0xb1 with 0x63, 0x62, 0x06 and 0x26 are controllers 99, 98, 6 and 38
    // on MIDI channel 2. A bank value's bit 7 appears as 0x40 in the 0x06 byte and its low seven
    // bits in the 0x26 byte: 255 gives 0x40, 0x7f and 128 gives 0x40, 0x00.
    const Case cases[] = {
        { "direct position (2, 1023, 0) at address 10", directPosition ({ 2, 1023, 0, 0 }, 10), { 0x98, 0x00, 0x27, 0x88, 0x0a, 0x7f } },
        { "direct position with cut", directPosition ({ 0, 0x80, 1, 0 }, 3), { 0x98, 0x00, 0x29, 0x88, 0x03, 0x00 } },
        { "motor target (5, 700, 1, 1) mix on", motorTarget ({ 5, 700, 1, 1 }, true), { 0x98, 0x01, 0x4d, 0x88, 0x05, 0x3c } },
        { "motor target mix off, kind 3", motorTarget ({ 95, 1023, 0, 3 }, false), { 0x98, 0x03, 0x07, 0x88, 0x5f, 0x7f } },
        { "motor target masks position to 10 bits", motorTarget ({ 1, 0xffff, 0, 1 }, false), { 0x98, 0x01, 0x07, 0x88, 0x01, 0x7f } },
        { "channel register (7, 5)", channelRegister ({ 7, 5, 36, 0 }), { 0xb1, 0x63, 0x18, 0xb1, 0x62, 0x07, 0xb1, 0x06, 0x05 } },
        { "channel register value masked", channelRegister ({ 7, 0xff, 36, 0 }), { 0xb1, 0x63, 0x18, 0xb1, 0x62, 0x07, 0xb1, 0x06, 0x7f } },
        { "command (32, 70, 0, 1)", command ({ 32, 70, 0, 1 }), { 0xb1, 0x63, 0x20, 0xb1, 0x62, 0x46, 0xb1, 0x06, 0x00, 0xb1, 0x26, 0x01 } },
        { "bank (16, 3, 255)", bank ({ 16, 3, 255, 0 }), { 0xb1, 0x63, 0x10, 0xb1, 0x62, 0x03, 0xb1, 0x06, 0x40, 0xb1, 0x26, 0x7f } },
        { "bank (16, 3, 0)", bank ({ 16, 3, 0, 0 }), { 0xb1, 0x63, 0x10, 0xb1, 0x62, 0x03, 0xb1, 0x06, 0x00, 0xb1, 0x26, 0x00 } },
        { "bank (16, 11, 128)", bank ({ 16, 11, 128, 0 }), { 0xb1, 0x63, 0x10, 0xb1, 0x62, 0x0b, 0xb1, 0x06, 0x40, 0xb1, 0x26, 0x00 } },
        { "keep-alive", bank ({ 99, plainControllerIndex, 127, 0 }), { 0xb1, 0x63, 0x7f } },
        { "plain controller", plainController ({ 98, 0, 34, 0 }), { 0xb1, 0x62, 0x22 } },
        { "firmware (64, 65, 0xff, 0x80)", firmware ({ 64, 65, 0xff, 0x80 }), { 0xb1, 0x63, 0x40, 0xb1, 0x62, 0x41, 0xb1, 0x06, 0x7f, 0xb1, 0x26, 0x00 } },
    };

    // In these cases plainControllerIndex as the bank index yields only the single controller 99 =
    // 127, and firmware masks its last two fields (0xff to 0x7f, 0x80 to 0x00).
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (flatten (c.got), c.expected);
    }
}

TEST (MidiOutMessages, FieldsThatAreNotDataBytesDropTheEntry)
{
    struct Case { const char* name; Messages got; };
    // Each case has one field above 127 that must be a data byte (address, channel, fader, command
    // number or byte, bank index, controller number or value, firmware step), or an address equal
    // to noFaderAddress.
    const Case cases[] = {
        { "unmapped fader", directPosition ({ 2, 100, 0, 0 }, noFaderAddress) },
        { "address above 127", directPosition ({ 2, 100, 0, 0 }, 200) },
        { "motor channel above 127", motorTarget ({ 200, 100, 0, 1 }, false) },
        { "channel register fader above 127", channelRegister ({ 128, 1, 36, 0 }) },
        { "command 130", command ({ 32, 130, 0, 0 }) },
        { "command high above 127", command ({ 32, 33, 200, 0 }) },
        { "command low above 127", command ({ 32, 33, 0, 255 }) },
        { "bank index above 127", bank ({ 16, 300, 1, 0 }) },
        { "plain controller value above 127", plainController ({ 6, 0, 128, 0 }) },
        { "plain controller number above 127", plainController ({ 255, 0, 1, 0 }) },
        { "firmware step above 127", firmware ({ 64, 200, 1, 1 }) },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (c.got.count, 0);
    }
}

/*
 * Checks the byte layouts the link sends: the two words of a fader data record, where records and
 * bank masks sit in the fader data image and how each send updates them, the control-register
 * image with its hello, and the fader map's per-channel bytes. Each test builds a message directly
 * and compares raw bytes.
 */
#include <gtest/gtest.h>
#include "engine/ControlRegisterImage.h"
#include "engine/FaderDataMessage.h"
#include "engine/FaderMapMessage.h"

TEST (FaderDataMessage, WordsCarryPositionCutAndChangeBits)
{
    // From these rows, flag bits start at bit 11, cut is bit 10 and the position fills bits 0 to
    // 9: flags 1 with position 100 give 0x0800 | 0x64 = 0x0864. wordB keeps only the low ten bits,
    // so 4095 becomes 0x3ff.
    struct Case { std::uint8_t flags; bool cut; int v; int t; std::uint16_t a; std::uint16_t b; };
    const Case cases[] = {
        { 1, false, 100, 0, 0x0864, 0x0000 },     // level changed
        { 2, true, 0, 5, 0x1400, 0x0005 },        // cut changed, cut on
        { 3, true, 1023, 1023, 0x1fff, 0x03ff },
        { 0, false, 2047, 4095, 0x03ff, 0x03ff }, // out-of-range positions keep 10 bits
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (FaderDataMessage::wordA (c.flags, c.cut, c.v), c.a);
        EXPECT_EQ (FaderDataMessage::wordB (c.t), c.b);
    }
}

TEST (FaderDataMessage, RecordsAreLittleEndianAtFourTimesTheChannel)
{
    FaderDataMessage m;
    // Channel 70's record starts at byte 4 × 70 = 280, word A low byte first, then word B; 70 / 8
    // puts it in bank 8, which is bit 0 of the high mask.
    m.writeRecord (70, 0x0864, 0x0123);

    EXPECT_EQ (m.bytes[280], 0x64);
    EXPECT_EQ (m.bytes[281], 0x08);
    EXPECT_EQ (m.bytes[282], 0x23);
    EXPECT_EQ (m.bytes[283], 0x01);
    EXPECT_EQ (m.lowBankMask(), 0x00);
    EXPECT_EQ (m.highBankMask(), 0x01);   // bank 8

    m.writeRecord (96, 0xffff, 0xffff);   // no such channel: nothing written
    m.writeRecord (-1, 0xffff, 0xffff);
    for (std::size_t i = 384; i < 510; ++i)
        ASSERT_EQ (m.bytes[i], 0) << i;
}

TEST (FaderDataMessage, EachSendCarriesOnlyItsOwnBanksAndKeepsOlderRecords)
{
    FaderDataMessage m;
    FaderDataQueue q;

    q.push ({ 70, 0x0864, 0 });
    ASSERT_TRUE (m.takeFrom (q));
    EXPECT_EQ (m.lowBankMask(), 0x00);
    EXPECT_EQ (m.highBankMask(), 0x01);

    // Channels 3 and 12 in one pass; channel 3 twice, the later entry wins.
    q.push ({ 3, 0x0801, 0 });
    q.push ({ 12, 0x0802, 0 });
    q.push ({ 3, 0x0803, 7 });
    ASSERT_TRUE (m.takeFrom (q));
    // Channels 3 and 12 lie in banks 0 and 1, giving 0x03; bank 8 has no entry in this pass, so
    // the high mask clears while channel 70's record stays in the image.
    EXPECT_EQ (m.lowBankMask(), 0x03);
    EXPECT_EQ (m.highBankMask(), 0x00);
    EXPECT_EQ (m.recordWordA (3), 0x0803);
    EXPECT_EQ (m.recordWordB (3), 7);
    EXPECT_EQ (m.recordWordA (12), 0x0802);
    EXPECT_EQ (m.recordWordA (70), 0x0864);   // repeated as last sent

    q.push ({ 5, 0x0001, 0 });
    ASSERT_TRUE (m.takeFrom (q));
    EXPECT_EQ (m.lowBankMask(), 0x01);
    EXPECT_EQ (m.highBankMask(), 0x00);
    EXPECT_TRUE (q.isEmpty());

    // An empty queue sends nothing and leaves the image as it was.
    const auto before = m.bytes;
    EXPECT_FALSE (m.takeFrom (q));
    EXPECT_EQ (m.bytes, before);
}

TEST (ControlRegisterImage, HelloTouchesOnlyItsBytes)
{
    ControlRegisterImage image;
    image.write (36, 0x0f, 3);
    image.write (1, 2, 3);
    const auto before = image.bytes;

    // Register 0 is the hello: it zeroes bytes 0 and 1, puts its third argument in byte 15 and 1
    // in byte 127, and leaves every other byte as it was, such as register 36's 0x0f.
    image.write (0, 0, 3);

    EXPECT_EQ (image.bytes[0], 0);
    EXPECT_EQ (image.bytes[1], 0);
    EXPECT_EQ (image.bytes[15], 3);
    EXPECT_EQ (image.bytes[127], 1);
    for (std::size_t i = 2; i < image.bytes.size(); ++i)
    {
        if (i != 15 && i != 127)
        {
            ASSERT_EQ (image.bytes[i], before[i]) << i;
        }
    }
    EXPECT_EQ (image.bytes[36], 0x0f);
}

TEST (ControlRegisterImage, RegisterWriteSetsNumberAndValueOnly)
{
    ControlRegisterImage image;
    image.write (0, 0, 3);
    image.write (96, 4, 3);

    EXPECT_EQ (image.bytes[0], 96);
    EXPECT_EQ (image.bytes[96], 4);
    EXPECT_EQ (image.bytes[127], 1);   // left by the hello
    EXPECT_EQ (image.bytes[15], 3);

    image.write (255, 9, 0);
    EXPECT_EQ (image.bytes[0], 255);
    EXPECT_EQ (image.bytes[255], 9);
}

TEST (FaderMapMessage, FlagsWithBitOneBelowTheSystemSize)
{
    FaderMapMessage map;
    std::array<std::uint8_t, 96> flags {};
    flags[0] = 1;
    flags[5] = 0;
    flags[20] = 1;   // beyond the system size below

    // Below the system size each byte is 2 plus the channel's flag; from channel 8 on it is 0,
    // flag or not.
    map.build (flags, 8);

    EXPECT_EQ (map.bytes[0], 3);
    EXPECT_EQ (map.bytes[5], 2);
    EXPECT_EQ (map.bytes[7], 2);
    EXPECT_EQ (map.bytes[8], 0);
    EXPECT_EQ (map.bytes[20], 0);
    EXPECT_EQ (map.size(), 192u);

    map.build (flags, 200);   // a size beyond the channels is bounded
    EXPECT_EQ (map.bytes[95], 2);
    EXPECT_EQ (map.bytes[96], 0);
}

/*
 * Checks the console data block's byte layout. Channel words decode into, and encode from, their
 * five fields exactly; each word sits big-endian at byte 2 × channel. fromMessage accepts only a
 * non-null message of exactly 512 bytes, and register bytes end at the block's last byte.
 */
#include <gtest/gtest.h>
#include "engine/ConsoleDataBlock.h"

TEST (ConsoleDataBlock, ChannelWordsDecodeAndEncodeBitForBit)
{
    struct Case { std::uint16_t word; ChannelWord fields; };
    // Fields run position, cut, mode, touch, switch. Position takes bits 0–9, cut bit 10, mode
    // bits 11–13, touch bit 14 and switch bit 15. Worked example: 512 + (1 << 10) + (3 << 11) =
    // 0x1e00.
    const Case cases[] = {
        { 0x1e00, { 512, 1, 3, 0, 0 } },       // position 512, cut, mode 3
        { 0xffff, { 1023, 1, 7, 1, 1 } },
        { 0x0000, { 0, 0, 0, 0, 0 } },
        { 0x4000, { 0, 0, 0, 1, 0 } },         // touch alone
        { 0x8000, { 0, 0, 0, 0, 1 } },         // switch alone
        { 0x2bff, { 1023, 0, 5, 0, 0 } },      // TRIM WRITE at the bottom
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (ChannelWord::decode (c.word), c.fields) << std::hex << c.word;
        EXPECT_EQ (c.fields.encode(), c.word) << std::hex << c.word;
    }
}

TEST (ConsoleDataBlock, WordsAreBigEndianAtTwiceTheChannel)
{
    ConsoleDataBlock b;
    // Channel 3 lands at bytes 6 and 7, high byte first. Channel 95 at bytes 190 and 191 is the
    // last.
    b.setChannelWord (3, 0x1e00);
    EXPECT_EQ (b.bytes[6], 0x1e);
    EXPECT_EQ (b.bytes[7], 0x00);
    EXPECT_EQ (b.channelWord (3), 0x1e00);

    b.setChannelWord (95, 0xabcd);
    EXPECT_EQ (b.bytes[190], 0xab);
    EXPECT_EQ (b.bytes[191], 0xcd);

    // Channels outside the block read as 0 and write nothing.
    b.setChannelWord (96, 0xffff);
    b.setChannelWord (-1, 0xffff);
    EXPECT_EQ (b.channelWord (96), 0);
    // Byte 192 stays 0, so writing channel 96 touched nothing.
    EXPECT_EQ (b.bytes[192], 0);
}

TEST (ConsoleDataBlock, OnlyMessagesOfExactly512BytesMakeABlock)
{
    std::vector<std::uint8_t> data (600, 0x5a);

    for (std::size_t size : { 0u, 1u, 192u, 511u, 513u, 520u, 600u })
        EXPECT_FALSE (ConsoleDataBlock::fromMessage (data.data(), size).has_value()) << size;

    EXPECT_FALSE (ConsoleDataBlock::fromMessage (nullptr, 512).has_value());

    const auto block = ConsoleDataBlock::fromMessage (data.data(), 512);
    ASSERT_TRUE (block.has_value());
    // The change flags are read from the message itself, here the fill byte 0x5a.
    EXPECT_EQ (block->changeFlags(), 0x5a);
}

TEST (ConsoleDataBlock, RegisterBytesPastTheBlockAreRefused)
{
    ConsoleDataBlock b;
    b.setRegisterByte (10, 0x91);
    b.setChangeFlags (0x08);

    // Register 10 is byte 394, so register n is byte 384 + n. Register 127 is then byte 511, which
    // also holds the change flags.
    EXPECT_EQ (b.bytes[394], 0x91);
    EXPECT_EQ (b.registerByte (10), 0x91);
    EXPECT_EQ (b.registerByte (127), 0x08);       // byte 511, the last inside
    EXPECT_FALSE (b.registerByte (128).has_value());
    EXPECT_FALSE (b.registerByte (255).has_value());
    EXPECT_FALSE (b.registerByte (-1).has_value());
}

/*
 * Checks the ConsoleDataMessage byte layout: channel words packed into 16 bits and stored high
 * byte first at 2 × channel, link bytes at 192 + channel, automation bytes at 288 + channel, a
 * register selector at 384 with registers after it, and change flags in byte 511. takeForSend
 * returns the bytes as they stood and clears only the selector and flags. A send taken while
 * another thread writes must never show half a word.
 */
#include <gtest/gtest.h>
#include "core/ConsoleDataMessage.h"
#include <thread>

using Word = ConsoleDataMessage::ChannelWord;

TEST (ConsoleDataMessage, ChannelWordEncodingTable)
{
    struct Case { Word w; uint16_t expected; };
    // The expected values imply bits 0-9 position, bit 10 the first flag, bits 11-13 mode, and
    // bits 14 and 15 the other flags; 512, true, 3 gives 0x200 + 0x400 + 0x1800 = 0x1e00, and 2047
    // with mode 9 masks to 0x3ff + 0x800 = 0xbff.
    const Case cases[] = {
        { { 0, false, 0, false, false }, 0x0000 },
        { { 1023, true, 7, true, true }, 0xffff },
        { { 512, true, 3, false, false }, 0x1e00 },
        { { 0x155, false, 5, true, false }, 0x6955 },
        { { 1, false, 0, false, true }, 0x8001 },
        // Out-of-range fields are masked to their width, never spill over.
        { { 1024, false, 0, false, false }, 0x0000 },
        { { 0, false, 8, false, false }, 0x0000 },
        { { 2047, false, 9, false, false }, 0x0bff },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "position " << c.w.position << " mode " << c.w.mode);
        EXPECT_EQ (ConsoleDataMessage::encodeChannelWord (c.w), c.expected);
    }

    const Word w { 700, true, 6, false, true };
    EXPECT_EQ (ConsoleDataMessage::decodeChannelWord (ConsoleDataMessage::encodeChannelWord (w)), w);
}

TEST (ConsoleDataMessage, ChannelWordIsBigEndianAndFlagged)
{
    ConsoleDataMessage m;
    m.updateChannelWord (3, { 512, true, 3, false, false });
    EXPECT_EQ (m.byteAt (6), 0x1e);
    EXPECT_EQ (m.byteAt (7), 0x00);
    EXPECT_EQ (m.byteAt (511), ConsoleDataMessage::channelWordChanged);

    m.writeChannelWord (95, 0xabcd);
    EXPECT_EQ (m.byteAt (190), 0xab);
    EXPECT_EQ (m.byteAt (191), 0xcd);

    // Out-of-range channels write nothing.
    m.updateChannelWord (96, { 1, true, 1, true, true });
    m.updateChannelWord (-1, { 1, true, 1, true, true });
    const auto bytes = m.snapshot();
    // Bytes 192 to 510 lie past the 96 channel words, so channels 96 and -1 must leave them all
    // zero.
    for (int i = 192; i < 511; ++i)
        ASSERT_EQ (bytes[(size_t) i], 0) << i;
}

TEST (ConsoleDataMessage, AutoFlagSetsItsFlagOnlyOnAChange)
{
    ConsoleDataMessage m;
    EXPECT_TRUE (m.setChannelAutoFlag (4, true));
    // Channel c's automation byte is 288 + c, and this flag is 0x02.
    EXPECT_EQ (m.byteAt (288 + 4), 0x02);
    EXPECT_EQ (m.byteAt (511), ConsoleDataMessage::automationByteChanged);

    // Clears the flag byte, so what follows sees only the flags its own calls raise.
    m.takeForSend();
    EXPECT_FALSE (m.setChannelAutoFlag (4, true));
    EXPECT_EQ (m.byteAt (511), 0);
    EXPECT_TRUE (m.setChannelAutoFlag (4, false));
    EXPECT_EQ (m.byteAt (288 + 4), 0);
    EXPECT_EQ (m.byteAt (511), ConsoleDataMessage::automationByteChanged);
}

TEST (ConsoleDataMessage, RegistersSelectorAndTheCopyAndClear)
{
    ConsoleDataMessage m;
    uint8_t image[31];
    for (int i = 0; i < 31; ++i)
        image[i] = (uint8_t) (i + 100);

    // The 31-byte image lands at 385-415 and the selector becomes 31.
    m.copyRegistersToConsoleData (image);
    m.updateChannelWord (0, { 5, false, 0, false, false });

    const auto sent = m.takeForSend();
    EXPECT_EQ (sent[384], 31);
    EXPECT_EQ (sent[385], 100);
    EXPECT_EQ (sent[415], 130);
    EXPECT_EQ (sent[511], ConsoleDataMessage::registersChanged | ConsoleDataMessage::channelWordChanged);

    // After the send the news is cleared but the image and the words stay.
    EXPECT_EQ (m.byteAt (384), 0);
    EXPECT_EQ (m.byteAt (511), 0);
    EXPECT_EQ (m.byteAt (385), 100);
    EXPECT_EQ (m.byteAt (415), 130);
    EXPECT_EQ (m.channelWord (0), 5);

    // Register n lives at 384 + n, so 10 lands at 394, and the selector names the register last
    // written.
    m.writeRegister (10, 0x8c);
    EXPECT_EQ (m.byteAt (384), 10);
    EXPECT_EQ (m.byteAt (394), 0x8c);
    EXPECT_EQ (m.byteAt (511), ConsoleDataMessage::registersChanged);
    // Register numbers 0 and 32 lie outside 1-31 and change nothing.
    m.writeRegister (0, 1);
    m.writeRegister (32, 1);
    EXPECT_EQ (m.byteAt (384), 10);

    m.takeForSend();
    m.setRegisterPing();
    EXPECT_EQ (m.byteAt (511), ConsoleDataMessage::registersChanged);
    EXPECT_EQ (m.byteAt (384), 0);
}

TEST (ConsoleDataMessage, LinkChangesTouchOnlyChannelsBelowTheSystemSize)
{
    ConsoleDataMessage m;
    ChannelLinkStates links;

    // Only channels below 16 get 0x02 in their link byte at 192 + c, and the register flag rises
    // too.
    links.setAllLinked (true, 16, m);
    auto sent = m.takeForSend();
    EXPECT_EQ (sent[511], ConsoleDataMessage::linkByteChanged | ConsoleDataMessage::registersChanged);
    for (int c = 0; c < 96; ++c)
        ASSERT_EQ (sent[(size_t) (192 + c)], c < 16 ? 0x02 : 0x00) << c;
    EXPECT_EQ (links.get (15), 2u);
    EXPECT_EQ (links.get (16), 0u);

    // Setting the same state again changes no byte and raises no flag.
    links.setAllLinked (true, 16, m);
    EXPECT_EQ (m.byteAt (511), 0);

    // Unlinking with size 8 clears channels 0-7 only, so channel 8 stays linked.
    links.setAllLinked (false, 8, m);
    sent = m.takeForSend();
    EXPECT_EQ (sent[192 + 7], 0);
    EXPECT_EQ (sent[192 + 8], 2);
    EXPECT_EQ (sent[511], 0x0a);
}

TEST (ConsoleDataMessage, ASendNeverCarriesHalfAWord)
{
    ConsoleDataMessage m;
    std::atomic<bool> stop { false };
    std::atomic<int> writes { 0 };
    std::thread writer ([&] {
        int i = 0;
        while (! stop)
        {
            m.writeChannelWord (1, (uint16_t) (i++ % 2 == 0 ? 0x1234 : 0xabcd));
            ++writes;
        }
    });

    int sendsWithFlag = 0;
    // Runs at least 2000 sends and keeps going until the writer has made 10000 writes, so reads
    // overlap many writes.
    for (int i = 0; i < 2000 || writes < 10000; ++i)
    {
        const auto sent = m.takeForSend();
        const uint16_t word = (uint16_t) ((sent[2] << 8) | sent[3]);
        ASSERT_TRUE (word == 0 || word == 0x1234 || word == 0xabcd) << std::hex << word;
        sendsWithFlag += (sent[511] & 1);
    }
    stop = true;
    writer.join();
    // Every write came before this send, so at least this one carries the flag.
    sendsWithFlag += (m.takeForSend()[511] & 1);
    EXPECT_GT (sendsWithFlag, 0);
}

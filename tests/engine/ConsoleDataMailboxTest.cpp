/*
 * Tests a single-slot mailbox that passes 512-byte console data blocks from a writer thread to a
 * reader. Each publish replaces any block not yet taken and counts that replacement. Take hands
 * out the newest block exactly once. Messages of any other size are refused and counted without
 * touching the waiting block. A threaded test checks that concurrent publishing never yields a
 * torn or out-of-order block.
 */
#include <gtest/gtest.h>
#include "engine/ConsoleDataMailbox.h"
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
// Builds a message of size bytes, all equal to value; the default of 512 is the one size publish
// accepts in these tests.
std::vector<std::uint8_t> filled (std::uint8_t value, std::size_t size = 512)
{
    return std::vector<std::uint8_t> (size, value);
}
}

TEST (ConsoleDataMailbox, HandsOverTheLatestBlockOnce)
{
    ConsoleDataMailbox box;
    ConsoleDataBlock out;

    EXPECT_FALSE (box.take (out));

    const auto first = filled (1), second = filled (2);
    EXPECT_TRUE (box.publish (first.data(), first.size()));
    EXPECT_TRUE (box.publish (second.data(), second.size()));
    // The second publish overwrote the first before any take, so exactly one replacement is
    // counted.
    EXPECT_EQ (box.replacedUntaken(), 1u);

    ASSERT_TRUE (box.take (out));
    EXPECT_EQ (out.bytes[0], 2);
    EXPECT_EQ (out.bytes[511], 2);
    EXPECT_FALSE (box.take (out));
    EXPECT_FALSE (box.hasNew());
}

TEST (ConsoleDataMailbox, MessagesOfAnyOtherSizeAreDroppedAndCounted)
{
    ConsoleDataMailbox box;
    ConsoleDataBlock out;

    for (std::size_t size : { 0u, 8u, 511u, 513u, 1024u })
    {
        const auto m = filled (7, size);
        EXPECT_FALSE (box.publish (m.data(), size)) << size;
    }

    EXPECT_EQ (box.droppedForSize(), 5u);
    EXPECT_FALSE (box.take (out));

    // A short message does not disturb the block already waiting.
    const auto good = filled (9), shortOne = filled (1, 100);
    box.publish (good.data(), good.size());
    box.publish (shortOne.data(), shortOne.size());
    ASSERT_TRUE (box.take (out));
    EXPECT_EQ (out.bytes[0], 9);
    EXPECT_EQ (out.bytes[511], 9);
}

// A fast writer against a reader that takes whenever it can: every block taken
// must be one the writer wrote whole, and never an older one than before.
TEST (ConsoleDataMailbox, NeverHandsOverATornBlock)
{
    ConsoleDataMailbox box;
    std::atomic<bool> done { false };
    constexpr int blocks = 200000;

    std::thread writer ([&]
    {
        std::vector<std::uint8_t> block (512);
        for (int i = 0; i < blocks; ++i)
        {
            // The serial goes in the first four bytes and its low byte fills the other 508, so a
            // block mixed from two writes shows up: serial 300 fills bytes 4..511 with 44, since
            // 300 & 0xff = 44.
            std::memcpy (block.data(), &i, sizeof (i));
            std::fill (block.begin() + 4, block.end(), (std::uint8_t) (i & 0xff));
            box.publish (block.data(), block.size());
        }
        done = true;
    });

    int taken = 0, torn = 0, notNewer = 0, lastSerial = -1;
    ConsoleDataBlock out;

    // Reading continues after the writer finishes until the last published block is taken, so
    // lastSerial can reach blocks - 1.
    while (! done.load() || box.hasNew())
    {
        if (! box.take (out))
            continue;

        ++taken;
        int serial = 0;
        std::memcpy (&serial, out.bytes.data(), sizeof (serial));

        for (std::size_t i = 4; i < out.bytes.size(); ++i)
            if (out.bytes[i] != (std::uint8_t) (serial & 0xff))
            {
                ++torn;
                break;
            }

        // Serials must strictly increase between takes; an equal serial would mean one block was
        // handed out twice.
        if (serial <= lastSerial)
            ++notNewer;
        lastSerial = serial;
    }

    writer.join();
    EXPECT_GT (taken, 0);
    EXPECT_EQ (torn, 0);
    EXPECT_EQ (notNewer, 0);
    EXPECT_EQ (lastSerial, blocks - 1);
}

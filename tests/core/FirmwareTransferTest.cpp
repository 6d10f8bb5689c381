/*
 * Drives FirmwareTransfer through whole and interrupted transfers, using a recorder that stores
 * each pushed message as four values and checks them mostly by the second value. The harness
 * treats an odd currentStep as waiting for an answer from the interface and an even one as ready
 * to send, so runToEnd alternates acknowledge and tick until lastQueued. Reaching lastQueued is
 * not the end: only after entriesDrained does the step become done and finishIfDone report true.
 */
#include <gtest/gtest.h>
#include "core/FirmwareTransfer.h"

namespace
{
// One pushed message; operator== compares all four fields so EXPECT_EQ and std::find can match
// whole messages.
struct Entry
{
    juce::uint32 kind, n, high, low;
    bool operator== (const Entry& o) const { return kind == o.kind && n == o.n && high == o.high && low == o.low; }
};

struct Recorder
{
    std::vector<Entry> entries;
    // The lambda captures this, so the Recorder must outlive every call the transfer makes through
    // the returned Push.
    FirmwareTransfer::Push push()
    {
        return [this] (juce::uint32 k, juce::uint32 n, juce::uint32 h, juce::uint32 l) { entries.push_back ({ k, n, h, l }); };
    }
    // Counts messages whose second value is n, e.g. every data message (68) regardless of its
    // bytes.
    int count (juce::uint32 n) const
    {
        return (int) std::count_if (entries.begin(), entries.end(), [n] (const Entry& e) { return e.n == n; });
    }
};

// Image of the given size with every byte set to fill; an all-0x11 image keeps data bytes apart
// from the zero padding.
juce::MemoryBlock imageOf (size_t size, juce::uint8 fill = 0x11)
{
    juce::MemoryBlock m (size);
    m.fillWith (fill);
    return m;
}

/** Plays an interface that acknowledges every waiting step until the last message is queued. */
void runToEnd (FirmwareTransfer& t, Recorder& r)
{
    // The guard ends the loop after 100000 rounds so a transfer that never reaches lastQueued
    // fails the test instead of hanging.
    for (int guard = 0; guard < 100000 && t.currentStep() != FirmwareTransfer::lastQueued; ++guard)
    {
        // Odd steps answer with acceptance (1); even steps let the transfer push its next
        // messages.
        if (t.currentStep() % 2 == 1)
            t.acknowledge (1);
        else
            t.tick (r.push());
    }
}
} // namespace

TEST (FirmwareTransfer, WholeTransferOfAPartialLastBlock)
{
    FirmwareTransfer t;
    Recorder r;
    auto image = imageOf (1000);
    static_cast<juce::uint8*> (image.getData())[999] = 0xc8;
    t.prepare (image, 1);
    // 1000 bytes fill four blocks, the last one partly, which matches 256 data messages per block
    // counted below.
    EXPECT_EQ (t.getBlocksTotal(), 4);
    ASSERT_TRUE (t.begin (r.push()));
    // begin pushes the opening message at once, carrying the level (1) in its low value.
    EXPECT_EQ (r.entries.front(), (Entry { 64, 64, 0, 1 }));

    runToEnd (t, r);
    EXPECT_EQ (r.count (65), 4);
    // Data is sent whole blocks at a time, so 1024 data messages go out for 1000 bytes.
    EXPECT_EQ (r.count (68), 4 * 256);
    EXPECT_EQ (r.count (69), 4);
    EXPECT_EQ (r.entries.back(), (Entry { 64, 72, 0, 0 }));
    EXPECT_EQ (t.getBlocksRemaining(), 0);

    // The image's last byte is C8; the 24 bytes after it are padding zeros.
    std::vector<Entry> data;
    for (auto& e : r.entries)
        if (e.n == 68)
            data.push_back (e);
    // Byte C8 (200) is split as 1 * 128 + 0x48, a top bit in the high value and seven bits in the
    // low one.
    EXPECT_EQ (data[999], (Entry { 64, 68, 1, 0x48 }));
    for (size_t i = 1000; i < data.size(); ++i)
        EXPECT_EQ (data[i], (Entry { 64, 68, 0, 0 }));

    // Address messages announce 15000 hex.
    auto header = std::find (r.entries.begin(), r.entries.end(), Entry { 64, 65, 0, 0 });
    ASSERT_NE (header, r.entries.end());
    // The three messages after the 65 header carry the address in the order 65, 66, 67.
    EXPECT_EQ (*(header + 1), (Entry { 64, 66, 0, 5 }));
    EXPECT_EQ (*(header + 2), (Entry { 64, 67, 0x20, 0 }));

    // At lastQueued the transfer is not finished until the queue reports drained.
    EXPECT_FALSE (t.finishIfDone());
    t.entriesDrained();
    EXPECT_EQ (t.currentStep(), FirmwareTransfer::done);
    EXPECT_FLOAT_EQ (t.progress(), 1.0f);
    EXPECT_TRUE (t.finishIfDone());
    EXPECT_FALSE (t.isRunning());
}

TEST (FirmwareTransfer, LevelTwoOpensAndClosesWithItsLevel)
{
    FirmwareTransfer t;
    Recorder r;
    t.prepare (imageOf (512), 2);
    // 512 bytes make exactly two full blocks.
    EXPECT_EQ (t.getBlocksTotal(), 2);
    t.begin (r.push());
    runToEnd (t, r);
    EXPECT_EQ (r.entries.front(), (Entry { 64, 64, 0, 2 }));
    EXPECT_NE (std::find (r.entries.begin(), r.entries.end(), Entry { 64, 70, 0, 2 }), r.entries.end());
}

TEST (FirmwareTransfer, AnswersByStep)
{
    FirmwareTransfer t;
    Recorder r;
    t.prepare (imageOf (256), 1);
    t.begin (r.push());
    EXPECT_EQ (t.currentStep(), 1);
    t.acknowledge (1);
    EXPECT_EQ (t.currentStep(), 2);
    t.acknowledge (1);                       // while sending: nothing
    EXPECT_EQ (t.currentStep(), 2);
    t.acknowledge (0);                       // a refusal restarts
    EXPECT_EQ (t.currentStep(), 0);

    runToEnd (t, r);
    EXPECT_EQ (t.getBlocksRemaining(), 0);

    // A block acceptance at the block end with nothing left goes to closing.
    FirmwareTransfer u;
    Recorder r2;
    u.prepare (imageOf (256), 1);
    u.begin (r2.push());
    // Steps the transfer by hand to 11, the step at the end of the one and only block.
    while (u.currentStep() != 11)
        (u.currentStep() % 2 == 1) ? u.acknowledge (1) : u.tick (r2.push());
    u.blockAccepted();
    EXPECT_EQ (u.currentStep(), 12);
}

TEST (FirmwareTransfer, RefusalAfterTheLastBlockNeverSendsBeyondTheImage)
{
    FirmwareTransfer t;
    Recorder r;
    t.prepare (imageOf (256), 1);
    t.begin (r.push());
    while (t.currentStep() != 11)
        (t.currentStep() % 2 == 1) ? t.acknowledge (1) : t.tick (r.push());
    // A refusal at that point restarts the transfer after all blocks were already sent.
    t.acknowledge (0);
    r.entries.clear();
    runToEnd (t, r);
    EXPECT_EQ (r.count (65), 0);
    EXPECT_EQ (r.count (68), 0);
    // The restarted run only reopens and closes: it begins with 64 and ends with 72.
    EXPECT_EQ (r.entries.front().n, 64u);
    EXPECT_EQ (r.entries.back().n, 72u);
}

TEST (FirmwareTransfer, EmptyImageRefusedAndIdleProgressIsZero)
{
    FirmwareTransfer t;
    Recorder r;
    t.prepare ({}, 1);
    // An empty image is refused and nothing is pushed.
    EXPECT_FALSE (t.begin (r.push()));
    EXPECT_FALSE (t.isRunning());
    EXPECT_TRUE (r.entries.empty());
    EXPECT_EQ (t.progress(), 0.0f);

    t.prepare (imageOf (300), 3);
    t.begin (r.push());
    t.cancel();
    EXPECT_FALSE (t.isRunning());
    EXPECT_EQ (t.getBlocksRemaining(), 0);
    // close clears the prepared level and block count back to 0, not just the running state.
    t.close();
    EXPECT_EQ (t.getLevel(), 0);
    EXPECT_EQ (t.getBlocksTotal(), 0);
}

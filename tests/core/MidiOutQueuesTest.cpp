/*
 * Tests the outgoing MIDI path in three layers: the fixed-size circularBuffer ring, MidiOutQueues
 * with its typed queues, writer helpers and drain, and MidiThread's keep-alive timer. A Recorder
 * supplies the DrainContext, collecting each sent message and log line and holding the keep-alive
 * flag that drain reads and clears. drain takes a bounded number of entries from each queue per
 * call in a fixed order, so tests call it repeatedly and check both what was sent and what stays
 * queued. Firmware mode and fields above 127 change which entries leave.
 */
#include <gtest/gtest.h>
#include "core/MidiOutQueues.h"
#include "core/MidiThread.h"

#include <vector>
#include <thread>

namespace
{
struct Recorder
{
    std::vector<std::vector<uint8_t>> messages;
    juce::StringArray logLines;
    std::atomic<bool> keepAlive { false };

    // Every send is asserted to be a three-byte message with timestamp 0, so any other shape sent
    // by drain fails the test.
    MidiOutQueues::DrainContext context (bool automationOn = false, bool firmwareMode = false)
    {
        MidiOutQueues::DrainContext ctx;
        ctx.automationOn = automationOn;
        ctx.firmwareMode = firmwareMode;
        ctx.keepAlivePending = &keepAlive;
        ctx.send = [this] (const juce::MidiMessage& m) {
            EXPECT_EQ (m.getRawDataSize(), 3);
            EXPECT_EQ (m.getTimeStamp(), 0.0);
            messages.emplace_back (m.getRawData(), m.getRawData() + m.getRawDataSize());
        };
        ctx.log = [this] (const juce::String& s) { logLines.add (s); };
        return ctx;
    }

    // The first byte of each message, which is enough to read the order.
    std::string statuses() const
    {
        std::string s;
        // 'N' for note-on 0x98, 'n' for note-off 0x88, 'C' for anything else, the controller
        // messages here.
        for (auto& m : messages)
            s += m[0] == 0x98 ? 'N' : m[0] == 0x88 ? 'n' : 'C';
        return s;
    }
};
} // namespace

TEST (CircularBuffer, CapacityStatusAndWrapAround)
{
    auto q = std::make_unique<circularBuffer>();
    // 4096 pushes fill the ring exactly, and the status stays 0 while pushes succeed.
    for (uint32_t i = 0; i < 4096; ++i)
        ASSERT_TRUE (q->push (i, i + 1, i + 2, i + 3));
    EXPECT_EQ (q->getCount(), 4096);
    EXPECT_EQ (q->getStatus(), 0);

    // A push on a full ring fails, leaves the count at 4096 and sets status -1; the next
    // successful pop clears it back to 0.
    EXPECT_FALSE (q->push (9, 9, 9, 9));
    EXPECT_EQ (q->getStatus(), -1);
    EXPECT_EQ (q->getCount(), 4096);

    MidiOutEntry e;
    ASSERT_TRUE (q->pop (e));
    EXPECT_EQ (q->getStatus(), 0);
    EXPECT_EQ (e.f0, 0u);
    EXPECT_EQ (e.f3, 3u);

    // The freed slot is reused at the wrap point and order is kept.
    ASSERT_TRUE (q->push (5000, 0, 0, 0));
    for (uint32_t i = 1; i < 4096; ++i)
    {
        ASSERT_TRUE (q->pop (e));
        ASSERT_EQ (e.f0, i);
    }
    ASSERT_TRUE (q->pop (e));
    EXPECT_EQ (e.f0, 5000u);
    EXPECT_FALSE (q->pop (e));
}

TEST (CircularBuffer, TwoProducersAndOneConsumerLoseNothing)
{
    // Constructed with true, the form this test drives from two producer threads while this thread
    // pops.
    auto q = std::make_unique<circularBuffer> (true);
    constexpr uint32_t perProducer = 20000;
    std::atomic<int> done { 0 };

    auto produce = [&] (uint32_t tag) {
        // A push that fails on a full ring is retried with the same i, so each producer delivers 0
        // to 19999 exactly once.
        for (uint32_t i = 0; i < perProducer;)
            if (q->push (tag, i, ~i, tag ^ i))
                ++i;
        ++done;
    };

    std::thread a (produce, 1u), b (produce, 2u);
    uint32_t next[3] = { 0, 0, 0 };
    MidiOutEntry e;
    // The loop ends only when both producers are done and the ring is empty, so entries pushed
    // just before done rises are still popped.
    while (done < 2 || q->getCount() > 0)
    {
        if (! q->pop (e))
            continue;
        ASSERT_TRUE (e.f0 == 1 || e.f0 == 2);
        // Per tag, f1 must arrive in push order with no gaps, and f2 and f3 must match f1, so no
        // entry mixes fields from both producers.
        ASSERT_EQ (e.f1, next[e.f0]++);
        ASSERT_EQ (e.f2, ~e.f1);
        ASSERT_EQ (e.f3, e.f0 ^ e.f1);
    }
    a.join();
    b.join();
    EXPECT_EQ (next[1], perProducer);
    EXPECT_EQ (next[2], perProducer);
}

TEST (MidiOutQueues, EmptyDrainSendsNothing)
{
    auto q = std::make_unique<MidiOutQueues>();
    Recorder r;
    const auto result = q->drain (r.context());
    EXPECT_EQ (result.messagesSent, 0);
    EXPECT_TRUE (r.messages.empty());
}

TEST (MidiOutQueues, QuotasAndOrderPerDrainCall)
{
    auto q = std::make_unique<MidiOutQueues>();
    Recorder r;

    for (uint32_t i = 0; i < 10; ++i)
        q->MotorTargetQueue.push (i, 100, 0, 1);
    // queueRegisterCommand puts one entry on CommandQueue per call.
    for (int i = 0; i < 3; ++i)
        q->queueRegisterCommand (70, 0, i);
    for (uint32_t i = 0; i < 6; ++i)
        q->PlainCcQueue.push (6, 0, i, 0);
    for (uint32_t i = 0; i < 10; ++i)
        q->DirectPositionQueue.push (i, 1, 0, 0);
    q->queueChannelRegisterForAll (16, 5);
    // 24 channels queue three bank entries, one per eight channels, matching 7 giving 0 and 48
    // giving 6 in the Writers test.
    q->queueBankMessages (24, 0);
    q->MixActionQueue.push (48, 1, 0, 1);

    q->drain (r.context());
    // 4 targets, 1 command, 4 controllers, 8 positions, 16 channel registers, 1 bank.
    EXPECT_EQ (r.statuses(), std::string ("NnNnNnNn") + "CCCC" + "CCCC" + "NnNnNnNnNnNnNnNn"
                                 + std::string (48, 'C') + "CCCC");
    EXPECT_EQ (r.messages.size(), 8u + 4 + 4 + 16 + 48 + 4);
    // Left over: 6 targets, 2 commands, 2 controllers, 2 positions, no registers, 2 bank entries
    // and the mix action, which this default context does not drain.
    EXPECT_EQ (q->MotorTargetQueue.getCount(), 6);
    EXPECT_EQ (q->CommandQueue.getCount(), 2);
    EXPECT_EQ (q->PlainCcQueue.getCount(), 2);
    EXPECT_EQ (q->DirectPositionQueue.getCount(), 2);
    EXPECT_EQ (q->ChannelRegisterQueue.getCount(), 0);
    EXPECT_EQ (q->BankRefreshQueue.getCount(), 2);
    EXPECT_EQ (q->MixActionQueue.getCount(), 1);

    // Ten targets leave as 4, 4, 2, each ahead of that call's command.
    r.messages.clear();
    q->drain (r.context());
    EXPECT_EQ (r.statuses().substr (0, 12), "NnNnNnNnCCCC");
    r.messages.clear();
    q->drain (r.context());
    EXPECT_EQ (r.statuses().substr (0, 8), "NnNnCCCC");
    EXPECT_EQ (q->MotorTargetQueue.getCount(), 0);
}

TEST (MidiOutQueues, KeepAliveIsQueuedThenSentAsOneController)
{
    auto q = std::make_unique<MidiOutQueues>();
    Recorder r;
    r.keepAlive = true;

    // The first drain only moves the pending keep-alive into the bank queue and clears the flag;
    // the second sends it as controller 99 with value 127.
    q->drain (r.context());
    EXPECT_TRUE (r.messages.empty());
    EXPECT_FALSE (r.keepAlive);
    q->drain (r.context());
    ASSERT_EQ (r.messages.size(), 1u);
    EXPECT_EQ (r.messages[0], (std::vector<uint8_t> { 0xb1, 0x63, 0x7f }));
}

TEST (MidiOutQueues, FirmwareModeDrainsOnlyTheFirmwareQueueAndKeepsTheKeepAliveArmed)
{
    auto q = std::make_unique<MidiOutQueues>();
    Recorder r;
    r.keepAlive = true;
    q->queueRegisterCommand (70, 0, 1);
    for (uint32_t i = 0; i < 6; ++i)
        q->FirmwareUploadQueue.push (64, 65, i, i);

    // Firmware mode sends four firmware entries of four messages each per call, leaves the command
    // queued and does not consume the keep-alive flag.
    auto result = q->drain (r.context (false, true));
    EXPECT_EQ (result.firmwareEntriesSent, 4);
    EXPECT_EQ (r.messages.size(), 16u);
    EXPECT_EQ (q->CommandQueue.getCount(), 1);
    EXPECT_TRUE (r.keepAlive);

    // The second call sends the last two entries (8 messages, 24 in all), and the third finds the
    // queue empty.
    q->drain (r.context (false, true));
    result = q->drain (r.context (false, true));
    EXPECT_EQ (result.firmwareEntriesSent, 0);
    EXPECT_EQ (r.messages.size(), 24u);

    // Back out of firmware mode, the pending keep-alive goes into the bank queue.
    q->drain (r.context());
    EXPECT_FALSE (r.keepAlive);
    EXPECT_EQ (q->BankRefreshQueue.getCount(), 1);
}

TEST (MidiOutQueues, NoDataByteAbove7FLeavesTheDrain)
{
    auto q = std::make_unique<MidiOutQueues>();
    Recorder r;
    // 255 marks fader 3 as unmapped.
    q->setFaderAddress (3, 255);
    q->DirectPositionQueue.push (3, 500, 0, 0);    // unmapped: skipped quietly
    q->DirectPositionQueue.push (200, 500, 0, 0);  // beyond the table: skipped
    q->queueControlCommand (q->CommandQueue, 130, 1);
    q->PlainCcQueue.push (6, 0, 200, 0);
    q->DirectPositionQueue.push (4, 500, 0, 0);    // a good one still goes

    const auto result = q->drain (r.context());
    // Only command 130 and controller value 200 count as dropped, each with a log line; the two
    // positions are skipped without counting, and the good one leaves as a note-on then 0x88, 4,
    // 500 & 0x7f = 0x74.
    EXPECT_EQ (result.entriesDropped, 2);
    EXPECT_EQ (q->getDroppedCount(), 2u);
    EXPECT_EQ (r.logLines.size(), 2);
    EXPECT_TRUE (r.logLines[0].contains ("130"));
    ASSERT_EQ (r.messages.size(), 2u);
    EXPECT_EQ (r.messages[1], (std::vector<uint8_t> { 0x88, 0x04, 500 & 0x7f }));
}

TEST (MidiOutQueues, Writers)
{
    auto q = std::make_unique<MidiOutQueues>();
    MidiOutEntry e;

    // The default table maps 0 to 95 to themselves, gives 0 at 96 and 255 for 200, beyond the
    // table.
    EXPECT_EQ (q->getFaderAddress (0), 0);
    EXPECT_EQ (q->getFaderAddress (95), 95);
    EXPECT_EQ (q->getFaderAddress (96), 0);
    EXPECT_EQ (q->getFaderAddress (200), 255);

    // One servo parameter becomes four plain controllers: 99 with 34, 98 with the fader 5, 6 with
    // 1 and 38 with 2.
    q->queueServoParameter (5, 1, 2);
    int expected[4][3] = { { 99, 0, 34 }, { 98, 0, 5 }, { 6, 0, 1 }, { 38, 0, 2 } };
    for (auto& x : expected)
    {
        ASSERT_TRUE (q->PlainCcQueue.pop (e));
        EXPECT_EQ (e.f0, (uint32_t) x[0]);
        EXPECT_EQ (e.f2, (uint32_t) x[2]);
    }

    struct ModeCase { int request, bankMode; uint32_t command, value; };
    // Each case gives a mode request and bank mode and expects command 32 with the listed number
    // in f1 and value in f3; request 8 with bank mode 1 yields 69 with value 4, the number request
    // 4 gives with value 0.
    const ModeCase modes[] = { { 0, 0, 64, 1 }, { 0, 1, 68, 1 }, { 1, 0, 72, 1 }, { 1, 1, 71, 1 }, { 2, 0, 73, 0 },
                               { 3, 0, 65, 1 }, { 3, 1, 67, 1 }, { 4, 0, 69, 0 }, { 8, 1, 69, 4 } };
    for (auto& m : modes)
    {
        SCOPED_TRACE (testing::Message() << "request " << m.request << " bank " << m.bankMode);
        ASSERT_TRUE (q->queueModeCommand (m.request, m.bankMode));
        ASSERT_TRUE (q->CommandQueue.pop (e));
        EXPECT_EQ (e.f0, 32u);
        EXPECT_EQ (e.f1, m.command);
        EXPECT_EQ (e.f3, m.value);
    }
    // An unknown request (9) returns false and queues nothing.
    EXPECT_FALSE (q->queueModeCommand (9, 0));
    EXPECT_EQ (q->CommandQueue.getCount(), 0);

    // A motor target whose last argument is 0 is refused; with 1 it is queued and carries that 1
    // in f3.
    EXPECT_FALSE (q->queueMotorTarget (3, 500, 1, 0));
    EXPECT_TRUE (q->queueMotorTarget (3, 500, 1, 1));
    ASSERT_TRUE (q->MotorTargetQueue.pop (e));
    EXPECT_EQ (e.f3, 1u);

    // The first two arguments keep their low eight bits: 0x1ff becomes 0xff and 0x180 becomes
    // 0x80.
    q->queueRegisterCommand (0x1ff, 0x180, 0x7f);
    ASSERT_TRUE (q->CommandQueue.pop (e));
    EXPECT_EQ (e.f1, 0xffu);
    EXPECT_EQ (e.f2, 0x80u);

    // queueBankMessages returns how many entries it queued: 0 for 7 channels, 6 for 48.
    EXPECT_EQ (q->queueBankMessages (7, 0), 0);
    EXPECT_EQ (q->queueBankMessages (48, 255), 6);
    EXPECT_EQ (q->queueChannelRegisterForAll (48, 5), 48);
}

TEST (MidiThread, ArmsTheKeepAliveOncePerIntervalAndStopsPromptly)
{
    // Built with 40; once started, the thread arms the keep-alive on its own, and polling
    // takeKeepAlive every 2 ms for 450 ms counts how often it was armed.
    MidiThread thread (40);
    EXPECT_EQ (thread.getThreadName(), "Midi thread");
    thread.startThread();

    int armed = 0;
    const auto start = juce::Time::getMillisecondCounter();
    while (juce::Time::getMillisecondCounter() - start < 450)
    {
        if (thread.takeKeepAlive())
            ++armed;
        juce::Thread::sleep (2);
    }
    // About ten intervals of 41 ms; never armed more often than that.
    EXPECT_GE (armed, 6);
    EXPECT_LE (armed, 11);

    const auto stopStart = juce::Time::getMillisecondCounter();
    // stopThread with the class's own timeout must succeed, and in under 200 ms, even if the
    // thread is between arms.
    EXPECT_TRUE (thread.stopThread (MidiThread::stopTimeoutMs));
    EXPECT_LT (juce::Time::getMillisecondCounter() - stopStart, 200u);
}

TEST (MidiThread, OnePassWaitsTheIntervalThenArms)
{
    MidiThread thread (30);
    const auto start = juce::Time::getMillisecondCounterHiRes();
    // One waitAndArm on the calling thread returns after at least the 30 ms interval (29 allows
    // timer rounding) and arms once, so a second take finds the flag cleared.
    thread.waitAndArm();
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, 29.0);
    EXPECT_TRUE (thread.takeKeepAlive());
    EXPECT_FALSE (thread.takeKeepAlive());
}

/*
 * Tests the FIFO-based link to a peer process played by a fake. FifoPipeClient is checked for
 * which files it will open and for how sends behave when the reader is full or gone. CorvalaPipes
 * is then driven through LinkHarness passes and ticks: console data the fake sends goes through
 * the pipes into a mailbox, the harness takes and parses it, and control register replies (hellos)
 * and fader data travel back to the fake. CleanPipeFolder empties the shared pipe folder before
 * and after each test, so FIFOs left by one test cannot let another connect.
 */
#include <gtest/gtest.h>
#include "engine/CorvalaPipes.h"
#include "engine/support/FakeCorvala.h"
#include "engine/support/LinkHarness.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::FakeCorvala;
using testsupport::LinkHarness;

namespace
{
template <typename Predicate>
bool waitUntil (Predicate&& p, int timeoutMs = 2000)
{
    // The deadline is an unsigned millisecond count; the predicate is polled every millisecond and
    // false is returned once the deadline passes.
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! p())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::Thread::sleep (1);
    }
    return true;
}

/** Removes whatever a test left in the pipe folder. */
struct CleanPipeFolder
{
    CleanPipeFolder()  { clean(); }
    ~CleanPipeFolder() { clean(); }
    static void clean()
    {
        // unlink on a symlink removes the link itself, not its target, and links are not followed
        // while listing.
        for (const auto& f : PlatformPaths::pipeFolder().findChildFiles (juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no))
            ::unlink (f.getFullPathName().toRawUTF8());
    }
};

bool makeFifoPair (const juce::String& base)
{
    // Both FIFOs are readable and writable only by the owner; false if either mkfifo fails, e.g.
    // because the path already exists.
    return ::mkfifo ((base + "_in").toRawUTF8(), 0600) == 0 && ::mkfifo ((base + "_out").toRawUTF8(), 0600) == 0;
}

/** The harness over real pipes, plus a way to hand Corvala's blocks in step by step. */
struct RealLink
{
    CorvalaPipes pipes;
    LinkHarness h { pipes };

    /** Lets the block Corvala just sent reach the mailbox, then ticks. */
    bool deliver (FakeCorvala& corvala, const ConsoleDataBlock& block, int ticks = 1)
    {
        // Ticks run only after the mailbox shows the new block, so a harness pass cannot run ahead
        // of the delivery; false if the send fails or nothing arrives within two seconds.
        if (! corvala.sendConsoleData (block))
            return false;
        if (! waitUntil ([this] { return pipes.consoleDataMailbox().hasNew(); }))
            return false;
        h.run (ticks);
        return true;
    }

    /** Brings the link up and past its first running pass, with the first
        block (applied whole) already taken. */
    bool bringUp (FakeCorvala& corvala)
    {
        // Three passes bring the link to running, as BringUpPutsTheHelloOnTheWire shows pass by
        // pass; an empty block is then delivered, and one more pass and tick let the harness apply
        // it as the whole first block.
        h.runPasses (3);
        if (h.link.state() != ConnectionState::running)
            return false;
        ConsoleDataBlock idle;
        if (! deliver (corvala, idle))
            return false;
        h.runPasses (1);
        h.run (1);
        return h.wholeBlocks == 1;
    }
};

ConsoleDataBlock registerBlock (int selector)
{
    // A block carrying only a register selector with the register section flagged.
    ConsoleDataBlock b;
    b.setRegisterSelector ((std::uint8_t) selector);
    b.setChangeFlags (LinkProtocol::flagRegisters);
    return b;
}
} // namespace

TEST (FifoPipeClient, ConnectsOnlyToAPairOfTheUsersOwnFifos)
{
    CleanPipeFolder clean;
    const auto dir = PlatformPaths::pipeFolder();
    const auto base = [&dir] (const char* n) { return dir.getChildFile (n).getFullPathName(); };

    // Missing altogether, or half missing.
    EXPECT_FALSE (FifoPipeClient ("Missing", FifoPipeClient::Direction::receive).connect());
    // Only the _out half exists, so connect must still fail.
    ASSERT_EQ (::mkfifo ((base ("Half") + "_out").toRawUTF8(), 0600), 0);
    EXPECT_FALSE (FifoPipeClient ("Half", FifoPipeClient::Direction::receive).connect());

    // Regular files in place of FIFOs.
    dir.getChildFile ("Plain_in").replaceWithText ("x");
    dir.getChildFile ("Plain_out").replaceWithText ("x");
    EXPECT_FALSE (FifoPipeClient ("Plain", FifoPipeClient::Direction::receive).connect());

    // Links to genuine FIFOs are not followed.
    ASSERT_TRUE (makeFifoPair (base ("Real")));
    ASSERT_EQ (::symlink ((base ("Real") + "_in").toRawUTF8(), (base ("Linked") + "_in").toRawUTF8()), 0);
    ASSERT_EQ (::symlink ((base ("Real") + "_out").toRawUTF8(), (base ("Linked") + "_out").toRawUTF8()), 0);
    // The symlink itself is rejected although its target is a genuine FIFO.
    EXPECT_FALSE (FifoPipeClient::isUserOwnedFifo (base ("Linked") + "_in"));
    EXPECT_FALSE (FifoPipeClient ("Linked", FifoPipeClient::Direction::receive).connect());

    // The genuine pair is accepted.
    EXPECT_TRUE (FifoPipeClient::isUserOwnedFifo (base ("Real") + "_in"));
    FifoPipeClient real ("Real", FifoPipeClient::Direction::receive);
    EXPECT_TRUE (real.connect());
    EXPECT_TRUE (real.isConnected());
    real.disconnect();
    EXPECT_FALSE (real.isConnected());
}

TEST (FifoPipeClient, SendsAreBoundedWhenNobodyReadsAndSurviveAVanishedReader)
{
    CleanPipeFolder clean;
    const auto base = PlatformPaths::pipePath ("Slow");
    ASSERT_TRUE (makeFifoPair (base));

    // Stale pair: no reader at all, the connect fails at once.
    FifoPipeClient client ("Slow", FifoPipeClient::Direction::send);
    // No process holds the read end, so connect must return within 50 ms instead of blocking on
    // the open.
    auto start = juce::Time::getMillisecondCounterHiRes();
    EXPECT_FALSE (client.connect());
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 50.0);

    // A reader that never reads: the FIFO fills, then every send gives up in time.
    const int reader = ::open ((base + "_in").toRawUTF8(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE (reader, 0);
    ASSERT_TRUE (client.connect());

    std::vector<std::uint8_t> payload (512, 0x42);
    int sent = 0, refused = 0;
    double longest = 0;
    for (int i = 0; i < 200; ++i)
    {
        start = juce::Time::getMillisecondCounterHiRes();
        (client.send (payload.data(), payload.size(), 5) ? sent : refused)++;
        longest = std::max (longest, juce::Time::getMillisecondCounterHiRes() - start);
    }
    EXPECT_GT (sent, 0);
    EXPECT_GT (refused, 0);
    EXPECT_LT (longest, 100.0);

    // Only whole frames went in: read them back and count.
    std::vector<std::uint8_t> all;
    std::uint8_t buf[4096];
    for (ssize_t n; (n = ::read (reader, buf, sizeof (buf))) > 0;)
        all.insert (all.end(), buf, buf + n);
    // Each accepted 512-byte payload comes back as 520 bytes, so every frame adds 8 bytes and no
    // partial frame was written.
    EXPECT_EQ (all.size(), (std::size_t) sent * 520u);

    // The reader goes away: a send fails (no SIGPIPE ends the process) and
    // does not hang.
    ::close (reader);
    start = juce::Time::getMillisecondCounterHiRes();
    EXPECT_FALSE (client.send (payload.data(), payload.size()));
    EXPECT_FALSE (client.send (payload.data(), payload.size()));
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 50.0);

    // Oversized payloads could be torn, so they are refused outright.
    std::vector<std::uint8_t> big (8192, 1);
    EXPECT_FALSE (client.send (big.data(), big.size()));
}

TEST (CorvalaPipes, WithoutCorvalaTheLinkStaysDownAndNothingBlocks)
{
    CleanPipeFolder clean;
    RealLink l;
    const auto start = juce::Time::getMillisecondCounterHiRes();
    // With no FIFOs present, six passes and 60 ticks with register and fader messages queued must
    // finish under one second and leave the link notLinked.
    l.h.runPasses (6);
    l.h.link.controlRegisterQueue.push ({ 36, 1 });
    l.h.link.faderDataQueue.push ({ 1, 1, 1 });
    l.h.run (60);

    EXPECT_EQ (l.h.link.state(), ConnectionState::notLinked);
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 1000.0);
}

TEST (CorvalaPipes, StaleFifosOfAQuitCorvalaHoldTheLinkAtStateOne)
{
    CleanPipeFolder clean;
    for (auto* name : { LinkProtocol::consoleDataPipeName, LinkProtocol::faderDataPipeName, LinkProtocol::controlRegisterPipeName })
        ASSERT_TRUE (makeFifoPair (PlatformPaths::pipePath (name)));

    RealLink l;
    const auto start = juce::Time::getMillisecondCounterHiRes();
    l.h.runPasses (5);
    l.h.link.controlRegisterQueue.push ({ 36, 1 });
    l.h.run (60);

    // The link reaches its first open state, but with no process behind the FIFOs it gets no
    // further, and the queued register message does not block the ticks.
    EXPECT_EQ (l.h.link.state(), ConnectionState::consoleDataOpen);
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 1000.0);
}

TEST (CorvalaPipes, BringUpPutsTheHelloOnTheWire)
{
    CleanPipeFolder clean;
    FakeCorvala corvala;
    ASSERT_TRUE (corvala.created);
    RealLink l;

    l.h.runPasses (1);
    EXPECT_EQ (l.h.link.state(), ConnectionState::consoleDataOpen);
    l.h.runPasses (1);
    EXPECT_EQ (l.h.link.state(), ConnectionState::allPipesOpen);
    l.h.runPasses (1);
    EXPECT_EQ (l.h.link.state(), ConnectionState::running);
    l.h.run (30);

    ASSERT_TRUE (corvala.waitForControlRegisters (1));
    // The hello is checked only at the bytes shown, as the fake received them.
    const auto hello = corvala.receivedControlRegisters()[0];
    ASSERT_EQ (hello.getSize(), 512u);
    EXPECT_EQ (hello[0], 0);
    EXPECT_EQ (hello[1], 0);
    EXPECT_EQ (hello[15], 3);
    EXPECT_EQ (hello[127], 1);

    // Fader data reaches Corvala too, masks and records in place.
    l.h.link.faderDataQueue.push ({ 70, FaderDataMessage::wordA (1, false, 100), 5 });
    l.h.run (15);
    ASSERT_TRUE (corvala.waitForFaderData (1));
    const auto fader = corvala.receivedFaderData()[0];
    ASSERT_EQ (fader.getSize(), 512u);
    EXPECT_EQ ((std::uint8_t) fader[280], 0x64);
    EXPECT_EQ ((std::uint8_t) fader[281], 0x08);
    EXPECT_EQ ((std::uint8_t) fader[282], 5);
    EXPECT_EQ ((std::uint8_t) fader[511], 0x01);
}

TEST (CorvalaPipes, ConsoleDataReachesTheParserAndEachRegisterBlockGetsOneHello)
{
    CleanPipeFolder clean;
    FakeCorvala corvala;
    RealLink l;
    ASSERT_TRUE (l.bringUp (corvala));
    l.h.run (60);
    ASSERT_TRUE (corvala.waitForControlRegisters (2));   // link-up hello, answer to the whole block
    const auto hellosBefore = corvala.receivedControlRegisters().size();

    ConsoleDataBlock words;
    words.setChannelWord (2, ChannelWord { 400, 1, 1, 0, 0 }.encode());
    words.setChangeFlags (LinkProtocol::flagChannelWords);
    ASSERT_TRUE (l.deliver (corvala, words));
    EXPECT_EQ (l.h.mirror.consolePosition[2], 400);
    EXPECT_EQ (l.h.mirror.pluginAutoMode[2], 1);

    // Selectors 0, 31 and 10 must each produce exactly one hello, three in all, with byte 0 of
    // each zero.
    for (int selector : { 0, 31, 10 })
        ASSERT_TRUE (l.deliver (corvala, registerBlock (selector), 40));

    l.h.run (120);
    // The sleep lets any late hello reach the fake before the received list is read, so an extra
    // one would be counted.
    juce::Thread::sleep (50);
    const auto all = corvala.receivedControlRegisters();
    ASSERT_EQ (all.size() - hellosBefore, 3u);
    for (auto i = hellosBefore; i < all.size(); ++i)
        EXPECT_EQ (all[i][0], 0);
}

TEST (CorvalaPipes, MalformedMessagesAreDroppedAndTheLinkCarriesOn)
{
    CleanPipeFolder clean;
    FakeCorvala corvala;
    RealLink l;
    ASSERT_TRUE (l.bringUp (corvala));
    l.h.run (60);
    ASSERT_TRUE (corvala.waitForControlRegisters (2));
    const auto hellosBefore = corvala.receivedControlRegisters().size();
    const auto parsedBefore = l.h.parsedBlocks;

    // Wrong sizes, framed properly.
    auto wrong = registerBlock (31);
    // Both messages are framed correctly but are 511 and 513 bytes long, so the mailbox refuses
    // them and its size counter reaches 2.
    EXPECT_TRUE (corvala.sendMessage (wrong.bytes.data(), 511));
    std::vector<std::uint8_t> longer (wrong.bytes.begin(), wrong.bytes.end());
    longer.push_back (0);
    EXPECT_TRUE (corvala.sendMessage (longer.data(), longer.size()));
    ASSERT_TRUE (waitUntil ([&] { return l.pipes.consoleDataMailbox().droppedForSize() == 2; }));

    // Unframed bytes.
    const std::uint8_t garbage[] = { 1, 2, 3, 0x2c, 0x9e, 0xb4, 0xf2, 0xff, 0xff, 0xff, 0x7f, 9, 9 };
    EXPECT_TRUE (corvala.writeRawBytes (garbage, sizeof (garbage)));

    l.h.run (60);
    // Neither the wrong sizes nor the unframed bytes reach the parser.
    EXPECT_EQ (l.h.parsedBlocks, parsedBefore);

    // A good block after all that still gets through and is answered.
    ASSERT_TRUE (l.deliver (corvala, registerBlock (0), 40));
    ASSERT_TRUE (corvala.waitForControlRegisters (hellosBefore + 1));
    EXPECT_EQ (l.h.parsedBlocks, parsedBefore + 1);
    EXPECT_EQ (l.h.link.state(), ConnectionState::running);
}

TEST (CorvalaPipes, LinkDropsWhenCorvalaQuitsAndReturnsWithIt)
{
    CleanPipeFolder clean;
    RealLink l;
    {
        // The fake is destroyed at the end of this scope, leaving the link with no peer.
        FakeCorvala corvala;
        ASSERT_TRUE (l.bringUp (corvala));
    }

    // Silence: the 26th silent pass drops the link.
    l.h.runPasses (24);
    EXPECT_EQ (l.h.link.state(), ConnectionState::running);
    // Twenty-four silent passes leave the link running; the next two include the 26th, which drops
    // it, counted once.
    l.h.runPasses (2);
    EXPECT_EQ (l.h.link.state(), ConnectionState::notLinked);
    EXPECT_EQ (l.h.drops, 1);

    l.h.runPasses (3);
    EXPECT_EQ (l.h.link.state(), ConnectionState::notLinked);

    FakeCorvala again;
    ASSERT_TRUE (again.created);
    // A new fake lets the link go through the same three passes back to running and send a fresh
    // hello.
    l.h.runPasses (3);
    EXPECT_EQ (l.h.link.state(), ConnectionState::running);
    l.h.run (30);
    EXPECT_TRUE (again.waitForControlRegisters (1));
}

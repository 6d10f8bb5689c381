/*
 * Exercises the named-pipe layer through real POSIX FIFOs. PipeMailbox keeps one inbound block and
 * counts what it drops. SafeFifo replaces anything at a pipe path that is not its own FIFO with
 * 0600 permissions. The pipe classes read and write JUCE-framed messages, with a JUCE
 * InterprocessConnection client as the peer and raw open, read and write calls injecting bad
 * frames or acting as a slow reader. CorvalaPipeSet makes its FIFO files in the pipe folder,
 * removes them on destruction and serves every inbound pipe from one shared reader thread.
 */
#include <gtest/gtest.h>
#include "core/CorvalaPipes.h"
#include "common/SafeFifo.h"
#include "common/PlatformPaths.h"

#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace
{
// A plug-in-like client speaking JUCE's framing through the same FIFOs.
struct TestClient : public juce::InterprocessConnection
{
    // With false, JUCE runs the connection callbacks on its own thread rather than the message
    // thread, which is why received is guarded by lock.
    TestClient() : juce::InterprocessConnection (false) {}
    ~TestClient() override { disconnect (-1, Notify::no); }

    void connectionMade() override {}
    void connectionLost() override {}
    void messageReceived (const juce::MemoryBlock& m) override
    {
        const juce::ScopedLock sl (lock);
        received.add (m);
    }

    int receivedCount()
    {
        const juce::ScopedLock sl (lock);
        return received.size();
    }

    juce::CriticalSection lock;
    juce::Array<juce::MemoryBlock> received;
};

// Defaults to exactly one mailbox-sized block; the tests pass other sizes to provoke wrong-size
// drops.
juce::MemoryBlock block (uint8_t fill, size_t size = PipeMailbox::messageSize)
{
    juce::MemoryBlock b (size);
    b.fillWith (fill);
    return b;
}

// Polls every 2 ms until the deadline and checks once more after it, so a condition met during the
// last sleep still counts.
template <typename Predicate>
bool waitFor (Predicate p, int ms = 2000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
    while (juce::Time::getMillisecondCounter() < end)
    {
        if (p())
            return true;
        juce::Thread::sleep (2);
    }
    return p();
}
} // namespace

TEST (PipeMailbox, HoldsOneBlockDropsTheRestAndCountsThem)
{
    PipeMailbox box;
    auto a = block (1), b = block (2), shortOne = block (3, 100), longOne = block (4, 513);

    EXPECT_EQ (box.peek(), nullptr);
    EXPECT_EQ (box.offer (a.getData(), a.getSize()), PipeMailbox::Offer::stored);
    // The slot still holds a, so a second full-size block is dropped, not queued.
    EXPECT_EQ (box.offer (b.getData(), b.getSize()), PipeMailbox::Offer::droppedFull);
    EXPECT_EQ (box.offer (shortOne.getData(), shortOne.getSize()), PipeMailbox::Offer::droppedWrongSize);
    EXPECT_EQ (box.offer (longOne.getData(), longOne.getSize()), PipeMailbox::Offer::droppedWrongSize);
    EXPECT_EQ (box.droppedWhileFull(), 1u);
    EXPECT_EQ (box.droppedWrongSize(), 2u);

    std::array<uint8_t, PipeMailbox::messageSize> out {};
    ASSERT_TRUE (box.take (out));
    EXPECT_EQ (out[0], 1);
    EXPECT_EQ (out[511], 1);
    EXPECT_FALSE (box.take (out));

    // Once handed back, the slot takes the next message.
    EXPECT_EQ (box.offer (b.getData(), b.getSize()), PipeMailbox::Offer::stored);
    ASSERT_NE (box.peek(), nullptr);
    EXPECT_EQ (box.peek()[0], 2);
}

TEST (SafeFifo, ReplacesWhatIsNotAnOwnFifoAndNeverFollowsLinks)
{
    const auto dir = juce::File::createTempFile ("fifo-test");
    dir.createDirectory();
    const auto target = dir.getChildFile ("victim.txt");
    target.replaceWithText ("keep me");

    // The four paths to prepare are a symlink to a file that must survive, a plain file, a FIFO
    // open to everyone and an unused path.
    const auto linkPath = dir.getChildFile ("link_in").getFullPathName();
    ASSERT_EQ (::symlink (target.getFullPathName().toRawUTF8(), linkPath.toRawUTF8()), 0);
    const auto filePath = dir.getChildFile ("plain_in").getFullPathName();
    dir.getChildFile ("plain_in").replaceWithText ("x");
    const auto widePath = dir.getChildFile ("wide_in").getFullPathName();
    // The umask reduces the mode given to mkfifo, so the chmod below makes the FIFO really 0666
    // and prepare must tighten it.
    ASSERT_EQ (::mkfifo (widePath.toRawUTF8(), 0666), 0);
    ::chmod (widePath.toRawUTF8(), 0666);

    for (auto& p : { linkPath, filePath, widePath, dir.getChildFile ("new_in").getFullPathName() })
    {
        SCOPED_TRACE (p);
        EXPECT_TRUE (SafeFifo::prepare (p));
        EXPECT_EQ (SafeFifo::inspect (p), SafeFifo::Kind::ownFifo);
        EXPECT_EQ (SafeFifo::permissionBits (p), 0600);
    }

    // Replacing the symlink removed only the link, and the file it pointed to is untouched.
    EXPECT_EQ (target.loadFileAsString(), "keep me");
    EXPECT_EQ (SafeFifo::inspect (target.getFullPathName()), SafeFifo::Kind::other);
    SafeFifo::removeOwnFifo (target.getFullPathName());
    EXPECT_TRUE (target.existsAsFile());
    dir.deleteRecursively();
}

TEST (CorvalaPipes, CreatesPrivateFifosReusesStaleOnesAndRemovesThemOnDestruction)
{
    // Plants a FIFO from an earlier run at the pipe's _in path and widens it to 0644 before
    // create.
    const auto path = CorvalaPipeNames::fullPath (CorvalaPipeNames::fromArkbaseFaderData);
    // A stale FIFO of an earlier run, made wide.
    ASSERT_EQ (::mkfifo ((path + "_in").toRawUTF8(), 0600), 0);
    ::chmod ((path + "_in").toRawUTF8(), 0644);

    {
        FromArkbaseDataPipe pipe;
        ASSERT_TRUE (pipe.create());
        EXPECT_TRUE (path.startsWith (PlatformPaths::pipeFolder().getFullPathName()));
        // Despite the stale 0644, both ends end up at 0600; leaving the scope then removes both
        // files.
        EXPECT_EQ (SafeFifo::permissionBits (path + "_in"), 0600);
        EXPECT_EQ (SafeFifo::permissionBits (path + "_out"), 0600);
    }

    EXPECT_EQ (SafeFifo::inspect (path + "_in"), SafeFifo::Kind::missing);
    EXPECT_EQ (SafeFifo::inspect (path + "_out"), SafeFifo::Kind::missing);
}

TEST (CorvalaPipes, InboundBlocksFillTheMailboxOncePerTakeAndWrongSizesAreDropped)
{
    FromArkbaseDataPipe pipe;
    ASSERT_TRUE (pipe.create());

    TestClient client;
    ASSERT_TRUE (client.connectToPipe (pipe.getPipePath(), 100));

    ASSERT_TRUE (client.sendMessage (block (7)));
    ASSERT_TRUE (waitFor ([&] { return pipe.getMailbox().hasMessage(); }));

    // Arrivals while the block waits are lost and counted; short ones never land.
    ASSERT_TRUE (client.sendMessage (block (8)));
    // The 20-byte frame is rejected at the pipe and counted by its getWrongSizeFrames.
    ASSERT_TRUE (client.sendMessage (block (9, 20)));
    ASSERT_TRUE (waitFor ([&] { return pipe.getMailbox().droppedWhileFull() == 1
                                       && pipe.getWrongSizeFrames() == 1; }));

    std::array<uint8_t, 512> out {};
    ASSERT_TRUE (pipe.getMailbox().take (out));
    EXPECT_EQ (out[0], 7);

    // With the slot now empty, the 600-byte block is refused and the following full-size block is
    // the one stored.
    ASSERT_TRUE (client.sendMessage (block (10, 600)));
    ASSERT_TRUE (client.sendMessage (block (11)));
    ASSERT_TRUE (waitFor ([&] { return pipe.getMailbox().hasMessage(); }));
    ASSERT_TRUE (pipe.getMailbox().take (out));
    EXPECT_EQ (out[0], 11);
    EXPECT_EQ (pipe.getWrongSizeFrames(), 2u);
}

TEST (CorvalaPipes, BadFramesNeverEndTheLink)
{
    FromArkbaseCfgRegPipe pipe;
    ASSERT_TRUE (pipe.create());

    TestClient client;
    ASSERT_TRUE (client.connectToPipe (pipe.getPipePath(), 100));
    ASSERT_TRUE (client.sendMessage (block (1)));
    ASSERT_TRUE (waitFor ([&] { return pipe.getMailbox().hasMessage(); }));
    // release frees the slot without copying the block out, ready for the next one.
    pipe.getMailbox().release();

    const auto writeRaw = [&] (const std::vector<uint8_t>& bytes) {
        // Writes bytes straight into the FIFO the pipe reads, bypassing JUCE framing; a
        // non-blocking write-only open succeeds only while a reader holds the FIFO open.
        const int fd = ::open ((pipe.getPipePath() + "_in").toRawUTF8(), O_WRONLY | O_NONBLOCK);
        ASSERT_GE (fd, 0);
        ASSERT_EQ (::write (fd, bytes.data(), bytes.size()), (ssize_t) bytes.size());
        ::close (fd);
    };

    // A frame with a wrong magic number and its body, which would end JUCE's reader.
    std::vector<uint8_t> junk (520, 0x2c);
    // Changing the first byte breaks the four-byte magic and leaves 520 bytes the reader must skip
    // to find the next frame.
    junk[0] = 0x11;
    writeRaw (junk);
    ASSERT_TRUE (client.sendMessage (block (5)));
    ASSERT_TRUE (waitFor ([&] { return pipe.getMailbox().hasMessage(); }));
    EXPECT_EQ (pipe.getMailbox().peek()[0], 5);
    EXPECT_GT (pipe.getResyncs(), 0u);
    pipe.getMailbox().release();

    // A header claiming 2 GB: never allocated, never waited for.
    writeRaw ({ 0x2c, 0x9e, 0xb4, 0xf2, 0xff, 0xff, 0xff, 0x7f, 1, 2, 3 });
    // The header just written keeps the magic bytes 2c 9e b4 f2 but has the little-endian size
    // 0x7fffffff, and only three body bytes follow it.
    ASSERT_TRUE (client.sendMessage (block (6)));
    ASSERT_TRUE (waitFor ([&] { return pipe.getMailbox().hasMessage(); }));
    EXPECT_EQ (pipe.getMailbox().peek()[0], 6);
}

TEST (CorvalaPipes, ConsoleDataSendFailsFastWithoutAReaderAndRecoversWhenOneComes)
{
    CorvalaToArkbaseFaderDataPipe pipe;
    ASSERT_TRUE (pipe.create());
    EXPECT_EQ (SafeFifo::permissionBits (pipe.getPipePath() + "_in"), 0600);
    EXPECT_EQ (SafeFifo::permissionBits (pipe.getPipePath() + "_out"), 0600);
    const auto data = block (0x5a);

    // With no reader on the _out FIFO, ten sends must all fail within 20 ms in total.
    const auto start = juce::Time::getMillisecondCounterHiRes();
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE (pipe.sendConsoleData (data.getData(), data.getSize()));
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 20.0);

    {
        TestClient client;
        ASSERT_TRUE (client.connectToPipe (pipe.getPipePath(), 100));
        EXPECT_TRUE (pipe.sendConsoleData (data.getData(), data.getSize()));
        ASSERT_TRUE (waitFor ([&] { return client.receivedCount() == 1; }));
        EXPECT_EQ (client.received[0].getSize(), 512u);
        client.disconnect (-1, juce::InterprocessConnection::Notify::no);
    }

    EXPECT_FALSE (pipe.sendConsoleData (data.getData(), data.getSize()));

    // A reader that leaves in the middle of a frame.
    {
        // Two frames are queued, but this raw reader takes only 100 bytes of the first before
        // closing, leaving a frame half consumed.
        const int reader = ::open ((pipe.getPipePath() + "_out").toRawUTF8(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE (reader, 0);
        EXPECT_TRUE (pipe.sendConsoleData (data.getData(), data.getSize()));
        EXPECT_TRUE (pipe.sendConsoleData (data.getData(), data.getSize()));
        uint8_t part[100];
        ASSERT_EQ (::read (reader, part, sizeof (part)), 100);
        ::close (reader);
    }
    EXPECT_FALSE (pipe.sendConsoleData (data.getData(), data.getSize()));

    TestClient again;
    ASSERT_TRUE (again.connectToPipe (pipe.getPipePath(), 100));
    EXPECT_TRUE (pipe.sendConsoleData (data.getData(), data.getSize()));
    ASSERT_TRUE (waitFor ([&] { return again.receivedCount() >= 1; }));
    // The new client's first message is a whole 512-byte block, not the tail of the old frame.
    EXPECT_EQ (again.received[0].getSize(), 512u);
}

TEST (CorvalaPipes, AReaderThatFallsBehindNeverStallsTheSendOrSplitsAFrame)
{
    CorvalaToArkbaseFaderDataPipe pipe;
    ASSERT_TRUE (pipe.create());
    // This reader never reads during the loop, so the FIFO buffer fills and later sends are
    // refused.
    const int reader = ::open ((pipe.getPipePath() + "_out").toRawUTF8(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE (reader, 0);

    const auto data = block (0x42);
    int accepted = 0, refused = 0;
    double slowest = 0;
    for (int i = 0; i < 400; ++i)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        (pipe.sendConsoleData (data.getData(), data.getSize()) ? accepted : refused)++;
        slowest = std::max (slowest, juce::Time::getMillisecondCounterHiRes() - start);
    }
    EXPECT_GT (accepted, 0);
    EXPECT_GT (refused, 0);
    EXPECT_LT (slowest, 5.0);

    std::vector<uint8_t> bytes (600 * 520);
    const auto n = ::read (reader, bytes.data(), bytes.size());
    ::close (reader);
    // Each accepted send wrote one whole frame of an 8-byte header plus 512 bytes and refused ones
    // wrote nothing, so exactly 520 bytes per accepted send are read.
    ASSERT_EQ (n, (ssize_t) (accepted * 520));
    for (int f = 0; f < accepted; ++f)
    {
        const auto* h = bytes.data() + f * 520;
        ASSERT_EQ (h[0], 0x2c);
        ASSERT_EQ (h[3], 0xf2);
        // Bytes 0 and 3 are the ends of the magic, bytes 4-5 the low half of the little-endian
        // size, and byte 8 starts the body.
        ASSERT_EQ (h[4] | (h[5] << 8), 512);
        ASSERT_EQ (h[8], 0x42);
    }
}

TEST (CorvalaPipes, DebugClientConnectsOnlyToOwnFifos)
{
    // No FIFO exists for debug1, so the client refuses to connect.
    OutputDebugPipe missing (CorvalaPipeNames::debug1);
    EXPECT_FALSE (missing.connectIfSafe());
    EXPECT_FALSE (missing.connected);

    const auto path = CorvalaPipeNames::fullPath (CorvalaPipeNames::debug2);
    // debug2's _in is a plain file while its _out is a proper FIFO; one bad end is enough to
    // refuse.
    juce::File (path + "_in").replaceWithText ("not a fifo");
    ASSERT_TRUE (SafeFifo::prepare (path + "_out"));
    OutputDebugPipe plainFile (CorvalaPipeNames::debug2);
    EXPECT_FALSE (plainFile.connectIfSafe());

    ASSERT_TRUE (SafeFifo::prepare (path + "_in"));
    OutputDebugPipe good (CorvalaPipeNames::debug2);
    EXPECT_TRUE (good.connectIfSafe());
    EXPECT_TRUE (good.connected);
    good.disconnect (-1, juce::InterprocessConnection::Notify::no);
    SafeFifo::removeOwnFifo (path + "_in");
    SafeFifo::removeOwnFifo (path + "_out");
}

TEST (CorvalaPipes, PipeSetCreatesChannelPipesOnceAndCleansUp)
{
    const auto folder = PlatformPaths::pipeFolder();
    {
        CorvalaPipeSet pipes;
        pipes.createAll();
        // The pipe folder starts empty here, the fixed pipes make 14 files, and each of the 96
        // channel pipes adds an _in and an _out.
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 14);
        EXPECT_TRUE (pipes.createChannelPipes());
        EXPECT_FALSE (pipes.createChannelPipes());
        EXPECT_EQ (pipes.channelPipes.size(), 96);
        EXPECT_TRUE (SafeFifo::isOwnFifo (CorvalaPipeNames::fullPath ("CorvalaChnPipe95") + "_out"));
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 14 + 192);
    }
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 0);
}

namespace
{
// Counts this process's threads from the entries of /proc/self/task, one per thread, which ties
// the test to Linux.
int threadsOfThisProcess()
{
    return juce::File ("/proc/self/task").getNumberOfChildFiles (juce::File::findDirectories);
}
} // namespace

TEST (CorvalaPipes, AllPipesShareOneReaderThatSleepsWhileTheyAreSilent)
{
    const int before = threadsOfThisProcess();
    CorvalaPipeSet pipes;
    pipes.createAll();
    pipes.createChannelPipes();

    // A hundred inbound pipes and three outbound ones: one reader thread.
    EXPECT_LE (threadsOfThisProcess() - before, 1);
    ASSERT_TRUE (InboundPipeReader::instance().isRunning());

    // Silent pipes do not wake it.
    const auto wakes = InboundPipeReader::instance().getWakeCount();
    juce::Thread::sleep (300);
    // At most one wake in 300 ms of silence shows the reader waits on the FIFOs rather than
    // polling them on a timer.
    EXPECT_LE (InboundPipeReader::instance().getWakeCount() - wakes, 1u);

    // It still reads whichever pipe has data, the last channel pipe included.
    TestClient client;
    ASSERT_TRUE (client.connectToPipe (pipes.fromArkbaseCfgRegPipe.getPipePath(), 100));
    ASSERT_TRUE (client.sendMessage (block (7)));
    ASSERT_TRUE (waitFor ([&] { return pipes.fromArkbaseCfgRegPipe.getMailbox().hasMessage(); }));

    TestClient channelClient;
    // The last channel pipe checks that the reader serves pipes beyond the fixed ones.
    ASSERT_TRUE (channelClient.connectToPipe (pipes.channelPipes.getLast()->getPipePath(), 100));
    ASSERT_TRUE (channelClient.sendMessage (block (8)));
    ASSERT_TRUE (waitFor ([&] { return pipes.channelPipes.getLast()->getMailbox().hasMessage(); }));

    // A pipe closed while another still has data arriving is never read again.
    pipes.fromArkbaseDataPipe.close();
    ASSERT_TRUE (client.sendMessage (block (9)));
    juce::Thread::sleep (50);
    EXPECT_FALSE (pipes.fromArkbaseDataPipe.getMailbox().hasMessage());

    client.disconnect (-1, juce::InterprocessConnection::Notify::no);
    channelClient.disconnect (-1, juce::InterprocessConnection::Notify::no);
    pipes.disconnectAll();
    // disconnectAll ends the shared reader thread once no pipe remains open.
    EXPECT_FALSE (InboundPipeReader::instance().isRunning());
}

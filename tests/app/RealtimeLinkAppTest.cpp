#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include "support/ChildApp.h"
#include "support/AppFolders.h"

#include <sys/stat.h>
#include <vector>

// The running Corvala played from outside: this test is the plug-in on the
// named pipes, and reads the interface's side from the MIDI loopback files.
namespace
{
struct LinkFolders : testsupport::AppFolders
{
    LinkFolders() : testsupport::AppFolders (true) {}
};

/** The plug-in's reader of the console data: every frame with its arrival time. */
struct ConsoleDataReader : public juce::InterprocessConnection
{
    ConsoleDataReader() : juce::InterprocessConnection (false) {}
    ~ConsoleDataReader() override { disconnect (-1, Notify::no); }
    void connectionMade() override {}
    void connectionLost() override {}
    void messageReceived (const juce::MemoryBlock& m) override
    {
        const juce::ScopedLock sl (lock);
        sizes.add ((int) m.getSize());
        times.add (juce::Time::getMillisecondCounterHiRes());
        pings.add (m.getSize() == 512 && (static_cast<const uint8_t*> (m.getData())[511] & 0x08) != 0);
    }
    juce::CriticalSection lock;
    juce::Array<int> sizes;
    juce::Array<double> times;
    juce::Array<bool> pings;
};

/** The plug-in's control-register writer. */
struct ControlRegisterWriter : public juce::InterprocessConnection
{
    ControlRegisterWriter() : juce::InterprocessConnection (false) {}
    ~ControlRegisterWriter() override { disconnect (-1, Notify::no); }
    void connectionMade() override {}
    void connectionLost() override {}
    void messageReceived (const juce::MemoryBlock&) override {}

    bool sendRegister (int reg, uint8_t value, size_t size = 512)
    {
        juce::MemoryBlock m (size, true);
        auto* d = static_cast<uint8_t*> (m.getData());
        d[0] = (uint8_t) reg;
        if ((size_t) reg < size)
            d[reg] = value;
        return sendMessage (m);
    }
};

bool isFifoPrivate (const juce::File& f)
{
    struct stat st {};
    return ::lstat (f.getFullPathName().toRawUTF8(), &st) == 0 && S_ISFIFO (st.st_mode) && (st.st_mode & 0777) == 0600;
}
} // namespace

TEST (CorvalaRealtimeLink, PlugInAndInterfaceSeeTheCycleFromOutside)
{
    LinkFolders f;
    testsupport::ChildApp app (CORVALA_BINARY, f.scratch.dir.getChildFile ("stderr.txt"));
    ASSERT_TRUE (app.started());

    const auto consoleDataPipe = f.pipe ("FromCorvalaToArkbaseFaderDataPipe");
    // The fader-map pipe is the last of the seven to be made.
    const auto lastPipe = juce::File (f.pipe ("FromCorvalaToArkbaseFaderMapPipe_out"));
    ASSERT_TRUE (testsupport::waitUntil ([&] { return lastPipe.exists(); }, 30000))
        << f.scratch.dir.getChildFile ("stderr.txt").loadFileAsString();

    // Every FIFO of the link is private to the user.
    juce::StringArray fifos;
    for (auto& entry : juce::RangedDirectoryIterator (f.pipes, false, "*", juce::File::findFilesAndDirectories))
    {
        fifos.add (entry.getFile().getFileName());
        EXPECT_TRUE (isFifoPrivate (entry.getFile())) << entry.getFile().getFileName();
    }
    EXPECT_GE (fifos.size(), 14) << fifos.joinIntoString (" ");

    // The plug-in reads the console data for a while.
    ConsoleDataReader reader;
    ASSERT_TRUE (reader.connectToPipe (consoleDataPipe, -1));
    juce::Thread::sleep (3000);
    {
        const juce::ScopedLock sl (reader.lock);
        ASSERT_GT (reader.times.size(), 10);
        for (auto size : reader.sizes)
            EXPECT_EQ (size, 512);   // 520-byte frames: 8-byte header and the block

        // Three sends per 31 ms cycle: about 97 per second (a little less, as
        // the 1 ms timer runs slightly long).
        const double seconds = (reader.times.getLast() - reader.times.getFirst()) / 1000.0;
        const double rate = (reader.times.size() - 1) / seconds;
        EXPECT_GT (rate, 60.0);
        EXPECT_LT (rate, 110.0);

        // The register ping every 500 ms.
        juce::Array<double> pingTimes;
        for (int i = 0; i < reader.pings.size(); ++i)
            if (reader.pings[i])
                pingTimes.add (reader.times[i]);
        ASSERT_GE (pingTimes.size(), 4);
        for (int i = 1; i < pingTimes.size(); ++i)
        {
            const auto gap = pingTimes[i] - pingTimes[i - 1];
            EXPECT_GT (gap, 400.0);
            EXPECT_LT (gap, 800.0);
        }
    }

    // The port rescan has opened the loopback as the interface: the keep-alive
    // arrives about once a second.
    const std::array<uint8_t, 3> keepAlive { 0xb1, 0x63, 0x7f };
    ASSERT_TRUE (testsupport::waitUntil ([&] { return f.countMidi (keepAlive) >= 1; }, 5000));
    const int keepAlivesBefore = f.countMidi (keepAlive);
    juce::Thread::sleep (3500);
    const int keepAlives = f.countMidi (keepAlive) - keepAlivesBefore;
    EXPECT_GE (keepAlives, 3);
    EXPECT_LE (keepAlives, 4);

    // A control register from the plug-in leaves for the interface as a command.
    ControlRegisterWriter writer;
    ASSERT_TRUE (writer.connectToPipe (f.pipe ("FromArkbaseToCorvalaCtrlRegPipe"), 1000));
    const auto commandWith = [&] (uint8_t value)
    {
        const auto all = f.midiOut();
        const std::array<std::array<uint8_t, 3>, 4> expected { { { 0xb1, 0x63, 0x20 }, { 0xb1, 0x62, 0x01 },
                                                                 { 0xb1, 0x06, 0x00 }, { 0xb1, 0x26, value } } };
        return std::search (all.begin(), all.end(), expected.begin(), expected.end()) != all.end();
    };
    ASSERT_TRUE (writer.sendRegister (1, 5));
    EXPECT_TRUE (testsupport::waitUntil ([&] { return commandWith (5); }, 3000));

    // A short frame is dropped; the pipe keeps working for the next one.
    ASSERT_TRUE (writer.sendRegister (1, 6, 100));
    ASSERT_TRUE (writer.sendRegister (1, 7));
    EXPECT_TRUE (testsupport::waitUntil ([&] { return commandWith (7); }, 3000));
    EXPECT_FALSE (commandWith (6));

    writer.disconnect (-1, juce::InterprocessConnection::Notify::no);
    reader.disconnect (-1, juce::InterprocessConnection::Notify::no);

    app.signal (SIGTERM);
    ASSERT_TRUE (app.waitForExit (30000));
    EXPECT_TRUE (app.exitedNormallyWithZero());
    EXPECT_EQ (f.pipes.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

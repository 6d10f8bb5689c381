#include <gtest/gtest.h>
#include <juce_osc/juce_osc.h>
#include "core/OscFaderData.h"
#include "support/ChildApp.h"
#include "support/AppFolders.h"

#include <fcntl.h>
#include <unistd.h>
#include <vector>

// The running Corvala as an OSC sender sees it: UDP packets to 127.0.0.1:9090
// after the loopback interface has linked, read back from the interface's side
// of the MIDI loopback and from the console data the plug-in would get.
namespace
{
using Message = testsupport::AppFolders::Message;

std::vector<Message> quad (int reg, int index, int high, int low)
{
    return { { 0xb1, 99, (uint8_t) reg }, { 0xb1, 98, (uint8_t) index }, { 0xb1, 6, (uint8_t) high }, { 0xb1, 38, (uint8_t) low } };
}

std::vector<Message> command (int c, int v) { return quad (32, c, 0, v); }

struct OscFolders : testsupport::AppFolders
{
    OscFolders() : testsupport::AppFolders (true) {}
    int count() const { return (int) midiOut().size(); }
};

/** The plug-in's reader of the console data: the latest block. */
struct ConsoleDataReader : public juce::InterprocessConnection
{
    ConsoleDataReader() : juce::InterprocessConnection (false) {}
    ~ConsoleDataReader() override { disconnect (-1, Notify::no); }
    void connectionMade() override {}
    void connectionLost() override {}
    void messageReceived (const juce::MemoryBlock& m) override
    {
        const juce::ScopedLock sl (lock);
        last = m;
    }
    int byteAt (int i)
    {
        const juce::ScopedLock sl (lock);
        return last.getSize() == 512 ? (int) static_cast<const uint8_t*> (last.getData())[i] : -1;
    }
    juce::CriticalSection lock;
    juce::MemoryBlock last;
};

/** True when a UDP socket is bound to 127.0.0.1 on the port. */
bool udpPortIsBoundOnLoopback (int port)
{
    const auto wanted = "0100007F:" + juce::String::toHexString (port).toUpperCase().paddedLeft ('0', 4);
    juce::StringArray lines;
    lines.addLines (juce::File ("/proc/net/udp").loadFileAsString());
    for (auto& line : lines)
    {
        const auto fields = juce::StringArray::fromTokens (line.trim(), " ", "");
        if (fields.size() > 1 && fields[1] == wanted)
            return true;
    }
    return false;
}

/** An IPv4 address of this machine that is not a loopback address, if it has one. */
std::optional<juce::IPAddress> nonLoopbackAddress()
{
    for (auto& a : juce::IPAddress::getAllAddresses (false))
        if (! a.isIPv6 && a.address[0] != 127 && ! a.isNull())
            return a;
    return std::nullopt;
}
} // namespace

TEST (CorvalaOscInput, PacketsOnTheLoopbackPortReachTheInterfaceAndThePages)
{
    OscFolders f;
    testsupport::ChildApp app (CORVALA_BINARY, f.scratch.dir.getChildFile ("stderr.txt"));
    ASSERT_TRUE (app.started());

    // The port rescan finds the loopback interface: its output gets the mix
    // view command, and housekeeping then runs the first link, which binds OSC.
    ASSERT_TRUE (testsupport::waitUntil ([&] { return f.find (command (70, 0)) >= 0; }, 30000))
        << f.scratch.dir.getChildFile ("stderr.txt").loadFileAsString();
    // Looked up in the kernel's socket table: probing by binding the port
    // ourselves could take it from under Corvala's own bind.
    ASSERT_TRUE (testsupport::waitUntil ([] { return udpPortIsBoundOnLoopback (9090); }, 10000))
        << "port 9090 was never taken";

    ConsoleDataReader reader;
    ASSERT_TRUE (reader.connectToPipe (f.pipes.getChildFile ("FromCorvalaToArkbaseFaderDataPipe").getFullPathName(), -1));

    juce::OSCSender sender;
    ASSERT_TRUE (sender.connect ("127.0.0.1", 9090));

    // Mix on, reported by the interface: the plug-in's fader data moves motors.
    ASSERT_TRUE (f.toInterfaceInput (quad (32, 10, 0, 1)));
    ASSERT_TRUE (testsupport::waitUntil ([&] { return reader.byteAt (384 + 10) == 1; }, 3000));

    // Fader data: channel 3 to 512 (no cut, mix on), and channel 127, which is no channel.
    {
        juce::OSCMessage m (OscFaderData::address);
        for (int v : { 127, 0xffff, 0xffff, 3, 512, 0 })
            m.addInt32 (v);
        ASSERT_TRUE (sender.send (m));
    }
    const std::vector<Message> motorTarget { { 0x98, 0x00, 0x44 }, { 0x88, 0x03, 0x00 } };
    EXPECT_TRUE (testsupport::waitUntil ([&] { return f.find (motorTarget) >= 0; }, 3000));

    // A command name: its interface command, and its register in the console data.
    ASSERT_TRUE (sender.send (juce::OSCMessage ("/corvala", juce::String ("BANK_DOWN_CMD"))));
    EXPECT_TRUE (testsupport::waitUntil ([&] { return f.find (command (68, 1)) >= 0; }, 3000));
    ASSERT_TRUE (sender.send (juce::OSCMessage ("/corvala", juce::String ("REAPER_CMD"))));
    EXPECT_TRUE (testsupport::waitUntil ([&] { return reader.byteAt (384 + 11) == 2; }, 3000));

    // What is ignored sends nothing: unknown names, a non-string name, a
    // fader-data message without integers. A bundle then arrives in order.
    const int mark = f.count();
    ASSERT_TRUE (sender.send (juce::OSCMessage ("/corvala", juce::String ("NO_SUCH_CMD"))));
    ASSERT_TRUE (sender.send (juce::OSCMessage ("/corvala", 67)));
    ASSERT_TRUE (sender.send (juce::OSCMessage (OscFaderData::address, juce::String ("3"), 1.5f, 2.5f)));

    juce::OSCBundle inner;
    inner.addElement (juce::OSCMessage ("/b", juce::String ("RESTORIX_BANK_SECTION2_CMD")));
    inner.addElement (juce::OSCMessage ("/c", juce::String ("RESTORIX_BANK_SECTION4_CMD")));
    juce::OSCBundle bundle;
    bundle.addElement (juce::OSCMessage ("/a", juce::String ("RESTORIX_BANK_SECTION1_CMD")));
    bundle.addElement (inner);
    ASSERT_TRUE (sender.send (bundle));

    std::vector<Message> expected;
    for (int section : { 1, 2, 4 })
        for (auto& m : command (69, section))
            expected.push_back (m);
    ASSERT_TRUE (testsupport::waitUntil ([&] { return f.find (expected, mark) >= 0; }, 3000));

    // Between the mark and the bundle only the keep-alive may have passed.
    const auto all = f.midiOut();
    const int bundleAt = f.find (expected, mark);
    for (int i = mark; i < bundleAt; ++i)
        EXPECT_EQ (all[(size_t) i], (Message { 0xb1, 0x63, 0x7f })) << "unexpected message at " << i;

    // The port listens on the loopback address only.
    if (const auto address = nonLoopbackAddress())
    {
        juce::OSCSender outside;
        ASSERT_TRUE (outside.connect (address->toString(), 9090));
        const int before = f.count();
        ASSERT_TRUE (outside.send (juce::OSCMessage ("/corvala", juce::String ("INCREASE_CMD"))));
        juce::Thread::sleep (1500);
        EXPECT_EQ (f.find (command (65, 1), before), -1) << "reached through " << address->toString();
    }
    else
    {
        std::cout << "[ NOTE ] this machine has no non-loopback IPv4 address: "
                     "the check that 9090 is unreachable from outside is skipped\n";
    }

    reader.disconnect (-1, juce::InterprocessConnection::Notify::no);
    app.signal (SIGTERM);
    ASSERT_TRUE (app.waitForExit (30000));
    EXPECT_TRUE (app.exitedNormallyWithZero());
}

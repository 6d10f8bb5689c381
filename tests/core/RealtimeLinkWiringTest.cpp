/*
 * Puts the real pipes, MIDI queues and MIDI loopback together the way the realtime link uses them,
 * and follows data across each boundary. A control register image sent by a pipe client is relayed
 * by PluginLink, drained as MIDI and written by the loopback to a file that the test reads back.
 * Console data blocks sent to a connected client arrive in order, with the change flags set only
 * in the first. waitFor bridges the pipes' asynchronous delivery.
 */
#include <gtest/gtest.h>
#include "core/CorvalaPipes.h"
#include "core/ConsoleDataMessage.h"
#include "core/MidiLoopback.h"
#include "core/MidiOutQueues.h"
#include "core/PluginLink.h"
#include "support/TestEnvironment.h"
#include "support/PluginPipeClient.h"

#include <vector>

// The collaborators put together the way the controller's send slot and
// drain use them: a plug-in-like client on the pipes, the loopback as the
// interface.
namespace
{
using PluginClient = testsupport::PluginPipeClient;

// Polls up to 1000 times, 2 ms apart, so about two seconds. It returns a last evaluation of p, so
// a success that lands after the final sleep still counts.
template <typename Predicate>
bool waitFor (Predicate p)
{
    for (int i = 0; i < 1000 && ! p(); ++i)
        juce::Thread::sleep (2);
    return p();
}
} // namespace

TEST (RealtimeLinkWiring, ControlRegisterFromThePlugInLeavesAsInterfaceMidi)
{
    testsupport::ScratchFolder scratch;
    auto backend = MidiLoopback::createBackend (scratch.dir);
    auto output = backend->openOutput (MidiLoopback::outputIdentifier);
    ASSERT_NE (output, nullptr);

    CorvalaPipeSet pipes;
    pipes.createAll();
    auto queues = std::make_unique<MidiOutQueues>();

    PluginClient controlRegisters;
    ASSERT_TRUE (controlRegisters.connectToPipe (pipes.fromArkbaseCfgRegPipe.getPipePath(), 100));
    juce::MemoryBlock image (512, true);
    static_cast<uint8_t*> (image.getData())[0] = 1;    // register 1 (a command for the interface)
    static_cast<uint8_t*> (image.getData())[1] = 5;
    ASSERT_TRUE (controlRegisters.sendMessage (image));

    auto& mailbox = pipes.fromArkbaseCfgRegPipe.getMailbox();
    ASSERT_TRUE (waitFor ([&] { return mailbox.hasMessage(); }));
    // The relay reads the peeked bytes in place, so the mailbox is released only after it returns.
    EXPECT_EQ (PluginLink::relayControlRegister (mailbox.peek(), false, 48, *queues).action, PluginLink::RelayAction::command);
    mailbox.release();

    MidiOutQueues::DrainContext ctx;
    ctx.send = [&] (const juce::MidiMessage& m) { output->sendMessageNow (m); };
    // Drain hands each queued message to ctx.send, which writes it straight to the loopback output
    // file.
    queues->drain (ctx);

    juce::MemoryBlock written;
    ASSERT_TRUE (scratch.dir.getChildFile (MidiLoopback::outputFile).loadFileAsData (written));
    // Register 1 with value 5 leaves as four controller messages on 0xb1: 99 = 32 and 98 = 1 name
    // the command, then 6 = 0 and 38 = 5 carry the value, matching the (32, command, -, value)
    // entry the relay queued.
    const std::vector<uint8_t> expected { 0xb1, 0x63, 0x20, 0xb1, 0x62, 0x01, 0xb1, 0x06, 0x00, 0xb1, 0x26, 0x05 };
    EXPECT_EQ (std::vector<uint8_t> ((const uint8_t*) written.getData(), (const uint8_t*) written.getData() + written.getSize()), expected);
}

TEST (RealtimeLinkWiring, ConsoleDataReachesThePlugInWithItsNewsOnce)
{
    CorvalaPipeSet pipes;
    pipes.createAll();
    ConsoleDataMessage consoleData;

    PluginClient plugin;
    ASSERT_TRUE (plugin.connectToPipe (pipes.corvalaToArkbaseFaderDataPipe.getPipePath(), 100));

    consoleData.updateChannelWord (3, { 512, true, 3, false, false });
    // One channel update followed by two takes: byte 511 is 0x01 in the first block and 0x00 in
    // the second, while the channel data in byte 6 is the same in both.
    for (int slot = 0; slot < 2; ++slot)
    {
        const auto block = consoleData.takeForSend();
        ASSERT_TRUE (pipes.corvalaToArkbaseFaderDataPipe.sendConsoleData (block.data(), block.size()));
    }

    ASSERT_TRUE (waitFor ([&] { return plugin.count() == 2; }));
    const juce::ScopedLock sl (plugin.lock);
    const auto* first = static_cast<const uint8_t*> (plugin.received.getReference (0).getData());
    const auto* second = static_cast<const uint8_t*> (plugin.received.getReference (1).getData());
    EXPECT_EQ (plugin.received[0].getSize(), 512u);
    EXPECT_EQ (first[6], 0x1e);
    EXPECT_EQ (first[511], 0x01);
    EXPECT_EQ (second[6], 0x1e);
    EXPECT_EQ (second[511], 0x00);
}

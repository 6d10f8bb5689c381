#include <gtest/gtest.h>
#include "core/MainComponent.h"
#include "core/MidiPorts.h"
#include "support/ChildApp.h"
#include "support/TestEnvironment.h"
#include "support/PluginPipeClient.h"
#include "support/ControllerRig.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <vector>

// The controller's two clocks driven tick by tick: the real timers are
// stopped, the interface is a fake MIDI output, the plug-in a pipe client.
namespace
{
using Bytes = std::vector<uint8_t>;

juce::String hex (const Bytes& b)
{
    juce::String s;
    for (auto v : b)
        s << juce::String::toHexString ((int) v).paddedLeft ('0', 2) << " ";
    return s.trimEnd();
}

Bytes concat (std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (auto& p : parts)
        all.insert (all.end(), p.begin(), p.end());
    return all;
}

Bytes command (uint8_t reg, uint8_t index, uint8_t high, uint8_t low)
{
    return { 0xb1, 0x63, reg, 0xb1, 0x62, index, 0xb1, 0x06, high, 0xb1, 0x26, low };
}

using PluginClient = testsupport::PluginPipeClient;

class ControllerCycle : public ::testing::Test, protected testsupport::ControllerRig
{
protected:
    void SetUp() override
    {
        openInterfaceOutput();
        ASSERT_EQ (c->statusView.numOpenOutputs(), 1);
        c->cycleCounter = MainComponent::cycleTop;
        c->consoleData.takeForSend();
    }

    Bytes sent() { return sentBytes(); }

    /** Ticks until the next tick is the one at position n. */
    void tickUntilPosition (int n)
    {
        for (int i = 0; i < 31 && c->cycleCounter != n; ++i)
            c->hiResTimerCallback();
        ASSERT_EQ (c->cycleCounter, n);
    }

    static juce::MemoryBlock message512()
    {
        return juce::MemoryBlock (512, true);
    }

    static void putWords (juce::MemoryBlock& m, int channel, uint16_t a, uint16_t b)
    {
        auto* d = static_cast<uint8_t*> (m.getData());
        d[4 * channel] = (uint8_t) (a & 0xff);
        d[4 * channel + 1] = (uint8_t) (a >> 8);
        d[4 * channel + 2] = (uint8_t) (b & 0xff);
        d[4 * channel + 3] = (uint8_t) (b >> 8);
        const int bank = channel / 8;
        d[bank < 8 ? 510 : 511] |= (uint8_t) (1 << (bank % 8));
    }

};
} // namespace

TEST_F (ControllerCycle, ThirtyOneTicksDrainOnEvenPositionsAndSendOnThirtyTwentyTen)
{
    // One command leaves per drain, so the commands count the drains; a
    // pending register flag that disappears marks a send.
    for (int i = 0; i < 40; ++i)
        MidiOutQueues::queueControlCommand (c->queues.CommandQueue, 1, 0);

    std::vector<int> drained, sentOn;
    for (int tick = 0; tick < 31; ++tick)
    {
        const int n = c->cycleCounter;
        const auto before = sent().size();
        c->consoleData.setRegisterPing();
        c->hiResTimerCallback();
        if (sent().size() > before)
            drained.push_back (n);
        if ((c->consoleData.byteAt (511) & ConsoleDataMessage::registersChanged) == 0)
            sentOn.push_back (n);
    }

    std::vector<int> even;
    for (int n = 30; n >= 0; n -= 2)
        even.push_back (n);
    EXPECT_EQ (drained, even);
    EXPECT_EQ (sentOn, (std::vector<int> { 30, 20, 10 }));
    EXPECT_EQ (c->cycleCounter, 30);   // position 0 starts the next cycle
    EXPECT_EQ (sent().size(), 16u * 12u);
}

TEST_F (ControllerCycle, WithoutAPlugInTheSendsNeverStretchTheCycle)
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    hiResTicks (31 * 10);   // 30 send slots with nobody reading the pipe
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

    EXPECT_LT (elapsed, 100.0);   // a 10 ms wait per send would be 300 ms
    EXPECT_FALSE (c->pluginLinkUp.load());
}

TEST_F (ControllerCycle, KeepAliveArmedByTheThreadLeavesThroughTheDrain)
{
    c->midiThread.keepAlivePending = true;
    c->drainMidiOutQueues();   // queues it behind the bank entries
    c->drainMidiOutQueues();   // sends it
    EXPECT_EQ (hex (sent()), "b1 63 7f");
    EXPECT_FALSE (c->midiThread.keepAlivePending.load());
}

TEST_F (ControllerCycle, SystemSizeZeroStopsTheCycleButNotHousekeepingOrRescan)
{
    c->systemSize = 0;
    MidiOutQueues::queueControlCommand (c->queues.CommandQueue, 1, 0);
    c->consoleData.setRegisterPing();
    hiResTicks (62);
    EXPECT_TRUE (sent().empty());
    EXPECT_EQ (c->cycleCounter, 30);
    EXPECT_NE (c->consoleData.byteAt (511) & ConsoleDataMessage::registersChanged, 0);   // never sent

    // Housekeeping (the register ping) and the port rescan still run.
    c->consoleData.takeForSend();
    c->housekeepingCountdown = 0;
    c->portRescanCountdown = 0;
    {
        const juce::ScopedLock sl (fake->lock);
        fake->outputs.add ({ "Another Out", "fake:other" });
    }
    c->timerCallback();
    EXPECT_NE (c->consoleData.byteAt (511) & ConsoleDataMessage::registersChanged, 0);
    EXPECT_EQ (c->statusView.midiOutputs.size(), 2);
    EXPECT_EQ (c->housekeepingCountdown, 500);
    EXPECT_EQ (c->portRescanCountdown, 1000);
}

TEST_F (ControllerCycle, MessageTickCountdowns)
{
    // Housekeeping first after 166 counted ticks, then every 500; the rescan
    // first after 500 counted ticks, then every 1000.
    c->housekeepingCountdown = 166;
    c->portRescanCountdown = 500;
    c->consoleData.takeForSend();

    std::vector<int> pings, rescans;
    for (int tick = 1; tick <= 1700; ++tick)
    {
        const int rescanBefore = c->portRescanCountdown;
        c->timerCallback();
        if (c->consoleData.byteAt (511) & ConsoleDataMessage::registersChanged)
        {
            pings.push_back (tick);
            c->consoleData.takeForSend();
        }
        if (rescanBefore == 0)
            rescans.push_back (tick);
    }
    EXPECT_EQ (pings, (std::vector<int> { 167, 668, 1169, 1670 }));
    EXPECT_EQ (rescans, (std::vector<int> { 501, 1502 }));
}

TEST_F (ControllerCycle, IdleClocksSleepUntilTheTickThatHasWork)
{
    ASSERT_GT (c->systemSize.load(), 4);

    // The high-resolution ticks: the next send slot when nothing is queued,
    // the next drain (an even position) when output is queued.
    struct { int counter; bool queued; int ticks; } highResolution[] = {
        { 30, false, 1 }, { 29, false, 10 }, { 11, false, 2 }, { 9, false, 11 }, { 0, false, 2 },
        { 30, true, 1 },  { 29, true, 2 },   { 1, true, 2 },    { 0, true, 1 },
    };
    for (const auto& row : highResolution)
    {
        c->cycleCounter = row.counter;
        if (row.queued)
            MidiOutQueues::queueControlCommand (c->queues.CommandQueue, 1, 0);
        EXPECT_EQ (c->ticksUntilHighResolutionWork(), row.ticks) << row.counter << (row.queued ? " queued" : "");
        while (c->queues.hasDrainWork())
            c->drainMidiOutQueues();
    }
    c->testPatternRunning = true;
    EXPECT_EQ (c->ticksUntilHighResolutionWork(), 1);
    c->testPatternRunning = false;

    // The message ticks: a changed strip waits for the tick that refreshes
    // it, and that tick, not one before, takes it.
    c->housekeepingCountdown = 400;
    c->portRescanCountdown = 400;
    for (int countdown : { 30, 21, 20, 19, 11, 10, 1, 0 })
    {
        c->redrawCountdown = countdown;
        c->consoleState.stripChanged[3] = 1;
        bool waitsForRefresh = false;
        const int ticks = c->ticksUntilMessageWork (&waitsForRefresh);
        EXPECT_TRUE (waitsForRefresh);
        for (int t = 1; t < ticks; ++t)
            c->timerCallback();
        EXPECT_EQ (c->consoleState.stripChanged[3].load(), 1) << countdown;
        c->timerCallback();
        EXPECT_EQ (c->consoleState.stripChanged[3].load(), 0) << countdown << ": " << ticks << " ticks";
    }

    // Housekeeping that comes first ends the sleep instead; nothing changed, only it.
    c->redrawCountdown = 30;
    c->housekeepingCountdown = 2;
    c->consoleState.stripChanged[3] = 1;
    bool waitsForRefresh = true;
    EXPECT_EQ (c->ticksUntilMessageWork (&waitsForRefresh), 3);
    EXPECT_FALSE (waitsForRefresh);
    c->consoleState.stripChanged[3] = 0;
    EXPECT_EQ (c->ticksUntilMessageWork(), 3);
    c->linkPagesPending = true;
    EXPECT_EQ (c->ticksUntilMessageWork(), 1);
    c->linkPagesPending = false;
}

TEST_F (ControllerCycle, HandOversWakeASleepingClockOnlyWhenItWouldSleepPastThem)
{
    // A message ticker sleeping towards the strip refresh takes changed strips then.
    c->consoleState.stripChanged[5] = 1;
    c->stripRefreshAwaited = true;
    EXPECT_FALSE (c->messageWakeNeeded());
    c->stripRefreshAwaited = false;
    EXPECT_TRUE (c->messageWakeNeeded());
    c->consoleState.stripChanged[5] = 0;
    EXPECT_FALSE (c->messageWakeNeeded());
    // Page updates are made on every tick: always woken for.
    c->stripRefreshAwaited = true;
    c->linkPagesPending = true;
    EXPECT_TRUE (c->messageWakeNeeded());
    c->linkPagesPending = false;

    // The high-resolution ticks: woken for what runs every tick, and for a
    // system size they have not seen yet.
    c->highResolutionSawSize = true;
    EXPECT_FALSE (c->highResolutionWakeNeeded());
    c->testPatternRunning = true;
    EXPECT_TRUE (c->highResolutionWakeNeeded());
    c->testPatternRunning = false;
    c->recallSequenceState = 1;
    EXPECT_TRUE (c->highResolutionWakeNeeded());
    c->recallSequenceState = 0;
    c->highResolutionSawSize = false;
    EXPECT_TRUE (c->highResolutionWakeNeeded());
}

TEST_F (ControllerCycle, FaderDataFromTheMailboxBecomesMotorTargetsByMode)
{
    c->automationOn = 1;
    c->consoleState.channelMode[2] = 0;   // absolute
    c->consoleState.channelMode[9] = 5;   // trim
    c->consoleState.channelMode[10] = 4;  // no target

    auto m = message512();
    putWords (m, 2, (uint16_t) (700 | 0x400 | 0x800), 0);   // cut, level changed
    putWords (m, 9, 1000 | 0x800, 200);                      // trimmed to the upper bound 950
    putWords (m, 10, 300, 0);
    ASSERT_EQ (c->pipes.fromArkbaseDataPipe.getMailbox().offer (m.getData(), m.getSize()), PipeMailbox::Offer::stored);

    c->linkWatchdog = 0;
    hiResTicks (31);

    EXPECT_FALSE (c->pipes.fromArkbaseDataPipe.getMailbox().hasMessage());
    EXPECT_EQ (c->linkWatchdog.load(), 9);
    // 98 kind v (cut 08, mix on 40), 88 channel position-low.
    EXPECT_EQ (hex (sent()), hex ({ 0x98, 0x01, 0x4d, 0x88, 0x02, 0x3c,
                                    0x98, 0x01, 0x47, 0x88, 0x09, 0x36 }));
    EXPECT_TRUE (c->pluginFaderData.takeLevelChanged (10));

    // The same message again, here through the OSC path on the message thread: nothing new.
    clearSent();
    c->applyFaderDataMessage (static_cast<const juce::uint8*> (m.getData()));
    hiResTicks (31);
    EXPECT_TRUE (sent().empty());

    // Automation off: stored, but no target.
    c->automationOn = 0;
    putWords (m, 2, 100, 0);
    c->applyFaderDataMessage (static_cast<const juce::uint8*> (m.getData()));
    hiResTicks (31);
    EXPECT_TRUE (sent().empty());
    EXPECT_EQ (c->pluginFaderData.getWordA (2), 100);
}

TEST_F (ControllerCycle, ControlRegistersFromThePlugInReachTheInterface)
{
    struct Case { int reg; uint8_t value; int systemSize; Bytes expected; };
    Bytes fanOut;
    for (uint8_t f = 0; f < 16; ++f)
        fanOut = concat ({ fanOut, { 0xb1, 0x63, 0x18, 0xb1, 0x62, f, 0xb1, 0x06, 0x05 } });

    const Case cases[] = {
        { 1, 5, 96, command (0x20, 1, 0, 5) },
        { 99, 0x7f, 96, command (0x20, 99, 0, 0x7f) },
        { 32, 9, 96, command (0x20, 32, 0, 0) },      // mix on/off with mix off: value 0
        { 36, 5, 16, fanOut },                        // register 24 of every fader of the system
        { 0, 0, 96, {} },                             // hello
        { -3, 0, 96, {} },                            // negative register
        { 50, 1, 96, {} },                            // not relayed
    };

    for (const auto& k : cases)
    {
        clearSent();
        c->systemSize = k.systemSize;
        c->linkWatchdog = 0;
        auto m = message512();
        auto* d = static_cast<uint8_t*> (m.getData());
        d[0] = (uint8_t) (int8_t) k.reg;
        if (k.reg > 0)
            d[k.reg] = k.value;
        ASSERT_EQ (c->pipes.fromArkbaseCfgRegPipe.getMailbox().offer (d, 512), PipeMailbox::Offer::stored);

        hiResTicks (31);
        EXPECT_EQ (hex (sent()), hex (k.expected)) << "register " << k.reg;
        EXPECT_EQ (c->linkWatchdog.load(), 9) << "register " << k.reg;
        EXPECT_FALSE (c->pipes.fromArkbaseCfgRegPipe.getMailbox().hasMessage());
    }
}

TEST_F (ControllerCycle, MixOffFromThePlugInClearsTheStripFlagOnTypeThreeOnTheMessageThread)
{
    c->automationOn = 1;
    c->consoleType = 3;
    c->registerImage[24] = 0x05;

    auto m = message512();
    static_cast<uint8_t*> (m.getData())[0] = 32;
    c->pipes.fromArkbaseCfgRegPipe.getMailbox().offer (m.getData(), m.getSize());
    hiResTicks (31);

    EXPECT_EQ (hex (sent()), hex (concat ({ command (0x20, 32, 0, 0), command (0x20, 33, 0, 4) })));
    EXPECT_EQ (c->registerImage[24].load(), 4);

    // The mix page hears of it only from the message tick.
    EXPECT_NE (c->mixView.controlRegisters[24], 4);
    c->timerCallback();
    EXPECT_EQ (c->mixView.controlRegisters[24], 4);
}

TEST_F (ControllerCycle, LinkUpAndDownFollowTheSendsWithBankRefreshes)
{
    c->systemSize = 16;
    c->interfaceConnected = true;
    c->consoleState.interfaceAnnounced = 1;
    c->registerImage[5] = 0x33;

    PluginClient plugin;
    ASSERT_TRUE (plugin.connectToPipe (c->pipes.corvalaToArkbaseFaderDataPipe.getPipePath(), 100));

    tickUntilPosition (30);
    c->hiResTimerCallback();   // the first send finds the plug-in
    EXPECT_TRUE (c->pluginLinkUp.load());
    EXPECT_EQ (c->linkWatchdog.load(), 9);
    for (int ch : { 0, 15 })
    {
        EXPECT_EQ (c->channelLinks.get (ch) & ChannelLinkStates::linkedBit, ChannelLinkStates::linkedBit);
        EXPECT_EQ (c->statusView.lampGreenFlags[(size_t) ch].load(), 1);
        EXPECT_EQ (c->statusView.lampGreyFlags[(size_t) ch].load(), 0);
    }
    EXPECT_EQ (c->channelLinks.get (16), 0u);
    EXPECT_TRUE (c->linkPagesPending.load());

    // The next send carries the link bytes and the whole register image.
    tickUntilPosition (20);
    c->hiResTimerCallback();
    ASSERT_TRUE (testsupport::waitUntil ([&] { return plugin.count() >= 2; }, 2000));
    {
        const auto block = plugin.last();
        ASSERT_EQ (block.getSize(), 512u);
        const auto* d = static_cast<const uint8_t*> (block.getData());
        EXPECT_EQ (d[511] & 0x0a, 0x0a);
        EXPECT_EQ (d[384], 31);
        EXPECT_EQ (d[389], 0x33);
        EXPECT_EQ (d[192] & 2, 2);
        EXPECT_EQ (d[192 + 15] & 2, 2);
        EXPECT_EQ (d[192 + 16], 0);
    }
    hiResTicks (31);
    EXPECT_EQ (hex (sent()), hex (concat ({ command (0x10, 0, 0x40, 0x7f), command (0x10, 1, 0x40, 0x7f) })));

    // The pages follow on the message tick.
    c->connectionFlags = 0x0f;
    c->timerCallback();
    EXPECT_FALSE (c->linkPagesPending.load());
    EXPECT_EQ (c->mixView.connectionFlags, 0x0f);

    // The plug-in goes: the next send fails and the link comes down.
    clearSent();
    plugin.disconnect (-1, juce::InterprocessConnection::Notify::no);
    for (int i = 0; i < 62 && c->pluginLinkUp.load(); ++i)
        c->hiResTimerCallback();
    EXPECT_FALSE (c->pluginLinkUp.load());
    EXPECT_EQ (c->channelLinks.get (0), 0u);
    EXPECT_EQ (c->consoleData.byteAt (192) & 2, 0);
    EXPECT_EQ (c->statusView.lampGreyFlags[0].load(), 1);
    EXPECT_EQ (c->statusView.lampGreenFlags[0].load(), 0);
    hiResTicks (93);
    // Reset (interface there) and link-down both refresh the banks as unlinked.
    const auto off = concat ({ command (0x10, 0, 0, 0), command (0x10, 1, 0, 0) });
    EXPECT_EQ (hex (sent()), hex (concat ({ off, off })));
}

TEST_F (ControllerCycle, LinkUpWithoutAnAnnouncedInterfaceLeavesTheChannelsUnlinked)
{
    c->systemSize = 8;
    c->interfaceConnected = true;
    c->consoleState.interfaceAnnounced = 0;

    PluginClient plugin;
    ASSERT_TRUE (plugin.connectToPipe (c->pipes.corvalaToArkbaseFaderDataPipe.getPipePath(), 100));
    tickUntilPosition (30);
    c->hiResTimerCallback();

    EXPECT_TRUE (c->pluginLinkUp.load());
    EXPECT_EQ (c->channelLinks.get (0), 0u);
    EXPECT_EQ (c->statusView.lampGreyFlags[0].load(), 1);
    hiResTicks (31);
    EXPECT_EQ (hex (sent()), hex (command (0x10, 0, 0, 0)));
}

TEST_F (ControllerCycle, PlugInWatchdogResetsASilentLinkAfterNineQuietPeriods)
{
    c->systemSize = 8;
    c->pluginLinkUp = true;
    c->linkWatchdog = 9;
    c->channelLinks.setAllLinked (true, 8, c->consoleData);

    for (int period = 1; period <= 9; ++period)
    {
        c->runHousekeeping();
        EXPECT_TRUE (c->pluginLinkUp.load()) << "period " << period;
    }
    EXPECT_EQ (c->connectionFlags.load() & 0x0c, 0x0c);

    c->runHousekeeping();
    EXPECT_FALSE (c->pluginLinkUp.load());
    EXPECT_EQ (c->linkWatchdog.load(), 9);
    EXPECT_EQ (c->channelLinks.get (0), 0u);
    EXPECT_EQ (c->statusView.lampGreyFlags[0].load(), 1);

    // A link that is down is not reset again.
    for (int period = 0; period < 12; ++period)
        c->runHousekeeping();
    EXPECT_EQ (c->connectionFlags.load() & 0x0c, 0);
}

TEST_F (ControllerCycle, AnnounceExpiresAfterFifteenPeriodsButNotDuringFirmware)
{
    c->systemSize = 16;
    c->consoleState.interfaceAnnounced = 1;
    c->consoleState.interfaceWatchdog = 15;
    c->channelLinks.setAllLinked (true, 16, c->consoleData);

    for (int period = 1; period <= 15; ++period)
        c->runHousekeeping();
    EXPECT_EQ (c->consoleState.interfaceAnnounced.load(), 1);
    EXPECT_EQ (c->connectionFlags.load() & 2, 2);

    c->runHousekeeping();
    EXPECT_EQ (c->consoleState.interfaceAnnounced.load(), 0);
    EXPECT_EQ (c->channelLinks.get (15), 0u);
    EXPECT_EQ (c->statusView.lampGreyFlags[15].load(), 1);
    EXPECT_EQ (c->connectionFlags.load() & 2, 0);
    for (int i = 0; i < 4; ++i)
        c->drainMidiOutQueues();
    EXPECT_EQ (hex (sent()), hex (concat ({ command (0x10, 0, 0, 0), command (0x10, 1, 0, 0) })));

    // While a firmware transfer runs the announce is left alone.
    c->consoleState.interfaceAnnounced = 1;
    c->consoleState.interfaceWatchdog = 0;
    c->firmwareTransfer.prepare (juce::MemoryBlock (256, true), 1);
    ASSERT_TRUE (c->firmwareTransfer.begin ([] (juce::uint32, juce::uint32, juce::uint32, juce::uint32) {}));
    c->runHousekeeping();
    EXPECT_EQ (c->consoleState.interfaceAnnounced.load(), 1);
    c->firmwareTransfer.close();
}

TEST_F (ControllerCycle, FirstLinkComparesSettingsBindsOscToLoopbackAndMakesChannelPipesOnce)
{
    // A settings file that no longer matches the running values.
    c->systemSize = 48;
    c->oscListenPort = 0;   // any free port: tests must not fight over 9090
    c->runHousekeeping();
    EXPECT_FALSE (c->firstLinkDone);
    EXPECT_EQ (c->pipes.channelPipes.size(), 0);

    c->interfaceConnected = true;
    c->runHousekeeping();
    EXPECT_TRUE (c->firstLinkDone);
    EXPECT_EQ (c->configLoadMode, 1);
    EXPECT_EQ (c->pipes.channelPipes.size(), 96);
    EXPECT_EQ (c->systemSize, 48);   // the running value stays and is written
    EXPECT_EQ (c->loadConfig (1), 0);
    EXPECT_EQ (c->connectionFlags.load() & 1, 1);
    EXPECT_TRUE (c->versionView.updateButton.isEnabled());

    ASSERT_NE (c->oscSocket, nullptr);
    sockaddr_in bound {};
    socklen_t length = sizeof (bound);
    ASSERT_EQ (::getsockname (c->oscSocket->getRawSocketHandle(), (sockaddr*) &bound, &length), 0);
    EXPECT_EQ (ntohl (bound.sin_addr.s_addr), (uint32_t) INADDR_LOOPBACK);
    EXPECT_GT (ntohs (bound.sin_port), 0);

    // Once per run.
    auto* firstPipe = c->pipes.channelPipes[0];
    auto* socket = c->oscSocket.get();
    c->runHousekeeping();
    EXPECT_EQ (c->pipes.channelPipes.size(), 96);
    EXPECT_EQ (c->pipes.channelPipes[0], firstPipe);
    EXPECT_EQ (c->oscSocket.get(), socket);
}

TEST_F (ControllerCycle, EntriesThatAreNotMidiDataAreDroppedAndLoggedFromTheMessageThread)
{
    c->queues.CommandQueue.push (32, 130, 0, 0);   // command 130 cannot travel in a data byte
    MidiOutQueues::queueControlCommand (c->queues.CommandQueue, 1, 2);
    c->drainMidiOutQueues();
    c->drainMidiOutQueues();
    EXPECT_EQ (hex (sent()), hex (command (0x20, 1, 0, 2)));

    c->runHousekeeping();
    const auto log = c->logger.logFile.loadFileAsString();
    EXPECT_TRUE (log.contains ("MIDI out: 1 queue entries dropped")) << log;
}

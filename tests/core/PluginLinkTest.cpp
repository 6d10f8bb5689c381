/*
 * Tests for PluginLink's static functions. relayControlRegister turns a 512-byte control register
 * image into entries on MidiOutQueues. followSendResult follows the result of each send, raising
 * or dropping the plug-in link and resynchronising console data. resetArkbaseLink clears the link
 * state. Each test builds a fresh Fixture holding the state these functions take by reference,
 * calls them, then drains or counts the queues to see exactly what was enqueued.
 */
#include <gtest/gtest.h>
#include "core/PluginLink.h"

#include <vector>

namespace
{
// Gathers every piece of state the PluginLink calls mutate, so one instance per case keeps queued
// entries and link flags from leaking between cases.
struct Fixture
{
    // Pops until pop reports nothing left, so the queue is empty afterwards and later count checks
    // see only new entries.
    std::vector<MidiOutEntry> drain (circularBuffer& q)
    {
        std::vector<MidiOutEntry> out;
        MidiOutEntry e;
        while (q.pop (e))
            out.push_back (e);
        return out;
    }

    std::unique_ptr<MidiOutQueues> queues = std::make_unique<MidiOutQueues>();
    ConsoleDataMessage consoleData;
    ChannelLinkStates links;
    PluginFaderData faderData;
    std::atomic<bool> pluginLinkUp { false };
    std::atomic<int> watchdog { 0 };
    // The control register image: byte 0 selects the register and byte r holds that register's
    // value, as the cases fill it.
    std::array<uint8_t, 512> message {};
    // The 31 register bytes handed to followSendResult; the link-up test expects them copied to
    // console data bytes 385 to 415, with 31 at byte 384.
    std::array<uint8_t, 31> registerImage {};
};
} // namespace

TEST (PluginLink, ControlRegisterRelayByRegister)
{
    // One row: register r, its value v, the relay action expected and the command number expected
    // in f1.
    struct Case { int r; int v; PluginLink::RelayAction action; uint32_t command; };
    using A = PluginLink::RelayAction;
    const Case cases[] = {
        { 1, 7, A::command, 1 }, { 34, 9, A::command, 34 }, { 96, 1, A::command, 96 }, { 101, 2, A::command, 101 },
        { 32, 5, A::command, 32 },   // mix off: (32, 32, 0, 0) whatever v is
        { 0, 0, A::none, 0 }, { 2, 1, A::none, 0 }, { 95, 1, A::none, 0 }, { 102, 1, A::none, 0 },
        { 127, 1, A::none, 0 }, { 200, 1, A::none, 0 },   // 200 reads as a negative register
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "register " << c.r);
        Fixture f;
        f.message[0] = (uint8_t) c.r;
        // Only registers 1 to 127 get a value byte; register 0 and 200 leave the image as zeros
        // apart from byte 0.
        if (c.r > 0 && c.r < 128)
            f.message[(size_t) c.r] = (uint8_t) c.v;

        // 48 is the system size that register 36 fans out over; with false here, register 32 comes
        // out as a plain command, while the next test shows true turning it into mixOnOff.
        const auto relay = PluginLink::relayControlRegister (f.message.data(), false, 48, *f.queues);
        EXPECT_EQ (relay.action, c.action);
        const auto commands = f.drain (f.queues->CommandQueue);

        if (c.action == A::command)
        {
            ASSERT_EQ (commands.size(), 1u);
            EXPECT_EQ (commands[0].f0, 32u);
            EXPECT_EQ (commands[0].f1, c.command);
            // Every command entry has f0 = 32 and f1 = the register. For register 1 with value 7
            // this gives (32, 1, -, 7).
            EXPECT_EQ (commands[0].f3, c.r == 32 ? 0u : (uint32_t) c.v);
        }
        else
        {
            EXPECT_TRUE (commands.empty());
        }
        // Only register 36 feeds the channel register queue, so every row here must leave it
        // empty.
        EXPECT_EQ (f.queues->ChannelRegisterQueue.getCount(), 0);
    }
}

TEST (PluginLink, Register36FansOutToTheSystemSizeAndRegister32AsksForMixOnState)
{
    Fixture f;
    f.message[0] = 36;
    // Register 36 with value 5 gives one entry per channel of the 48-channel system; the last
    // carries channel index 47 in f0 and the value 5 in f1.
    f.message[36] = 5;
    EXPECT_EQ (PluginLink::relayControlRegister (f.message.data(), false, 48, *f.queues).action,
               PluginLink::RelayAction::channelRegisters);
    const auto entries = f.drain (f.queues->ChannelRegisterQueue);
    ASSERT_EQ (entries.size(), 48u);
    EXPECT_EQ (entries[47].f0, 47u);
    EXPECT_EQ (entries[47].f1, 5u);

    f.message[0] = 32;
    // The same image with register 32 but true as the second argument asks for mixOnOff and still
    // queues one command.
    EXPECT_EQ (PluginLink::relayControlRegister (f.message.data(), true, 48, *f.queues).action,
               PluginLink::RelayAction::mixOnOff);
    EXPECT_EQ (f.queues->CommandQueue.getCount(), 1);
}

TEST (PluginLink, LinkUpWithTheInterfaceThereResynchronisesEverything)
{
    Fixture f;
    for (int i = 0; i < 31; ++i)
        f.registerImage[(size_t) i] = (uint8_t) (i + 1);
    // The first field, 16, bounds the resync: channel bytes from 192 are set to 2 below channel 16
    // and stay 0 from 16 on.
    const PluginLink::LinkInputs in { 16, true, true, false };

    EXPECT_EQ (PluginLink::followSendResult (true, in, f.pluginLinkUp, f.watchdog, f.links, f.consoleData,
                                             f.registerImage.data(), f.faderData, *f.queues),
               PluginLink::LinkChange::upLinked);
    EXPECT_TRUE (f.pluginLinkUp);
    // A link coming up arms the watchdog at 9.
    EXPECT_EQ (f.watchdog, 9);

    const auto sent = f.consoleData.takeForSend();
    EXPECT_EQ (sent[511], 0x0a);
    EXPECT_EQ (sent[384], 31);
    EXPECT_EQ (sent[385], 1);
    EXPECT_EQ (sent[415], 31);
    EXPECT_EQ (sent[192 + 15], 2);
    EXPECT_EQ (sent[192 + 16], 0);
    // The resync queues two bank refreshes; the second marks bank 1 as linked with f2 = 255, where
    // a link-down sends f2 = 0.
    const auto banks = f.drain (f.queues->BankRefreshQueue);
    ASSERT_EQ (banks.size(), 2u);
    EXPECT_EQ (banks[1].f1, 1u);
    EXPECT_EQ (banks[1].f2, 255u);

    // The same result again changes nothing.
    EXPECT_EQ (PluginLink::followSendResult (true, in, f.pluginLinkUp, f.watchdog, f.links, f.consoleData,
                                             f.registerImage.data(), f.faderData, *f.queues),
               PluginLink::LinkChange::none);
}

TEST (PluginLink, LinkDownAndLinkUpWithoutTheInterfaceClearTheLinks)
{
    Fixture f;
    // The fourth field is true here, unlike the other tests, and on link-down it produces the
    // single mix-off command checked below.
    PluginLink::LinkInputs in { 16, true, true, true };
    PluginLink::followSendResult (true, in, f.pluginLinkUp, f.watchdog, f.links, f.consoleData,
                                  f.registerImage.data(), f.faderData, *f.queues);
    // Clears what the link-up queued, so the checks below see only the link-down's output.
    f.drain (f.queues->BankRefreshQueue);
    f.consoleData.takeForSend();

    EXPECT_EQ (PluginLink::followSendResult (false, in, f.pluginLinkUp, f.watchdog, f.links, f.consoleData,
                                             f.registerImage.data(), f.faderData, *f.queues),
               PluginLink::LinkChange::down);
    EXPECT_FALSE (f.pluginLinkUp);
    EXPECT_EQ (f.links.get (0), 0u);
    EXPECT_EQ (f.consoleData.byteAt (192), 0);
    EXPECT_EQ (f.consoleData.byteAt (511), 0x0a);
    // Mix was on: the reset sends mix off; banks go out as not linked.
    const auto commands = f.drain (f.queues->CommandQueue);
    ASSERT_EQ (commands.size(), 1u);
    EXPECT_EQ (commands[0].f1, 32u);
    for (auto& b : f.drain (f.queues->BankRefreshQueue))
        EXPECT_EQ (b.f2, 0u);

    // With no interface announced, the link comes up as upNotLinked and the channel links stay
    // cleared.
    in.interfaceAnnounced = false;
    EXPECT_EQ (PluginLink::followSendResult (true, in, f.pluginLinkUp, f.watchdog, f.links, f.consoleData,
                                             f.registerImage.data(), f.faderData, *f.queues),
               PluginLink::LinkChange::upNotLinked);
    EXPECT_TRUE (f.pluginLinkUp);
    EXPECT_EQ (f.links.get (0), 0u);
}

TEST (PluginLink, ResetLeavesChannelsAboveTheSystemSizeAlone)
{
    Fixture f;
    // Links 32 channels, twice the system size of 16 passed to the reset below.
    f.links.setAllLinked (true, 32, f.consoleData);
    f.pluginLinkUp = true;

    std::array<uint8_t, 512> m {};
    m[510] = 1;
    // The ASSERT confirms channel 0's cut took hold, so the reset's clearing of it is really
    // observed.
    m[1] = 0x04;   // channel 0 cut
    PluginFaderData::Conditions conditions;
    f.faderData.apply (m.data(), conditions, f.queues->MotorTargetQueue);
    ASSERT_TRUE (f.faderData.getCut (0));

    // With system size 16, channel 15's link byte is cleared to 0 while channel 16 keeps its 2.
    // This call queues neither a bank refresh nor a command.
    PluginLink::resetArkbaseLink ({ 16, false, false, false }, f.pluginLinkUp, f.links, f.consoleData, f.faderData, *f.queues);
    EXPECT_FALSE (f.pluginLinkUp);
    EXPECT_EQ (f.consoleData.byteAt (192 + 15), 0);
    EXPECT_EQ (f.consoleData.byteAt (192 + 16), 2);
    EXPECT_FALSE (f.faderData.getCut (0));
    EXPECT_EQ (f.queues->BankRefreshQueue.getCount(), 0);
    EXPECT_EQ (f.queues->CommandQueue.getCount(), 0);
}

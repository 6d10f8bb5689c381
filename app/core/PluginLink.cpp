/*
 * Relays plug-in control registers to the interface's command queue and keeps the link state in
 * step with console-data sends. relayControlRegister chooses one action from the register number.
 * followSendResult acts only when the link state changes: it either links every channel or runs
 * resetArkbaseLink, both under the link states' lock.
 */
#include "core/PluginLink.h"

namespace PluginLink
{
bool isRelayedCommand (int r) noexcept
{
    return r == 1 || r == 34 || (r >= 96 && r <= 101);
}

Relay relayControlRegister (const uint8_t* m, bool automationOn, int systemSize, MidiOutQueues& queues)
{
    Relay relay;
    if (m == nullptr)
        return relay;

    // Byte 0 is read as signed, so 128..255 become negative and, like 0, leave the action at none.
    // For 1..127, byte r lies inside a 512-byte message.
    const int r = (int) (int8_t) m[0];
    if (r < 1)
        return relay;

    relay.reg = r;
    relay.value = m[r];

    if (isRelayedCommand (r))
    {
        MidiOutQueues::queueControlCommand (queues.CommandQueue, r, relay.value);
        relay.action = RelayAction::command;
    }
    else if (r == mixOnOffCommand)
    {
        MidiOutQueues::queueControlCommand (queues.CommandQueue, mixOnOffCommand, 0);
        // The off command is queued in both cases; only with automation on does the caller get
        // mixOnOff and finish the mix state.
        relay.action = automationOn ? RelayAction::mixOnOff : RelayAction::command;
    }
    else if (r == channelRegisterFanOut)
    {
        queues.queueChannelRegisterForAll (systemSize, relay.value);
        relay.action = RelayAction::channelRegisters;
    }

    return relay;
}

void resetArkbaseLink (const LinkInputs& in, std::atomic<bool>& pluginLinkUp, ChannelLinkStates& links,
                       ConsoleDataMessage& consoleData, PluginFaderData& faderData, MidiOutQueues& queues)
{
    const juce::ScopedLock sl (links.getLock());
    pluginLinkUp = false;
    links.setAllLinked (false, in.systemSize, consoleData);
    faderData.forgetPluginWords();

    if (in.interfaceConnected && in.interfaceAnnounced)
        queues.queueBankMessages (in.systemSize, 0);

    if (in.automationOn)
        MidiOutQueues::queueControlCommand (queues.CommandQueue, mixOnOffCommand, 0);
}

LinkChange followSendResult (bool up, const LinkInputs& in, std::atomic<bool>& pluginLinkUp,
                             std::atomic<int>& linkWatchdog, ChannelLinkStates& links, ConsoleDataMessage& consoleData,
                             const uint8_t* registerImage, PluginFaderData& faderData, MidiOutQueues& queues)
{
    // Repeated results equal to the stored state do nothing, not even reload the watchdog.
    if (up == pluginLinkUp.load())
        return LinkChange::none;

    LinkChange change;
    {
        const juce::ScopedLock sl (links.getLock());

        // A successful send links only when the interface is both connected and announced;
        // otherwise it takes the reset path and reports upNotLinked.
        if (up && in.interfaceConnected && in.interfaceAnnounced)
        {
            links.setAllLinked (true, in.systemSize, consoleData);
            consoleData.copyRegistersToConsoleData (registerImage);
            queues.queueBankMessages (in.systemSize, linkedBankMask);
            change = LinkChange::upLinked;
        }
        else
        {
            resetArkbaseLink (in, pluginLinkUp, links, consoleData, faderData, queues);
            links.setAllLinked (false, in.systemSize, consoleData);
            queues.queueBankMessages (in.systemSize, 0);
            change = up ? LinkChange::upNotLinked : LinkChange::down;
        }
    }

    // Stored after the lock is released. The reset path has just stored false, so this store is
    // what makes an up result stick.
    pluginLinkUp = up;
    linkWatchdog = watchdogPeriods;
    return change;
}
} // namespace PluginLink

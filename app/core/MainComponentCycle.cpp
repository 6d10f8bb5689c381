// The controller's two clocks: the 1 ms message-thread tick and the 1 ms
// high-resolution tick with its cycle of drains and sends to the plug-in.
#include "core/MainComponent.h"
#include "core/OscListenSocket.h"
#include "core/MidiPorts.h"

namespace
{
bool isSendSlot (int n) noexcept
{
    for (int slot : MainComponent::sendSlots)
        if (n == slot)
            return true;
    return false;
}
} // namespace

//==============================================================================
// High-resolution tick: a cycle of 31 ticks (cycleCounter 30 down to 0). The
// even ticks drain the MIDI-out queues; ticks 30, 20 and 10 take the plug-in's
// fader data and control register and send the console data.
void MainComponent::hiResTimerCallback()
{
    if (! HighResolutionTimer::isTimerRunning())
    {
        highResolutionTick();
        return;
    }

    for (int due = highResolutionClock.ticksDue (juce::Time::getMillisecondCounterHiRes()); due > 0; --due)
        highResolutionTick();

    // What the ticks left for the pages wakes the message clock, unless it
    // already sleeps towards the strip refresh that takes it.
    if (messageWakeNeeded())
        messageTicker.wake();

    // Ticks with nothing to do are slept through and run on waking.
    highResolutionSawSize.store (systemSize.load() != 0);
    if (const int idle = ticksUntilHighResolutionWork(); idle > 1)
        highResolutionSleep.sleep (highResolutionClock.msUntilDue (idle, juce::Time::getMillisecondCounterHiRes()));
}

int MainComponent::ticksUntilHighResolutionWork() const
{
    if (firmwareTransfer.isRunning() || testPatternRunning.load() || recallSequenceState.load() == 1)
        return 1;

    // Queued output waits for the next even tick, the next drain.
    if (midiThread.keepAlivePending.load() || queues.hasDrainWork())
        return cycleCounter % 2 == 0 ? 1 : 2;

    if (systemSize == 0)
        return maxIdleTicks;

    // Otherwise only the send slots have work.
    int n = cycleCounter;
    for (int ticks = 1; ticks < maxIdleTicks; ++ticks)
    {
        if (isSendSlot (n))
            return ticks;
        n = n == 0 ? cycleTop : n - 1;
    }
    return maxIdleTicks;
}

void MainComponent::highResolutionTick()
{
    if (firmwareTransfer.isRunning())
    {
        firmwareHighResolutionTick();
        return;
    }

    if (systemSize == 0)
        return;

    const int n = cycleCounter;

    if (n % 2 == 0)
    {
        drainMidiOutQueues();

        if (n == 0)
        {
            cycleCounter = cycleTop;
            return;
        }
    }

    if (isSendSlot (n))
        runSendSlot();

    const bool patternRuns = testPatternRunning.load();
    if (n % testPatternSlotSpacing == 0 && patternRuns)
        runTestPatternStep();

    if (recallSequenceState.load() == 1 && ! patternRuns)
        runRecallSequence();

    cycleCounter = n - 1;
}

void MainComponent::runSendSlot()
{
    auto& faderData = pipes.fromArkbaseDataPipe.getMailbox();
    if (const auto* message = faderData.peek())
    {
        applyFaderDataMessage (message);
        faderData.release();
        linkWatchdog = PluginLink::watchdogPeriods;
    }

    auto& controlRegister = pipes.fromArkbaseCfgRegPipe.getMailbox();
    if (const auto* message = controlRegister.peek())
    {
        const auto relay = PluginLink::relayControlRegister (message, automationOn.load() != 0, systemSize, queues);
        controlRegister.release();

        // The relay has queued the mix-off command; the strip flag of type 3 follows it.
        if (relay.action == PluginLink::RelayAction::mixOnOff)
            clearStripFlagAfterMixOff();

        // Every message, a hello included, is a sign of life.
        linkWatchdog = PluginLink::watchdogPeriods;
    }

    // The send never waits: with no plug-in reading, it fails at once and the
    // drains keep their 2 ms rhythm.
    const auto block = consoleData.takeForSend();
    const bool up = pipes.corvalaToArkbaseFaderDataPipe.sendConsoleData (block.data(), block.size());
    followLinkChange (up);
}

void MainComponent::followLinkChange (bool sendSucceeded)
{
    if (sendSucceeded == pluginLinkUp.load())
        return;

    const auto image = registerImageSnapshot();

    // The link states and the lamps change together, apart from the announce
    // expiry and the reset on the message thread.
    const juce::ScopedLock sl (channelLinks.getLock());
    const auto change = PluginLink::followSendResult (sendSucceeded, linkInputs(), pluginLinkUp, linkWatchdog,
                                                      channelLinks, consoleData, image.data(), pluginFaderData, queues);
    switch (change)
    {
        case PluginLink::LinkChange::upLinked:
            showChannelLamps (true);
            linkPagesPending = true;
            break;
        case PluginLink::LinkChange::upNotLinked:
        case PluginLink::LinkChange::down:
            showChannelLamps (false);
            linkPagesPending = true;
            break;
        case PluginLink::LinkChange::none:
            break;
    }
}

void MainComponent::drainMidiOutQueues()
{
    drainContext.firmwareMode = firmwareTransfer.isRunning();
    drainContext.automationOn = (automationOn.load() & 1) != 0;

    // Only a drain with something to send opens a batch: an idle drain touches no lock.
    const bool batch = drainContext.firmwareMode || queues.hasDrainWork();
    if (batch)
        statusView.beginOutputBatch();

    const auto result = queues.drain (drainContext);

    if (batch)
        statusView.endOutputBatch();

    if (drainContext.firmwareMode && result.firmwareEntriesSent > 0)
        firmwareTransfer.entriesDrained();
}

void MainComponent::applyFaderDataMessage (const juce::uint8* message)
{
    PluginFaderData::Conditions conditions;
    conditions.automationOn = automationOn.load() != 0;
    conditions.recallIdle = recallSequenceState.load() == 0;
    conditions.testPatternRunning = testPatternRunning.load();
    conditions.channelMode = [this] (int channel)
    {
        return ConsoleState::isChannel (channel) ? (int) consoleState.channelMode[(size_t) channel].load() : 0;
    };

    pluginFaderData.apply (message, conditions, queues.MotorTargetQueue);
}

//==============================================================================
PluginLink::LinkInputs MainComponent::linkInputs() const
{
    PluginLink::LinkInputs in;
    in.systemSize = systemSize;
    in.interfaceConnected = interfaceConnected.load();
    in.interfaceAnnounced = consoleState.interfaceAnnounced.load() != 0;
    in.automationOn = automationOn.load() != 0;
    return in;
}

std::array<juce::uint8, ConsoleDataMessage::numRegisters> MainComponent::registerImageSnapshot() const
{
    std::array<juce::uint8, ConsoleDataMessage::numRegisters> image {};
    for (size_t slot = 1; slot < registerImage.size(); ++slot)
        image[slot - 1] = registerImage[slot].load();
    return image;
}

void MainComponent::copyRegistersToConsoleData()
{
    const auto image = registerImageSnapshot();
    consoleData.copyRegistersToConsoleData (image.data());
}

void MainComponent::showChannelLamps (bool linked)
{
    const int n = juce::jlimit (0, StatusComponent::maxChannels, systemSize.load());
    for (size_t c = 0; c < (size_t) n; ++c)
    {
        statusView.lampGreyFlags[c] = linked ? 0 : 1;
        statusView.lampGreenFlags[c] = linked ? 1 : 0;
        statusView.lampOrangeFlags[c] = 0;
    }
}

void MainComponent::resetArkbaseLink()
{
    const juce::ScopedLock sl (channelLinks.getLock());
    PluginLink::resetArkbaseLink (linkInputs(), pluginLinkUp, channelLinks, consoleData, pluginFaderData, queues);
    showChannelLamps (false);
    linkPagesPending = true;
}

void MainComponent::queueMixOnState()
{
    if (automationOn.load() == 0)
        return;

    MidiOutQueues::queueControlCommand (queues.CommandQueue, mixOnOffCommand, 0);
    clearStripFlagAfterMixOff();
}

void MainComponent::clearStripFlagAfterMixOff()
{
    if (consoleType != stripFlagConsoleType)
        return;

    const auto report = registerImage[(size_t) stripFlagRegister].load();
    if ((report & 1) == 0)
        return;

    const auto cleared = (juce::uint8) (report & ~1);
    registerImage[(size_t) stripFlagRegister] = cleared;
    stripFlagPageValue = cleared;
    MidiOutQueues::queueControlCommand (queues.CommandQueue, stripFlagCommand, cleared);
}

//==============================================================================
// Message-thread tick: the strip refresh four times per 31 ticks, housekeeping
// every 500 ticks and the MIDI port rescan every 1000 ticks.
void MainComponent::timerCallback()
{
    if (! messageTicker.isRunning())
    {
        messageTick();
        return;
    }

    for (int due = messageClock.ticksDue (juce::Time::getMillisecondCounterHiRes()); due > 0; --due)
        messageTick();

    // Ticks with nothing to do are slept through and run on waking.
    planMessageSleep (true);
}

void MainComponent::planMessageSleep (bool fromTick)
{
    // Cleared before the work is looked at: strip work handed over from here
    // on wakes the ticker (messageWakeNeeded).
    stripRefreshAwaited.store (false);
    std::atomic_thread_fence (std::memory_order_seq_cst);

    bool waitsForRefresh = false;
    if (const int idle = ticksUntilMessageWork (&waitsForRefresh); idle > 1)
    {
        stripRefreshAwaited.store (waitsForRefresh);
        if (messageTicker.sleepFor (messageClock.msUntilDue (idle, juce::Time::getMillisecondCounterHiRes())))
            return;
    }

    // A tick that does not sleep ticks again in a millisecond; from anywhere
    // else the ticker may be asleep for longer, so it fires now.
    if (! fromTick)
        messageTicker.wake();
}

int MainComponent::ticksUntilMessageWork (bool* waitsForRefresh) const
{
    if (pageUpdatesPending())
        return 1;

    if (systemSize != 0 && (firmwareTransfer.isRunning() || recallSequenceState.load() != 0 || testPatternRunning.load()))
        return 1;

    // Housekeeping and the port rescan run on the tick after their countdown reaches 0.
    const int housekeeping = juce::jmin (maxIdleTicks, housekeepingCountdown + 1, portRescanCountdown + 1);

    // Changed strips wait for the next tick that refreshes them, not the next tick.
    if (stripWorkPending())
    {
        const int refresh = ticksUntilStripRefresh();
        if (waitsForRefresh != nullptr)
            *waitsForRefresh = refresh <= housekeeping;
        return juce::jmin (refresh, housekeeping);
    }
    return housekeeping;
}

int MainComponent::ticksUntilStripRefresh() const
{
    // The countdown of messageTick: a refresh when it reaches 20, 10 or 0, and
    // on the tick after 0, which starts it again.
    int countdown = redrawCountdown;
    for (int ticks = 1; ticks <= redrawTop + 1; ++ticks)
    {
        if (countdown == 0)
            return ticks;
        --countdown;
        if (countdown == 20 || countdown == 10 || countdown == 0)
            return ticks;
    }
    return 1;
}

bool MainComponent::pageUpdatesPending() const
{
    return linkPagesPending.load() || stripFlagPageValue.load() >= 0;
}

bool MainComponent::stripWorkPending() const
{
    // The strip refresh runs only with a system size, over the configured channels.
    const int channels = juce::jlimit (0, ConsoleState::numChannels, systemSize.load());
    for (int c = 0; c < channels; ++c)
        if (consoleState.stripChanged[(size_t) c].load (std::memory_order_acquire) != 0 || pluginFaderData.isLevelChanged (c))
            return true;
    return false;
}

bool MainComponent::messageWakeNeeded() const
{
    if (pageUpdatesPending())
        return true;

    // Pairs with the fence in timerCallback: either the ticker sees the
    // strip work before it sleeps, or this sees that it sleeps without it.
    std::atomic_thread_fence (std::memory_order_seq_cst);
    return ! stripRefreshAwaited.load() && stripWorkPending();
}

void MainComponent::wakeClocks()
{
    // On the message thread: changed strips alone wait for the refresh the
    // ticker already sleeps towards. Otherwise the sleep is planned again
    // from here, which fires the ticker only when work is due at once.
    if (! stripRefreshAwaited.load() || ticksUntilMessageWork() == 1)
        planMessageSleep (false);
    if (highResolutionWakeNeeded())
        highResolutionSleep.wake();
}

bool MainComponent::highResolutionWakeNeeded() const
{
    // What the high-resolution ticks must start on at once. Queued output
    // and the keep-alive wake them through the queues themselves.
    return firmwareTransfer.isRunning() || testPatternRunning.load() || recallSequenceState.load() == 1
        || (systemSize.load() != 0) != highResolutionSawSize.load();
}

void MainComponent::messageTick()
{
    applyPendingPageUpdates();

    if (systemSize != 0)
    {
        if (firmwareTransfer.isRunning())
        {
            firmwareMessageTick();
        }
        else if (redrawCountdown != 0)
        {
            --redrawCountdown;
            if (redrawCountdown == 20 || redrawCountdown == 10 || redrawCountdown == 0)
                refreshChangedStrips();
        }
        else
        {
            if (recallSequenceState.load() >= 2)
                runRecallSequence();
            redrawCountdown = redrawTop;
            refreshChangedStrips();
        }
    }

    if (housekeepingCountdown != 0)
    {
        --housekeepingCountdown;
    }
    else
    {
        runHousekeeping();
        housekeepingCountdown = housekeepingPeriodTicks;
    }

    if (portRescanCountdown != 0)
    {
        --portRescanCountdown;
    }
    else
    {
        portRescanCountdown = portRescanPeriodTicks;
        statusView.refreshMidiPorts (true);
        statusView.refreshMidiPorts (false);
    }
}

void MainComponent::runHousekeeping()
{
    // Register ping: the plug-in answers it, which keeps an idle link alive.
    consoleData.setRegisterPing();

    if (! firmwareTransfer.isRunning())
    {
        const juce::ScopedLock sl (channelLinks.getLock());
        if (consoleState.expireAnnounce())
        {
            channelLinks.setAllLinked (false, systemSize, consoleData);
            queues.queueBankMessages (systemSize, 0);
            showChannelLamps (false);
        }
    }

    if (const int left = linkWatchdog.load(); left != 0)
    {
        linkWatchdog = left - 1;
    }
    else if (pluginLinkUp.load())
    {
        resetArkbaseLink();
        linkWatchdog = PluginLink::watchdogPeriods;
    }

    const bool pluginBits = pluginLinkUp.load() && mixView.dawMode != dawModeWithoutPluginLink;
    connectionFlags = (juce::uint8) ((interfaceConnected.load() ? 1 : 0)
                                     | (consoleState.interfaceAnnounced.load() != 0 ? 2 : 0)
                                     | (pluginBits ? 4 | 8 : 0));

    if (interfaceConnected.load() && ! firstLinkDone)
        runFirstLink();

    if (const auto dropped = interfaceInput.getDroppedCount(); dropped != loggedInputDrops)
    {
        logger.logMessage ("Interface input: " + juce::String (dropped - loggedInputDrops)
                           + " messages dropped (input queue full)");
        loggedInputDrops = dropped;
    }

    if (const auto dropped = queues.getDroppedCount(); dropped != loggedDrainDrops)
    {
        logger.logMessage ("MIDI out: " + juce::String (dropped - loggedDrainDrops)
                           + " queue entries dropped (a field above 127)");
        loggedDrainDrops = dropped;
    }

    if (const auto midiError = MidiPorts::takeFirstSystemError(); midiError.isNotEmpty())
        logger.logMessage ("MIDI system: " + midiError + " (its further messages are not shown)");

    linkPagesPending = false;
    mixView.setConnectionFlags (connectionFlags.load());
    versionView.setInterfaceLinked ((connectionFlags.load() & 1) != 0);
}

void MainComponent::runFirstLink()
{
    // The running values are authoritative: the file is compared with them
    // and rewritten when it differs.
    const int r = loadConfig (configLoadMode);
    if (r == 2)
    {
        writeDefaultConfig();
        loadConfig (0);
    }
    else if (r == 1)
    {
        saveConfig();
        loadConfig (0);
    }

    bindOscReceiver();
    configLoadMode = 1;
    pipes.createChannelPipes();
    firstLinkDone = true;
}

bool MainComponent::bindOscReceiver()
{
    OSCReceiver::disconnect();
    oscSocket.reset();

    auto socket = OscListenSocket::bindLoopback (oscListenPort);
    if (socket == nullptr || ! OSCReceiver::connectToSocket (*socket))
    {
        logger.logMessage ("OSC: cannot listen on 127.0.0.1:" + juce::String (oscListenPort));
        return false;
    }

    oscSocket = std::move (socket);
    return true;
}

void MainComponent::applyPendingPageUpdates()
{
    if (linkPagesPending.exchange (false))
    {
        mixView.setConnectionFlags (connectionFlags.load());
        versionView.setInterfaceLinked ((connectionFlags.load() & 1) != 0);
    }

    if (const int value = stripFlagPageValue.exchange (-1); value >= 0)
    {
        mixView.setControlRegister (stripFlagRegister, (juce::uint8) value);
        mixView.resized();
    }
}

/*
 * Holds the controller's MIDI-out queues. Writers push four-field entries into fixed rings, and
 * drain, running on the consumer thread, pops a bounded number from each queue in a fixed order.
 * Each popped entry goes through its MidiOutMessages encoder to the context's send function. Each
 * successful push wakes the consumer through the TimerThreadSleep set by setConsumerWake. The
 * fader address map uses relaxed atomics, so the drain reads each slot without a lock. In firmware
 * mode only the firmware queue is drained.
 */
#include "core/MidiOutQueues.h"

using namespace MidiOutMessages;

bool circularBuffer::push (uint32_t v0, uint32_t v1, uint32_t v2, uint32_t v3) noexcept
{
    bool pushed;
    // Only queues built with serialisedPush take the spin lock. The single-producer ones rely on
    // writeIndex being touched by one thread alone.
    if (twoProducers)
    {
        const juce::SpinLock::ScopedLockType sl (pushLock);
        pushed = pushUnlocked (v0, v1, v2, v3);
    }
    else
    {
        pushed = pushUnlocked (v0, v1, v2, v3);
    }

    // The count has already been raised when the wake fires. A push into a full queue wakes
    // nobody.
    if (pushed && consumerWake != nullptr)
        consumerWake->wake();
    return pushed;
}

bool circularBuffer::pushUnlocked (uint32_t v0, uint32_t v1, uint32_t v2, uint32_t v3) noexcept
{
    // Acquire pairs with the release in pop, so a slot that pop freed has been fully read before
    // it is overwritten.
    if (count.load (std::memory_order_acquire) >= capacityEntries)
    {
        status.store (-1, std::memory_order_relaxed);
        return false;
    }

    f0[writeIndex] = v0;
    f1[writeIndex] = v1;
    f2[writeIndex] = v2;
    f3[writeIndex] = v3;
    // The wrap is explicit: index 4095 goes to 0.
    writeIndex = (uint16_t) ((writeIndex + 1) % capacityEntries);
    // The count is raised only after all four fields are written, and the release makes them
    // visible to a pop that sees the new count.
    count.fetch_add (1, std::memory_order_release);
    status.store (0, std::memory_order_relaxed);
    return true;
}

bool circularBuffer::pop (MidiOutEntry& out) noexcept
{
    if (count.load (std::memory_order_acquire) == 0)
        return false;

    // readIndex is touched by the consumer alone, so no lock is needed here, even for two-producer
    // queues.
    out = { f0[readIndex], f1[readIndex], f2[readIndex], f3[readIndex] };
    readIndex = (uint16_t) ((readIndex + 1) % capacityEntries);
    count.fetch_sub (1, std::memory_order_release);
    status.store (0, std::memory_order_relaxed);
    return true;
}

//==============================================================================
MidiOutQueues::MidiOutQueues()
{
    // Faders 0..95 start with their own index as address; slots 96..127 start at 0.
    for (int i = 0; i < faderAddressSlots; ++i)
        faderAddressMap[(size_t) i].store (i < numFaders ? (uint8_t) i : (uint8_t) 0);
}

void MidiOutQueues::setFaderAddress (int fader, uint8_t address) noexcept
{
    if (fader >= 0 && fader < faderAddressSlots)
        faderAddressMap[(size_t) fader].store (address, std::memory_order_relaxed);
}

uint8_t MidiOutQueues::getFaderAddress (int fader) const noexcept
{
    if (fader >= 0 && fader < faderAddressSlots)
        return faderAddressMap[(size_t) fader].load (std::memory_order_relaxed);
    return noFaderAddress;
}

bool MidiOutQueues::queueControlCommand (circularBuffer& queue, int command, int value) noexcept
{
    // A static writer: the caller chooses which queue receives the command entry.
    return queue.push (commandRegister, (uint32_t) command, 0, (uint32_t) value);
}

bool MidiOutQueues::queueRegisterCommand (int command, int high, int low) noexcept
{
    return CommandQueue.push (commandRegister, (uint32_t) (command & 0xff), (uint32_t) (high & 0xff), (uint32_t) (low & 0xff));
}

void MidiOutQueues::queueServoParameter (int parameter, int high, int low) noexcept
{
    // Laid out the way plainController reads them, with the controller in f0 and the value in f2.
    // The drain therefore sends B1 63 22, B1 62 p, B1 06 h, B1 26 l.
    const MidiOutEntry entries[] = { { ccRegister, 0, servoRegister, 0 },
                                     { ccIndex, 0, (uint32_t) parameter, 0 },
                                     { ccValueHigh, 0, (uint32_t) high, 0 },
                                     { ccValueLow, 0, (uint32_t) low, 0 } };
    // Free space is checked before each push, so a nearly full queue takes only the first entries
    // that fit and its status is never set to -1 here.
    for (auto& e : entries)
        if (PlainCcQueue.getFreeSpace() > 0)
            PlainCcQueue.push (e);
}

bool MidiOutQueues::queueModeCommand (int requestCode, int bankMode) noexcept
{
    // Any non-zero bank mode counts as 1. Request 0 sends command 64 or 68, request 1 sends 72 or
    // 71, and request 3 sends 65 or 67.
    const uint32_t b = bankMode != 0 ? 1u : 0u;

    switch (requestCode)
    {
        case 0: return CommandQueue.push (commandRegister, 64 + 4 * b, 0, 1);
        case 1: return CommandQueue.push (commandRegister, 72 - b, 0, 1);
        case 2: return CommandQueue.push (commandRegister, 73, 0, 0);
        case 3: return CommandQueue.push (commandRegister, 65 + 2 * b, 0, 1);
        case 4: case 5: case 6: case 7: case 8:
            // Requests 4..8 share command 69 and pass 0..4 as the value.
            return CommandQueue.push (commandRegister, 69, 0, (uint32_t) (requestCode - 4));
        default: return false;
    }
}

bool MidiOutQueues::queueMotorTarget (int channel, int position, int cut, int channelMode) noexcept
{
    constexpr int writeMode = 1;
    // Outside write mode nothing is queued, and false is returned, the same as for a full queue.
    if (channelMode != writeMode)
        return false;

    return MotorTargetQueue.push ((uint32_t) (channel & 0xff), (uint32_t) (position & 0xffff), (uint32_t) (cut & 0xff), 1);
}

int MidiOutQueues::queueBankMessages (int systemSize, int mask) noexcept
{
    // Only full banks count. A system size of 20 gives 2 banks (0 and 1), 7 gives none, and sizes
    // above 96 are clamped to 12 banks.
    const int banks = juce::jlimit (0, numFaders, systemSize) / faderBankSize;
    int queued = 0;
    for (int b = 0; b < banks; ++b)
        queued += BankRefreshQueue.push (bankRegister, (uint32_t) b, (uint32_t) (mask & 0xff), 0) ? 1 : 0;
    return queued;
}

int MidiOutQueues::queueChannelRegisterForAll (int systemSize, int value) noexcept
{
    const int faders = juce::jlimit (0, numFaders, systemSize);
    int queued = 0;
    // The value is not masked here; channelRegister keeps only its low 7 bits when sending.
    for (int f = 0; f < faders; ++f)
        queued += ChannelRegisterQueue.push ((uint32_t) f, (uint32_t) value, channelRegisterSource, 0) ? 1 : 0;
    return queued;
}

bool MidiOutQueues::queueKeepAlive() noexcept
{
    // Travels in the bank queue, so it goes out behind any bank entries already waiting, at one
    // entry per drain.
    return BankRefreshQueue.push (ccRegister, plainControllerIndex, keepAliveValue, 0);
}

//==============================================================================
namespace
{
// Bundles one drain's context, its result and the lifetime drop counter, so every queue's loop
// counts and logs the same way.
struct DrainRun
{
    const MidiOutQueues::DrainContext& ctx;
    MidiOutQueues::DrainResult& result;
    std::atomic<uint32_t>& droppedTotal;

    void send (const Messages& m, const char* queueName, const MidiOutEntry& e)
    {
        // An empty set means an encoder refused a field. The entry is counted in both the result
        // and the lifetime total, then logged with all four fields.
        if (m.count == 0)
        {
            ++result.entriesDropped;
            droppedTotal.fetch_add (1);
            if (ctx.log)
                ctx.log (juce::String ("MIDI out: dropped ") + queueName + " entry with a field above 127 ("
                         + juce::String (e.f0) + ", " + juce::String (e.f1) + ", "
                         + juce::String (e.f2) + ", " + juce::String (e.f3) + ")");
            return;
        }

        for (int i = 0; i < m.count; ++i)
        {
            const auto& msg = m.items[(size_t) i];
            // Encoders only emit data bytes that pass fits or are masked, so this holds for every
            // message that reaches this point.
            jassert (msg.data1 <= maxDataByte && msg.data2 <= maxDataByte);
            if (ctx.send)
                ctx.send (juce::MidiMessage (msg.status, msg.data1, msg.data2, 0.0));
            ++result.messagesSent;
        }
    }

    template <typename Encode>
    void take (circularBuffer& queue, int limit, const char* name, Encode&& encode)
    {
        MidiOutEntry e;
        // The limit is tested before pop, so reaching it leaves the next entry in its queue
        // instead of popping and losing it.
        for (int i = 0; i < limit && queue.pop (e); ++i)
            send (encode (e), name, e);
    }
};
} // namespace

bool MidiOutQueues::hasDrainWork() const noexcept
{
    // Checks the six queues the non-firmware drain reads; the firmware and mix-action queues are
    // not checked.
    for (const auto* q : { &MotorTargetQueue, &CommandQueue, &PlainCcQueue, &DirectPositionQueue,
                           &ChannelRegisterQueue, &BankRefreshQueue })
        if (q->getCount() != 0)
            return true;
    return false;
}

void MidiOutQueues::setConsumerWake (TimerThreadSleep* wake) noexcept
{
    for (auto* q : { &DirectPositionQueue, &MotorTargetQueue, &ChannelRegisterQueue, &CommandQueue,
                     &BankRefreshQueue, &PlainCcQueue, &FirmwareUploadQueue, &MixActionQueue })
        q->consumerWake = wake;
}

MidiOutQueues::DrainResult MidiOutQueues::drain (const DrainContext& ctx)
{
    DrainResult result;
    DrainRun run { ctx, result, dropped };

    // Firmware mode drains only the firmware queue and returns. Every other queue stays untouched
    // until firmware mode ends.
    if (ctx.firmwareMode)
    {
        const int before = result.entriesDropped;
        MidiOutEntry e;
        int taken = 0;
        for (; taken < firmwareEntriesPerDrain && FirmwareUploadQueue.pop (e); ++taken)
            run.send (firmware (e), "firmware", e);
        // Counts only entries actually sent: taking 4 entries with 1 dropped gives 3.
        result.firmwareEntriesSent = taken - (result.entriesDropped - before);
        return result;
    }

    // The order within each call is fixed: motor targets, commands, plain controllers, direct
    // positions, channel registers, banks.
    run.take (MotorTargetQueue, motorTargetsPerDrain, "motor-target",
              [&] (const MidiOutEntry& e) { return motorTarget (e, ctx.automationOn); });
    run.take (CommandQueue, commandsPerDrain, "command", [] (const MidiOutEntry& e) { return command (e); });
    run.take (PlainCcQueue, plainControllersPerDrain, "controller", [] (const MidiOutEntry& e) { return plainController (e); });

    {
        // A fader without an electrical slot (255) has nowhere to go: skipped quietly.
        MidiOutEntry e;
        for (int i = 0; i < directPositionsPerDrain && DirectPositionQueue.pop (e); ++i)
        {
            // An index past the map, or a slot holding 255, pops the entry and discards it without
            // counting a drop. An address above 7F is instead dropped and counted through
            // directPosition.
            const auto address = e.f0 < (uint32_t) faderAddressSlots ? getFaderAddress ((int) e.f0) : noFaderAddress;
            if (address != noFaderAddress)
                run.send (directPosition (e, address), "direct-position", e);
        }
    }

    // The limit equals the capacity, so every channel-register entry present is sent in one drain.
    run.take (ChannelRegisterQueue, circularBuffer::capacityEntries, "channel-register",
              [] (const MidiOutEntry& e) { return channelRegister (e); });
    run.take (BankRefreshQueue, banksPerDrain, "bank", [] (const MidiOutEntry& e) { return bank (e); });

    // exchange clears the flag as it reads it, so one request queues one keep-alive. It is sent by
    // a later drain, since the bank queue was already taken in this one.
    if (ctx.keepAlivePending != nullptr && ctx.keepAlivePending->exchange (false))
        queueKeepAlive();

    return result;
}

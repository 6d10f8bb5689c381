#pragma once

#include "engine/ConsoleDataMailbox.h"
#include "engine/FifoPipeClient.h"
#include "engine/LinkPipes.h"

/** The plug-in's real pipes to Corvala: the incoming console-data pipe, whose
    reading thread drops every block into the one-slot mailbox, and the two
    outgoing pipes for fader data and control registers. The fader map goes
    nowhere, as Corvala has no reader for it. */
class CorvalaPipes final : public LinkPipes
{
public:
    CorvalaPipes();
    ~CorvalaPipes() override;

    bool connectConsoleData() override       { return consoleData.connect(); }
    bool connectFaderData() override         { return faderData.connect(); }
    bool connectControlRegister() override   { return controlRegister.connect(); }
    void disconnectFaderData() override      { faderData.disconnect(); }
    void disconnectAll() override;

    bool takeConsoleData (ConsoleDataBlock& out) override { return mailbox.take (out); }
    bool hasConsoleData() const override                  { return mailbox.hasNew(); }
    void setConsoleDataWake (TimerThreadSleep* wake) override { mailbox.consumerWake = wake; }

    bool sendFaderData (const std::uint8_t* data, std::size_t size) override        { return faderData.send (data, size); }
    bool sendControlRegister (const std::uint8_t* data, std::size_t size) override  { return controlRegister.send (data, size); }
    bool sendFaderMap (const std::uint8_t*, std::size_t) override                   { return false; }

    const ConsoleDataMailbox& consoleDataMailbox() const noexcept { return mailbox; }
    bool isConsoleDataConnected() const noexcept { return consoleData.isConnected(); }

    /** What the reading thread has received, for measuring Corvala's cadence
        from outside: blocks of any size, blocks carrying the registers-changed
        flag (Corvala's register ping among them), and the monotonic time in
        milliseconds of the last such block. */
    std::uint32_t blocksReceived() const noexcept       { return received.load (std::memory_order_relaxed); }
    std::uint32_t flaggedBlocksReceived() const noexcept { return flagged.load (std::memory_order_acquire); }
    double lastFlaggedBlockMs() const noexcept          { return lastFlaggedMs.load (std::memory_order_acquire); }

private:
    void onConsoleData (const std::uint8_t* data, std::size_t size) noexcept;

    ConsoleDataMailbox mailbox;
    FifoPipeClient consoleData, faderData, controlRegister;
    std::atomic<std::uint32_t> received { 0 }, flagged { 0 };
    std::atomic<double> lastFlaggedMs { 0.0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorvalaPipes)
};

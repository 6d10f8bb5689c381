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

    bool sendFaderData (const std::uint8_t* data, std::size_t size) override        { return faderData.send (data, size); }
    bool sendControlRegister (const std::uint8_t* data, std::size_t size) override  { return controlRegister.send (data, size); }
    bool sendFaderMap (const std::uint8_t*, std::size_t) override                   { return false; }

    const ConsoleDataMailbox& consoleDataMailbox() const noexcept { return mailbox; }
    bool isConsoleDataConnected() const noexcept { return consoleData.isConnected(); }

private:
    ConsoleDataMailbox mailbox;
    FifoPipeClient consoleData, faderData, controlRegister;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorvalaPipes)
};

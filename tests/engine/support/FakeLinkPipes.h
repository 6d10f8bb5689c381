#pragma once

#include "engine/LinkPipes.h"
#include <deque>
#include <vector>

namespace testsupport
{
/** An in-memory Corvala behind LinkPipes: the test decides which connects
    succeed, hands in console-data blocks and reads back everything sent. */
class FakeLinkPipes final : public LinkPipes
{
public:
    bool corvalaPresent = false;        // console-data connect succeeds
    bool faderDataAccepts = true;       // outgoing connects succeed (when present)
    bool controlRegisterAccepts = true;

    int consoleDataConnects = 0, faderDataConnects = 0, controlRegisterConnects = 0;
    std::deque<ConsoleDataBlock> incoming;
    std::vector<std::vector<std::uint8_t>> faderDataSent, controlRegistersSent, faderMapsSent;

    bool connectConsoleData() override   { ++consoleDataConnects; return corvalaPresent; }
    bool connectFaderData() override     { ++faderDataConnects; return corvalaPresent && faderDataAccepts; }
    bool connectControlRegister() override { ++controlRegisterConnects; return corvalaPresent && controlRegisterAccepts; }
    void disconnectFaderData() override  {}
    void disconnectAll() override        {}

    bool takeConsoleData (ConsoleDataBlock& out) override
    {
        if (incoming.empty())
            return false;

        // Latest wins, as in the mailbox.
        out = incoming.back();
        incoming.clear();
        return true;
    }

    bool sendFaderData (const std::uint8_t* d, std::size_t n) override       { faderDataSent.emplace_back (d, d + n); return corvalaPresent; }
    bool sendControlRegister (const std::uint8_t* d, std::size_t n) override { controlRegistersSent.emplace_back (d, d + n); return corvalaPresent; }
    bool sendFaderMap (const std::uint8_t* d, std::size_t n) override        { faderMapsSent.emplace_back (d, d + n); return false; }
};
} // namespace testsupport

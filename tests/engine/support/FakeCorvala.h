#pragma once

#include "common/PlatformPaths.h"
#include "engine/ConsoleDataBlock.h"
#include "engine/LinkProtocol.h"
#include <juce_events/juce_events.h>

#include <fcntl.h>
#include <unistd.h>
#include <mutex>
#include <vector>

namespace testsupport
{
/** Corvala's end of the plug-in pipes, built the way Corvala builds them: JUCE
    interprocess connections that create the FIFO pairs in the pipe folder.
    Sends console-data blocks and records what the plug-in sends. Destroying
    it removes the FIFOs, as a quitting Corvala does. */
class FakeCorvala
{
public:
    FakeCorvala()
        : consoleData (*this, nullptr), faderData (*this, &faderDataMessages), controlRegisters (*this, &controlRegisterMessages)
    {
        created = faderData.createPipe (path (LinkProtocol::faderDataPipeName), -1)
               && controlRegisters.createPipe (path (LinkProtocol::controlRegisterPipeName), -1)
               && consoleData.createPipe (path (LinkProtocol::consoleDataPipeName), 10);
    }

    static juce::String path (const char* name) { return PlatformPaths::pipePath (name); }

    bool sendConsoleData (const ConsoleDataBlock& block)
    {
        return consoleData.sendMessage (juce::MemoryBlock (block.bytes.data(), block.bytes.size()));
    }

    /** A message of any size, framed as usual. */
    bool sendMessage (const void* data, std::size_t size)
    {
        return consoleData.sendMessage (juce::MemoryBlock (data, size));
    }

    /** Bytes straight into the console-data FIFO, no framing. */
    bool writeRawBytes (const void* data, std::size_t size)
    {
        const int fd = ::open ((path (LinkProtocol::consoleDataPipeName) + "_out").toRawUTF8(), O_WRONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        const auto written = ::write (fd, data, size);
        ::close (fd);
        return written == (ssize_t) size;
    }

    std::vector<juce::MemoryBlock> receivedControlRegisters() const { const std::lock_guard<std::mutex> l (lock); return controlRegisterMessages; }
    std::vector<juce::MemoryBlock> receivedFaderData() const        { const std::lock_guard<std::mutex> l (lock); return faderDataMessages; }

    /** Waits until at least n messages of the given list arrived. */
    bool waitForControlRegisters (std::size_t n, int timeoutMs = 2000) const { return waitFor (controlRegisterMessages, n, timeoutMs); }
    bool waitForFaderData (std::size_t n, int timeoutMs = 2000) const        { return waitFor (faderDataMessages, n, timeoutMs); }

    bool created = false;

private:
    struct Pipe final : public juce::InterprocessConnection
    {
        Pipe (FakeCorvala& o, std::vector<juce::MemoryBlock>* r) : juce::InterprocessConnection (false), owner (o), record (r) {}
        ~Pipe() override { disconnect(); }

        void connectionMade() override {}
        void connectionLost() override {}
        void messageReceived (const juce::MemoryBlock& m) override
        {
            if (record != nullptr)
            {
                const std::lock_guard<std::mutex> l (owner.lock);
                record->push_back (m);
            }
        }

        FakeCorvala& owner;
        std::vector<juce::MemoryBlock>* record;
    };

    bool waitFor (const std::vector<juce::MemoryBlock>& list, std::size_t n, int timeoutMs) const
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        for (;;)
        {
            {
                const std::lock_guard<std::mutex> l (lock);
                if (list.size() >= n)
                    return true;
            }
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            juce::Thread::sleep (1);
        }
    }

    mutable std::mutex lock;
    std::vector<juce::MemoryBlock> controlRegisterMessages, faderDataMessages;
    Pipe consoleData, faderData, controlRegisters;
};
/** Corvala keeps sending the console's block while the host takes a step
    (plays a block, runs its loop), until the condition holds or the time is up. */
template <typename Step, typename Condition>
bool keepSending (FakeCorvala& corvala, const ConsoleDataBlock& block, Step step, Condition condition, int timeoutMs = 10000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        corvala.sendConsoleData (block);
        step();
    }
    return true;
}
} // namespace testsupport

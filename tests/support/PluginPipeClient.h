#pragma once

#include <juce_events/juce_events.h>

namespace testsupport
{
/** Stands for the plug-in on one of Corvala's pipes: a JUCE client that keeps
    every message it receives. */
struct PluginPipeClient : public juce::InterprocessConnection
{
    PluginPipeClient() : juce::InterprocessConnection (false) {}
    ~PluginPipeClient() override { disconnect (-1, Notify::no); }
    void connectionMade() override {}
    void connectionLost() override {}
    void messageReceived (const juce::MemoryBlock& m) override
    {
        const juce::ScopedLock sl (lock);
        received.add (m);
    }
    int count()
    {
        const juce::ScopedLock sl (lock);
        return received.size();
    }
    juce::MemoryBlock last()
    {
        const juce::ScopedLock sl (lock);
        return received.getLast();
    }

    juce::CriticalSection lock;
    juce::Array<juce::MemoryBlock> received;
};
} // namespace testsupport

#pragma once

#include "engine/host/ConfigFiles.h"
#include "engine/host/TestHost.h"
#include "engine/support/FakeLinkPipes.h"

namespace testsupport
{
/** A processor in the test host with an in-memory Corvala behind its link and
    both ticks stepped by hand, one millisecond at a time. */
struct LinkedProcessor
{
    explicit LinkedProcessor (int systemSize = 16, int consoleType = 0)
        : files (makeFiles (systemSize, consoleType)), host (options (pipes))
    {
    }

    static PluginProcessor::Options options (FakeLinkPipes& pipes)
    {
        auto o = testhost::TestHost::stepped();
        o.linkPipes = &pipes;
        return o;
    }

    static std::unique_ptr<testhost::ConfigFiles> makeFiles (int size, int type)
    {
        auto f = std::make_unique<testhost::ConfigFiles>();
        f->writeSettings (size, type);
        return f;
    }

    PluginProcessor& p() { return host.processor(); }
    ConnectionState state() { return p().corvalaLink().state(); }

    /** One millisecond: the high-resolution tick, then the message thread's. */
    void step (int ms = 1)
    {
        for (int i = 0; i < ms; ++i)
        {
            host.tickHighResolution();
            host.tickMessageThread();
        }
    }

    /** Steps until the next link pass has run. */
    void runPass (int passes = 1)
    {
        for (int ran = 0; ran < passes;)
        {
            const bool due = p().corvalaLink().stateMachine().cyclePosition() == LinkProtocol::slotLink;
            const auto before = p().corvalaLink().stateMachine().blink();
            step();
            if (due && p().corvalaLink().stateMachine().blink() != before)
                ++ran;
        }
    }

    /** Corvala appears and the link climbs to the running state, first pass included. */
    void linkUp()
    {
        pipes.corvalaPresent = true;
        while (state() != ConnectionState::running)
            runPass();
        runPass();   // the first running pass: fader map, whole-block application armed
    }

    /** Hands a block to the link and steps until the message thread parsed it. */
    void deliver (const ConsoleDataBlock& block)
    {
        pipes.incoming.push_back (block);
        step();
    }

    /** Steps through the next console-to-DAW pass and the send that follows it. */
    void runConsoleToDawPass()
    {
        for (;;)
        {
            const auto slot = p().corvalaLink().stateMachine().cyclePosition();
            step();
            if (slot == LinkProtocol::slotConsoleToDawA || slot == LinkProtocol::slotConsoleToDawB)
                break;
        }
        step();   // the link sends what the pass queued
    }

    std::unique_ptr<testhost::ConfigFiles> files;
    FakeLinkPipes pipes;
    testhost::TestHost host;
};

/** A console channel word: position, mode, cut, touch and channel switch. */
inline ChannelWord word (int position, int mode, int cut = 0, int touch = 0, int channelSwitch = 0)
{
    ChannelWord w;
    w.position = (std::uint16_t) position;
    w.mode = (std::uint8_t) mode;
    w.cut = (std::uint8_t) cut;
    w.touch = (std::uint8_t) touch;
    w.channelSwitch = (std::uint8_t) channelSwitch;
    return w;
}

/** A block with change flags and channel words (position, cut, mode, touch, switch). */
inline ConsoleDataBlock wordsBlock (std::initializer_list<std::pair<int, ChannelWord>> words, std::uint8_t flags = LinkProtocol::flagChannelWords)
{
    ConsoleDataBlock b;
    for (const auto& [channel, word] : words)
        b.setChannelWord (channel, word.encode());
    b.setChangeFlags (flags);
    return b;
}
} // namespace testsupport

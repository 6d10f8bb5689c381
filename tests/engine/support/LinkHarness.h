#pragma once

#include "engine/ConsoleDataParser.h"
#include "engine/CorvalaLink.h"
#include <vector>

namespace testsupport
{
/** The link half of the processor's high-resolution tick, as the processor
    wires it: intake, parse, hello for a register block, cycle and link pass.
    Records what the engine would apply. */
struct LinkHarness
{
    explicit LinkHarness (LinkPipes& pipes) : link (pipes) { link.reset(); }

    LinkTick tickOnce()
    {
        const auto d = link.intake();

        if (d.parse)
        {
            const auto changes = ConsoleDataParser::parse (link.consoleData(), mirror,
                                                           { systemSize, d.wordsEnabled, d.wholeBlock, false });
            ++parsedBlocks;
            wholeBlocks += d.wholeBlock ? 1 : 0;

            for (int i = 0; i < changes.numRegisterWrites; ++i)
                appliedRegisters.push_back (changes.registerWrites[(size_t) i]);

            if (changes.helloNeeded)
                link.queueHello();

            link.consoleData().clearChangeFlags();
        }

        const auto t = link.tick();

        if (t.pass.writeFaderMap)
            link.writeFaderMap (mirror.mapFlags, systemSize);

        if (t.pass.dropped)
            ++drops;

        if (t.slot == CycleSlot::consoleToDaw)
            link.sendFaderData();

        return t;
    }

    /** Ticks until the given number of link passes ran. */
    void runPasses (int passes)
    {
        for (int ran = 0; ran < passes;)
            if (tickOnce().passRan)
                ++ran;
    }

    /** Ticks n times. */
    void run (int ticks)
    {
        for (int i = 0; i < ticks; ++i)
            tickOnce();
    }

    CorvalaLink link;
    ConsoleMirror mirror;
    int systemSize = 8;
    int parsedBlocks = 0, wholeBlocks = 0, drops = 0;
    std::vector<ConsoleDataChanges::RegisterWrite> appliedRegisters;
};
} // namespace testsupport

#pragma once

#include "engine/AutomationEngineOps.h"
#include "engine/AutomationState.h"
#include "engine/ConsoleDataParser.h"
#include "engine/FaderLawTable.h"

/** What every piece of the automation logic works on: the processor's
    operations, the automation state, the console mirror the parser fills and
    the fader law. */
struct AutomationContext
{
    AutomationEngineOps& ops;
    AutomationState& state;
    ConsoleMirror& console;
    const FaderLawTable& law;

    /** How a channel stands in its pair: the even channel of a linked pair
        acts for both, the odd one leaves it to the even one. A pair needs
        both channels below the system size. */
    enum class Pair { single, even, odd };

    Pair pairOf (int channel) const noexcept
    {
        if (console.linkFlag[(size_t) channel] == 0)
            return Pair::single;

        if ((channel & 1) != 0)
            return Pair::odd;

        return channel + 1 < state.channelCount() ? Pair::even : Pair::single;
    }

    uint8_t consoleType() const noexcept { return state.consoleType.load (std::memory_order_relaxed); }
};

#pragma once

#include "engine/ConsoleDataBlock.h"
#include "engine/LinkStateMachine.h"
#include "engine/RingQueues.h"

/** What the high-resolution thread, which owns the link, hands to the message
    thread, which owns the engine state: blocks to parse, the lost link, and
    the console-to-DAW passes of slots 15 and 29. One ordered queue keeps a
    block parsed before the pass that follows it, as in one tick. */
struct LinkEvent
{
    enum class Kind : std::uint8_t
    {
        consoleData,   // parse block as decision says
        linkDropped,   // silence dropped the link: the link-lost handling
        consoleToDaw   // console changes to the DAW, read-back, fader-data hand-back
    };

    Kind kind = Kind::consoleData;
    ParseDecision decision;
    ConsoleDataBlock block;
};

/** About 640 ms of console data at its 10 ms rate before the message thread
    must have caught up; past that a block is dropped and the next one is
    applied whole. */
using LinkEventQueue = FixedRingQueue<LinkEvent, 64>;

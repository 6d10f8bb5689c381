/*
 * Drives the link's millisecond cycle. tick maps a countdown from 29 to 0 onto slots. On every
 * 11th link slot it runs a pass that advances the connection one step from notLinked through
 * consoleDataOpen and allPipesOpen to running, then watches for silence. decideParse reads the
 * first-run and whole-block flags those passes set.
 */
#include "engine/LinkStateMachine.h"

void LinkStateMachine::restart()
{
    pipes.connectConsoleData();
    firstRunPending = true;
    wholeBlockPending = false;
    messageSeen = false;
    linkPassCountdown = 0;
    // Starting at 30 rather than 29 makes the first tick a slot with no task. The countdown of
    // zero puts a pass on the first link slot.
    slotCounter = LinkProtocol::cycleSlots;
}

LinkTick LinkStateMachine::tick()
{
    LinkTick result;

    switch (slotCounter)
    {
        case LinkProtocol::slotLink:            result.slot = CycleSlot::link; break;
        case LinkProtocol::slotControlRegister: result.slot = CycleSlot::controlRegister; break;
        case LinkProtocol::slotConsoleToDawA:
        case LinkProtocol::slotConsoleToDawB:   result.slot = CycleSlot::consoleToDaw; break;
        default: break;
    }

    if (result.slot == CycleSlot::link)
    {
        slotCounter = LinkProtocol::cycleSlots - 1;

        if (linkPassCountdown > 0)
        {
            --linkPassCountdown;
        }
        else
        {
            linkPassCountdown = LinkProtocol::linkSlotsBetweenPasses;
            blinkState.store (! blinkState.load (std::memory_order_relaxed), std::memory_order_release);
            result.passRan = true;
            result.pass = runLinkPass();
        }
    }
    else
    {
        --slotCounter;
    }

    return result;
}

LinkPassResult LinkStateMachine::runLinkPass()
{
    LinkPassResult result;

    switch (state())
    {
        case ConnectionState::notLinked:
            if (pipes.connectConsoleData())
            {
                setState (ConnectionState::consoleDataOpen);
                silenceCount = 0;
            }
            break;

        case ConnectionState::consoleDataOpen:
            // Re-armed on each pass spent waiting for the outgoing pipes, so reaching running
            // starts with a first-run pass.
            firstRunPending = true;

            if (pipes.connectFaderData() && pipes.connectControlRegister())
                setState (ConnectionState::allPipesOpen);
            break;

        case ConnectionState::allPipesOpen:
            result.queueHello = true;
            setState (ConnectionState::running);
            break;

        case ConnectionState::running:
            // The first running pass resets silence and arms one whole-block parse along with the
            // fader map.
            if (firstRunPending)
            {
                silenceCount = 0;
                firstRunPending = false;
                wholeBlockPending = true;
                result.writeFaderMap = true;
            }

            if (messageSeen)
            {
                messageSeen = false;
                silenceCount = 0;
            }
            else if (++silenceCount >= LinkProtocol::silentPassesBeforeDrop)
            {
                // 26 silent passes, about 26 × 330 = 8580 ms, drop back to notLinked with both
                // flags cleared.
                firstRunPending = false;
                wholeBlockPending = false;
                silenceCount = 0;
                setState (ConnectionState::notLinked);
                result.dropped = true;
            }
            break;
    }

    return result;
}

ParseDecision LinkStateMachine::decideParse (std::uint8_t changeFlags, bool haveBlock) noexcept
{
    ParseDecision d;

    if (! isRunning())
        return d;

    // Channel words stay off until the first running pass. The whole-block flag then waits for a
    // block and is spent on the first one.
    d.wordsEnabled = ! firstRunPending;
    d.wholeBlock = d.wordsEnabled && wholeBlockPending && haveBlock;
    d.parse = changeFlags != 0 || d.wholeBlock;

    if (d.wholeBlock)
        wholeBlockPending = false;

    return d;
}

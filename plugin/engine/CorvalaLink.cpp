#include "engine/CorvalaLink.h"

void CorvalaLink::reset()
{
    consoleDataCopy = ConsoleDataBlock();
    haveBlock = false;
    registerImage.clear();
    faderMapImage.clear();
    // The fader-data image survives: its records of channels not in the next
    // send must still be the values Corvala last applied, not zero (which
    // would read as faders at the top of travel).
    machine.restart();
}

ParseDecision CorvalaLink::intake()
{
    if (pipes.takeConsoleData (consoleDataCopy))
    {
        machine.noteMessageTaken();
        haveBlock = true;
    }

    return machine.decideParse (consoleDataCopy.changeFlags(), haveBlock);
}

LinkTick CorvalaLink::tick()
{
    const auto t = machine.tick();

    if (t.pass.queueHello)
        queueHello();

    // What the copy holds came from the link that was lost.
    if (t.pass.dropped)
        haveBlock = false;

    if (t.slot == CycleSlot::controlRegister)
        sendNextControlRegister();

    return t;
}

bool CorvalaLink::sendNextControlRegister()
{
    ControlRegisterEntry entry;

    if (! controlRegisterQueue.pop (entry))
        return false;

    registerImage.write (entry.reg, entry.value, (int) machine.state());
    return pipes.sendControlRegister (registerImage.data(), registerImage.size());
}

bool CorvalaLink::sendFaderData()
{
    if (! faderImage.takeFrom (faderDataQueue))
        return false;

    return pipes.sendFaderData (faderImage.data(), faderImage.size());
}

void CorvalaLink::shutdown()
{
    pipes.disconnectFaderData();

    if (machine.isRunning())
        sendNextControlRegister();

    pipes.disconnectAll();
}

#include "engine/CorvalaLink.h"

void CorvalaLink::reset()
{
    consoleDataCopy = ConsoleDataBlock();
    haveBlock = false;
    registerImage.clear();
    faderImage.clear();
    faderMapImage.clear();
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

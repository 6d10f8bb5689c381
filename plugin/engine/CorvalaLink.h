#pragma once

#include "engine/ControlRegisterImage.h"
#include "engine/FaderDataMessage.h"
#include "engine/FaderMapMessage.h"
#include "engine/LinkStateMachine.h"
#include "engine/RingQueues.h"

/** Everything the plug-in's high-resolution tick needs to talk to Corvala,
    apart from what it does with the console's news: the link state machine,
    the processor's copy of the last console-data block, the outgoing queues
    and the three persistent message images.

    A tick reads:
        auto d = link.intake();
        if (d.parse) { parse link.consoleData() ...; link.consoleData().clearChangeFlags(); }
        auto t = link.tick();                       // link pass, hello, slot-7 send
        if (t.pass.writeFaderMap) link.writeFaderMap (mapFlags, systemSize);
        if (t.pass.dropped) disconnectManager();
        if (t.slot == CycleSlot::consoleToDaw) { console to DAW; read-back; link.sendFaderData(); }

    Everything here runs on the thread that runs the tick, except the queue
    pushes, which any thread may make. The processor runs this on its
    high-resolution thread and hands the parsing and the DAW side of slots
    15 and 29 to the message thread (see PluginProcessor). */
class CorvalaLink
{
public:
    explicit CorvalaLink (LinkPipes& linkPipes) noexcept : pipes (linkPipes), machine (linkPipes) {}

    /** The link part of initAll: zero the console-data copy, the
        control-register image and the fader map, reconnect the incoming pipe,
        restart the counters. The fader-data image is kept. */
    void reset();

    /** Tick step 1: takes the newest block, if any, into consoleData() and says
        whether and how to parse what consoleData() now holds. */
    ParseDecision intake();

    ConsoleDataBlock& consoleData() noexcept { return consoleDataCopy; }

    /** Tick steps 2 and 3: cycle, link pass (the hello is queued here) and the
        slot-7 control-register send. */
    LinkTick tick();

    /** Answer to a register block, or any register write for Corvala. */
    void queueHello() noexcept { controlRegisterQueue.push ({ (std::uint8_t) LinkProtocol::registerHello, 0 }); }

    /** Slot 7: the oldest queued register, if any, as one message. */
    bool sendNextControlRegister();

    /** Slots 15 and 29, last step: the queued fader records as one message;
        nothing is sent when the queue is empty. */
    bool sendFaderData();

    /** First running pass: the fader map built from the map flags. */
    template <typename FlagArray>
    bool writeFaderMap (const FlagArray& mapFlags, int systemSize)
    {
        faderMapImage.build (mapFlags, systemSize);
        return pipes.sendFaderMap (faderMapImage.data(), faderMapImage.size());
    }

    /** The processor's destructor: drop the fader-data pipe, send one last
        queued register while the link runs, then drop the rest. */
    void shutdown();

    LinkStateMachine& stateMachine() noexcept { return machine; }
    const LinkStateMachine& stateMachine() const noexcept { return machine; }
    ConnectionState state() const noexcept { return machine.state(); }

    ControlRegisterQueue controlRegisterQueue;
    FaderDataQueue faderDataQueue;

    const ControlRegisterImage& controlRegisterImage() const noexcept { return registerImage; }
    const FaderDataMessage& faderDataMessage() const noexcept { return faderImage; }
    const FaderMapMessage& faderMapMessage() const noexcept { return faderMapImage; }

private:
    LinkPipes& pipes;
    LinkStateMachine machine;
    ConsoleDataBlock consoleDataCopy;
    bool haveBlock = false;   // consoleDataCopy holds a received block, not the zeroed start
    ControlRegisterImage registerImage;
    FaderDataMessage faderImage;
    FaderMapMessage faderMapImage;
};

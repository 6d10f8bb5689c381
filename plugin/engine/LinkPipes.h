#pragma once

#include "engine/ConsoleDataBlock.h"
#include "common/TimerThreadSleep.h"
#include <cstddef>
#include <cstdint>

/** The plug-in's three pipes to Corvala as the link sees them. The real ones
    are CorvalaPipes; tests put a fake behind this to play Corvala. Every call
    returns promptly: connects and sends never wait for Corvala. */
class LinkPipes
{
public:
    virtual ~LinkPipes() = default;

    /** Drops the incoming console-data pipe's connection and connects it again. */
    virtual bool connectConsoleData() = 0;
    /** Connect (again) the outgoing fader-data and control-register pipes. */
    virtual bool connectFaderData() = 0;
    virtual bool connectControlRegister() = 0;
    virtual void disconnectFaderData() = 0;
    virtual void disconnectAll() = 0;

    /** Copies the newest console-data block not taken before; false when none. */
    virtual bool takeConsoleData (ConsoleDataBlock& out) = 0;

    /** Whether a block waits to be taken. Pipes that cannot tell say yes, so
        the tick that takes blocks never sleeps past the next millisecond. */
    virtual bool hasConsoleData() const { return true; }
    /** The taking thread, woken when a block arrives (pipes that can tell). */
    virtual void setConsoleDataWake (TimerThreadSleep*) {}

    virtual bool sendFaderData (const std::uint8_t* data, std::size_t size) = 0;
    virtual bool sendControlRegister (const std::uint8_t* data, std::size_t size) = 0;
    /** The fader map has no reader on Corvala's side; kept as a seam. */
    virtual bool sendFaderMap (const std::uint8_t* data, std::size_t size) = 0;
};

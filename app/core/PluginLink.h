#pragma once

#include <atomic>
#include <cstdint>
#include "core/ConsoleDataMessage.h"
#include "core/MidiOutQueues.h"
#include "core/PluginFaderData.h"

/** The data side of the controller's link to the plug-in: the relay of the
    plug-in's control registers to the interface, the link reset and the
    link changes found by the console-data sends.

    These run on whichever thread calls them and touch only data (console
    data, link states, queues). What the pages must show afterwards (the
    status page's lamps, the mix page's connection flags, the version page's
    firmware button) is left to the caller, who hands it to the message
    thread. */
namespace PluginLink
{
    inline constexpr int controlRegisterMessageSize = 512;
    inline constexpr int watchdogPeriods = 9;        // housekeeping periods of silence before a reset
    inline constexpr int mixOnOffCommand = 32;
    inline constexpr int channelRegisterFanOut = 36;
    inline constexpr int linkedBankMask = 255;

    /** Control-register numbers passed on to the interface as commands. */
    bool isRelayedCommand (int r) noexcept;

    enum class RelayAction
    {
        none,               // hello, a negative register, or one not relayed
        command,            // (32, r, 0, v) queued
        mixOnOff,           // register 32: (32, 32, 0, 0) queued; with mix on the caller
                            // also runs the rest of queueMixOnState (register 24 on type 3)
        channelRegisters    // register 36: v queued for every fader below the system size
    };

    struct Relay
    {
        RelayAction action = RelayAction::none;
        int reg = 0, value = 0;
    };

    /** One ControlRegisterImage: register r = byte 0 as a signed byte and,
        for r in 1..127, value = byte r. Every message is a sign of life, so the
        caller reloads its watchdog whatever this returns. */
    Relay relayControlRegister (const uint8_t* message, bool automationOn, int systemSize, MidiOutQueues& queues);

    struct LinkInputs
    {
        int systemSize = 0;
        bool interfaceConnected = false;
        bool interfaceAnnounced = false;
        bool automationOn = false;
    };

    /** The data part of the plug-in link reset: link down, every channel's
        link bit cleared (with the link bytes), the plug-in's last fader
        words forgotten, bank refreshes when the interface is there, and the mix-off
        command when mix is on. The caller then shows every lamp as not linked
        and gives the pages the connection flags. */
    void resetArkbaseLink (const LinkInputs&, std::atomic<bool>& pluginLinkUp, ChannelLinkStates&,
                           ConsoleDataMessage&, PluginFaderData&, MidiOutQueues&);

    enum class LinkChange
    {
        none,
        upLinked,      // lamps linked, connection flags to the mix page
        upNotLinked,   // lamps not linked (the reset ran)
        down           // lamps not linked, connection flags to the mix page (the reset ran)
    };

    /** Follows a send's result at a send slot: when it differs from
        pluginLinkUp, runs the data part of the link change, stores the new
        state and reloads the watchdog. Returns what the pages must be told. */
    LinkChange followSendResult (bool sendSucceeded, const LinkInputs&, std::atomic<bool>& pluginLinkUp,
                                 std::atomic<int>& linkWatchdog, ChannelLinkStates&, ConsoleDataMessage&,
                                 const uint8_t* registerImage, PluginFaderData&, MidiOutQueues&);
}

#pragma once

#include "engine/AutomodeManagers.h"

/** Applies one queued console change of a channel (position, cut, touch,
    mode, switch) to the DAW parameters according to the channel's mode. */
class ConsoleChangeDispatcher
{
public:
    // Change-flag bits of a ChannelChangeQueue entry.
    static constexpr uint8_t positionChanged = 1, cutChanged = 2, touchChanged = 4,
                             modeChanged = 8, switchChanged = 16;
    static constexpr uint8_t fullReapplication = 15;

    ConsoleChangeDispatcher (AutomationContext context, AutomodeManagers& modeManagers) noexcept
        : ctx (context), managers (modeManagers) {}

    void manageFaderDataToDaw (uint8_t channel, uint8_t flags);

    /** 1 in TOUCH; kept in WRITE while the fader stays touched; else 0. */
    void updateTouchLatchHold (int channel) noexcept;

    /** What a WRITE position change reloads the re-send countdown with. */
    static constexpr uint16_t writeRefreshReload = 330;

private:
    /** Silent C := cut, on both channels of a linked pair from the even one. */
    void setCutSilentlyHonouringPairs (int channel, float cut);
    /** Type 2: the console cut is written when the channel's cut write is enabled. */
    void writeCutWhenEnabled (int channel, float cut);

    AutomationContext ctx;
    AutomodeManagers& managers;
};

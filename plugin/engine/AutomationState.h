#pragma once

#include "engine/CommandRegister.h"
#include "engine/LinkProtocol.h"
#include <array>
#include <atomic>
#include <cstdint>

/** Automation modes as the console reports them (4 is not assigned). */
namespace AutomationMode
{
    inline constexpr uint8_t off = 0, write = 1, touch = 2, read = 3,
                             trimWrite = 5, trimTouch = 6, trimRead = 7;
}

/** The engine's automation state apart from the console mirror: what the
    managers, the dispatcher, the stop sequence and the message-thread timer
    keep per channel (fixed arrays of 96) and the global switches and counters.
    One thread works on it at a time (see AutomationEngine). */
struct AutomationState
{
    static constexpr int channels = LinkProtocol::maxChannels;
    template <typename T> using PerChannel = std::array<T, (size_t) channels>;

    // Per channel.
    PerChannel<float> consoleValue {};             // the fader law's value of consolePosition
    PerChannel<int32_t> touchLatchHold {};         // 1 in TOUCH, kept in WRITE while touched
    PerChannel<uint8_t> dawCut {};                 // DAW cut last sent to the console
    PerChannel<int32_t> txDawAbs {}, txDawTrim {}; // V and T last sent, as positions
    PerChannel<uint8_t> faderDataChanged {};       // bit 0 level, bit 1 cut
    PerChannel<uint8_t> switchCutActive {};
    PerChannel<uint8_t> levelResend {}, cutResend {};
    PerChannel<uint16_t> trimBasePosition {}, trimBaseConsolePosition {};
    PerChannel<uint8_t> linkChanged {};            // set by the editor's link toggle

    // Global read/write switches, 1 = on ("RWS1".."RWS4").
    uint8_t readVolSwitch = 1, readCutSwitch = 1, writeVolSwitch = 1, writeCutSwitch = 1;
    uint8_t globalRwAutoState = 15;

    std::atomic<uint8_t> consoleType { 0 };
    uint8_t systemSize = 8;
    bool auWrapper = true;                         // enables the WRITE re-send

    // Message-thread timer.
    uint8_t isPlaying = 0, wasPlaying = 0;
    uint16_t timerStep = 0;
    uint16_t writeRefreshCountdown = 0;
    uint16_t modeResetCountdown = 0;
    int linkChangePasses = 0;
    CommandRegister commandRegister;

    // Transport-stop sequence.
    uint8_t stopSequenceState = 0;
    uint16_t stopSequenceCountdown = 0;

    /** Channels the loops run over: the system size, never more than 96. */
    int channelCount() const noexcept { return systemSize < channels ? (int) systemSize : channels; }

    /** The switch defaults of a (re-)initialisation. */
    void resetSwitches() noexcept
    {
        readVolSwitch = readCutSwitch = writeVolSwitch = writeCutSwitch = 1;
        globalRwAutoState = 15;
    }

    /** Control register 36: bit 0 cut read, 1 fader read, 2 cut write, 3 fader write. */
    uint8_t switchRegisterValue() const noexcept
    {
        return (uint8_t) (readCutSwitch + 2 * readVolSwitch + 4 * writeCutSwitch + 8 * writeVolSwitch);
    }
};

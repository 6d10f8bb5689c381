/*
 * Runs the read-back after a stop as a small state machine held in ctx.state. start sets state 1,
 * and each onStopAutomationStateSequence call moves it one step. State 1 updates the touch-latch
 * hold of every channel. States 2 and 3 each wait out a countdown, and state 4, after its own
 * countdown, reads the DAW's values for every channel and queues fader-data records through
 * readBackChannel.
 */
#include "engine/TransportStopSequence.h"
#include "engine/FaderDataMessage.h"

namespace Mode = AutomationMode;

namespace
{
// The trim position sent for channels without trim automation.
constexpr int neutralTrimPosition = 100;
}

void TransportStopSequence::start() noexcept
{
    ctx.state.stopSequenceState = 1;
    ctx.state.stopSequenceCountdown = startCountdown;
}

void TransportStopSequence::onStopAutomationStateSequence()
{
    auto& s = ctx.state;

    switch (s.stopSequenceState)
    {
        case 1:
            for (int c = 0; c < s.channelCount(); ++c)
                dispatcher.updateTouchLatchHold (c);
            // Each later state counts down 10 calls and advances on the 11th. States 2, 3 and 4
            // take 11 calls each, so the read-back runs on call 1 + 11 + 11 + 11 = 34.
            s.stopSequenceCountdown = stepCountdown;
            s.stopSequenceState = 2;
            break;

        case 2:
        case 3:
            if (s.stopSequenceCountdown > 0)
            {
                --s.stopSequenceCountdown;
            }
            else
            {
                ++s.stopSequenceState;
                s.stopSequenceCountdown = stepCountdown;
            }
            break;

        case 4:
            if (s.stopSequenceCountdown > 0)
            {
                --s.stopSequenceCountdown;
                break;
            }

            for (int c = 0; c < s.channelCount(); ++c)
                readBackChannel (c);

            // Returning to 0 ends the sequence, and isRunning turns false.
            s.stopSequenceState = 0;
            break;

        default:
            // Any unknown state stops the sequence instead of leaving it stuck.
            s.stopSequenceState = 0;
            break;
    }
}

void TransportStopSequence::takeDawValues (int channel, bool withTrim)
{
    auto& s = ctx.state;
    const auto i = (size_t) channel;

    s.txDawAbs[i] = ctx.law.dataToDB (ctx.ops.readParameter (ChannelParameter::volume, channel));
    s.txDawTrim[i] = withTrim ? (int32_t) ctx.law.dataToDB (ctx.ops.readParameter (ChannelParameter::trim, channel))
                              : neutralTrimPosition;
    s.dawCut[i] = ctx.ops.getCutStateFromDAW ((uint8_t) channel) ? 1 : 0;
    // Sets both change bits, so readBackChannel queues a record for this channel in the same pass.
    s.faderDataChanged[i] |= 3;
}

void TransportStopSequence::copyToPartner (int evenChannel)
{
    auto& s = ctx.state;
    const auto i = (size_t) evenChannel;

    // The odd partner gets the even channel's values and its own change bits, so both faders
    // receive records.
    s.txDawAbs[i + 1] = s.txDawAbs[i];
    s.txDawTrim[i + 1] = s.txDawTrim[i];
    s.dawCut[i + 1] = s.dawCut[i];
    s.faderDataChanged[i + 1] |= 3;
}

void TransportStopSequence::readBackChannel (int channel)
{
    auto& s = ctx.state;
    const auto i = (size_t) channel;
    const auto m = ctx.console.pluginAutoMode[i];
    const bool trimMode = m == Mode::trimTouch || m == Mode::trimRead;

    // Channels in other modes read nothing from the DAW, but a record already pending for them is
    // still sent below.
    if (m == Mode::touch || m == Mode::read || trimMode)
    {
        // Trim modes share between the channels of a pair on console type 0 only.
        const auto pair = (! trimMode || ctx.consoleType() == 0) ? ctx.pairOf (channel)
                                                                   : AutomationContext::Pair::single;

        // An odd partner takes no values of its own; they reach it from its even channel through
        // copyToPartner.
        if (pair != AutomationContext::Pair::odd)
        {
            takeDawValues (channel, trimMode);
            if (pair == AutomationContext::Pair::even)
                copyToPartner (channel);
        }
    }

    if (s.faderDataChanged[i] != 0)
    {
        const auto a = FaderDataMessage::wordA (s.faderDataChanged[i], s.dawCut[i] != 0, s.txDawAbs[i]);
        const auto b = FaderDataMessage::wordB (s.txDawTrim[i]);
        // The flags are cleared before queuing, so this channel gets one record per flagging.
        s.faderDataChanged[i] = 0;
        ctx.ops.pushFaderData ({ (uint8_t) channel, a, b });
    }
}

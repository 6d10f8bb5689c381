/*
 * Creates the per-channel children of the state tree with their starting values, and writes single
 * properties only when the value differs, so listeners are notified only of real changes.
 */
#include "engine/ChannelStateTree.h"

namespace ChannelStateTree
{
juce::ValueTree createChannel()
{
    // Both the console dB value and the sent absolute value start at 1000; every other property
    // starts at 0 or false.
    juce::ValueTree channel (channelType);
    channel.setProperty (pipeAbDataBuffer, 0, nullptr);
    channel.setProperty (pluginAutoMode, 0, nullptr);
    channel.setProperty (dawIsInAutoTouchMode, 0, nullptr);
    channel.setProperty (consoleFaderDbValue, 1000, nullptr);
    channel.setProperty (consoleFaderFloatValue, 0, nullptr);
    channel.setProperty (touchState, 0, nullptr);
    channel.setProperty (txDawDbAbsValue, 1000, nullptr);
    channel.setProperty (txDawDbTrimValue, 0, nullptr);
    channel.setProperty (smallLevelValue, 0, nullptr);
    channel.setProperty (smallCutState, 0, nullptr);
    channel.setProperty (smallAutoMode, 0, nullptr);
    channel.setProperty (autoControlState, 0, nullptr);
    channel.setProperty (consoleCutState, false, nullptr);
    return channel;
}

void addChannels (juce::ValueTree& state)
{
    for (int i = 0; i < numChannels; ++i)
        state.appendChild (createChannel(), nullptr);
}

bool setChannelProperty (juce::ValueTree& state, const juce::Identifier& property, int channel, const juce::var& value)
{
    // A negative index or one of 96 or more gives an invalid child, and the write is refused.
    auto child = state.getChild (channel);

    if (! child.isValid())
        return false;

    // var equality treats int 1, double 1.0 and true alike; a missing property
    // is a void var and so always differs.
    const auto* current = child.getPropertyPointer (property);
    if (current != nullptr && *current == value)
        return false;

    // The null undo manager keeps these writes out of any undo history.
    child.setProperty (property, value, nullptr);
    return true;
}
}

#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The channel-state tree: a "State" tree with one "ChannelState" child per
    console channel (always 96, whatever the system size). The processor
    writes it and the editor listens to it. Listeners run synchronously on the
    writing thread, so every write belongs on the message thread. */
namespace ChannelStateTree
{
    inline constexpr int numChannels = 96;

    inline const juce::Identifier stateType { "State" };
    inline const juce::Identifier channelType { "ChannelState" };

    inline const juce::Identifier pipeAbDataBuffer { "pipeAbDataBuffer" };
    inline const juce::Identifier pluginAutoMode { "pluginAutoMode" };
    inline const juce::Identifier dawIsInAutoTouchMode { "dawIsInAutoTouchMode" };
    inline const juce::Identifier consoleFaderDbValue { "consoleFaderDbValue" };
    inline const juce::Identifier consoleFaderFloatValue { "consoleFaderFloatValue" };
    inline const juce::Identifier touchState { "touchState" };
    inline const juce::Identifier txDawDbAbsValue { "txDawDbAbsValue" };
    inline const juce::Identifier txDawDbTrimValue { "txDawDbTrimValue" };
    inline const juce::Identifier smallLevelValue { "smallLevelValue" };
    inline const juce::Identifier smallCutState { "smallCutState" };
    inline const juce::Identifier smallAutoMode { "smallAutoMode" };
    inline const juce::Identifier autoControlState { "autoControlState" };
    inline const juce::Identifier consoleCutState { "consoleCutState" };
    inline const juce::Identifier consoleTouchState { "consoleTouchState" };
    inline const juce::Identifier quonType { "quonType" };

    /** One channel's child with the properties it is created with, in order.
        "consoleTouchState" and "quonType" appear only when first written. */
    juce::ValueTree createChannel();

    /** Appends the 96 channel children to an empty "State" tree. */
    void addChannels (juce::ValueTree& state);

    /** Sets one property of one channel when its value differs; an equal
        value or a channel without a child changes and notifies nothing.
        Returns whether the property was written. */
    bool setChannelProperty (juce::ValueTree& state, const juce::Identifier& property, int channel, const juce::var& value);
}

#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include "engine/RingQueues.h"

/** The three automatable parameters of a console channel ("V", "C", "T"). */
enum class ChannelParameter { volume, cut, trim };

/** What the automation logic needs of the processor. The processor implements
    it on top of its parameters, queues, tree and its gesture and write-point
    operations; tests implement it with a recorder. Every call is for a
    channel below the system size. */
class AutomationEngineOps
{
public:
    virtual ~AutomationEngineOps() = default;

    // Gestures: a start while open and an end while closed do nothing.
    virtual void startVolumeGestureOnChannel (int channel) = 0;
    virtual void endVolumeGestureOnChannel (int channel) = 0;
    virtual void startCutGestureOnChannel (int channel) = 0;
    virtual void endCutGestureOnChannel (int channel) = 0;
    virtual void startTrimGestureOnChannel (int channel) = 0;
    virtual void endTrimGestureOnChannel (int channel) = 0;

    // Forced points and the writes that follow the console in the write modes.
    virtual void forceWriteFaderPoint (uint8_t channel) = 0;
    virtual void forceTrimFaderPoint (uint8_t channel) = 0;
    virtual void forceWriteCutPoint (uint8_t channel) = 0;
    virtual void trimWriteFaderPoint (uint8_t channel, uint16_t position) = 0;
    virtual void manageCutDataAutoWRITE (uint8_t channel, uint8_t cut) = 0;
    virtual void manageVSKCutFromSwitchInAutoTOUCH (uint8_t channel, uint8_t switchState) = 0;
    virtual void cutReadManager (uint8_t channel) = 0;
    virtual bool getCutStateFromDAW (uint8_t channel) = 0;

    // Plain parameter access: a write tells the host, a silent set does not.
    virtual void writeParameter (ChannelParameter which, int channel, float value) = 0;
    virtual void setParameterSilently (ChannelParameter which, int channel, float value) = 0;
    virtual float readParameter (ChannelParameter which, int channel) = 0;

    /** Queues a register write for Corvala; false when the queue was full. */
    virtual bool pushControlRegister (uint8_t reg, uint8_t value) = 0;
    /** Queues a fader-data record; false when the queue was full. */
    virtual bool pushFaderData (const FaderDataEntry& entry) = 0;

    /** One property of one "ChannelState" child, notifying only on a change. */
    virtual void updateValueTree (const juce::Identifier& property, int channel, const juce::var& value) = 0;

    /** The processor's whole re-initialisation (it calls AutomationEngine::initChannels). */
    virtual void initAll() = 0;
};

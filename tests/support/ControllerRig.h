#pragma once

#include "core/MainComponent.h"
#include "core/MidiPorts.h"
#include "support/TestEnvironment.h"

#include <vector>

namespace testsupport
{
/** A controller for tests that drive its clocks by hand: a fresh shared
    folder, a fake MIDI output standing for the interface (opened through the
    status page), the real timers and the keep-alive thread stopped, and the
    start-up's queued messages drained away. */
class ControllerRig
{
public:
    static constexpr const char* outputId = "fake:out";

    /** extraInputs: further fake inputs, present before the controller starts. */
    explicit ControllerRig (juce::Array<MidiPorts::PortInfo> extraInputs = {})
    {
        shared = scratch.dir.getChildFile ("shared");
        setenv ("CORVALA_SHARED_DIR", shared.getFullPathName().toRawUTF8(), 1);

        auto owned = std::make_unique<MidiPorts::FakeBackend>();
        fake = owned.get();
        fake->outputs.add ({ "VERDANCE AUTOMATION 5 Fake Out", outputId });
        fake->inputs.addArray (extraInputs);
        MidiPorts::setBackend (std::move (owned));

        c = std::make_unique<MainComponent>();
        // Only the test ticks from here on, and no keep-alive arrives unasked.
        c->HighResolutionTimer::stopTimer();
        c->messageTicker.stop();
        c->midiThread.stopThread (MidiThread::stopTimeoutMs);
        c->midiThread.keepAlivePending = false;
        // Port 9090 belongs to the tests that start the real Corvala; a first
        // link here takes any free port instead.
        c->oscListenPort = 0;
    }

    ~ControllerRig()
    {
        c.reset();
        MidiPorts::setBackend (nullptr);
    }

    /** Opens the interface's output through the status page, drains what the
        start-up queued and forgets it. */
    void openInterfaceOutput()
    {
        c->statusView.refreshMidiPorts (false);
        for (int i = 0; i < 4200; ++i)
            c->drainMidiOutQueues();
        clearSent();
    }

    std::vector<uint8_t> sentBytes()
    {
        const juce::ScopedLock sl (fake->lock);
        auto& block = fake->sent[outputId];
        return { (const uint8_t*) block.getData(), (const uint8_t*) block.getData() + block.getSize() };
    }

    void clearSent()
    {
        const juce::ScopedLock sl (fake->lock);
        fake->sent.clear();
    }

    void hiResTicks (int n)
    {
        for (int i = 0; i < n; ++i)
            c->hiResTimerCallback();
    }

    ScratchFolder scratch;
    juce::File shared;
    MidiPorts::FakeBackend* fake = nullptr;
    std::unique_ptr<MainComponent> c;
};
} // namespace testsupport

#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

/** The seam between the controller and the system's MIDI devices.

    The code above it lists ports, opens them by identifier, sends, and gets
    incoming messages through a juce::MidiInputCallback, without knowing
    whether the ports are JUCE's devices, the file-backed loopback, or a test
    fake. For ports that are not JUCE devices the callback's source argument
    is nullptr. */
namespace MidiPorts
{
    struct PortInfo
    {
        juce::String name;
        juce::String identifier;

        bool operator== (const PortInfo& o) const { return name == o.name && identifier == o.identifier; }
    };

    class InputPort
    {
    public:
        virtual ~InputPort() = default;
        virtual void start() = 0;
        virtual void stop() = 0;
        virtual juce::String getName() const = 0;
        virtual juce::String getIdentifier() const = 0;
    };

    class OutputPort
    {
    public:
        virtual ~OutputPort() = default;
        virtual void sendMessageNow (const juce::MidiMessage&) = 0;

        /** Between the two, a port may hold what is sent and write it all at
            endBatch (a drain's worth at once); outside them each message goes
            out at once. */
        virtual void beginBatch() {}
        virtual void endBatch() {}

        virtual juce::String getName() const = 0;
        virtual juce::String getIdentifier() const = 0;
    };

    class Backend
    {
    public:
        virtual ~Backend() = default;
        virtual juce::Array<PortInfo> availableInputs() = 0;
        virtual juce::Array<PortInfo> availableOutputs() = 0;

        /** nullptr when the port cannot be opened. The callback must outlive the port. */
        virtual std::unique_ptr<InputPort> openInput (const juce::String& identifier,
                                                      juce::MidiInputCallback* callback) = 0;
        virtual std::unique_ptr<OutputPort> openOutput (const juce::String& identifier) = 0;
    };

    /** The backend in use: the loopback when CORVALA_MIDI_LOOPBACK names a
        folder, otherwise JUCE's devices; a test may install its own. */
    Backend& backend();

    /** The first error message the MIDI system reported (kept off the
        terminal), once; empty afterwards and while there was none. */
    juce::String takeFirstSystemError();

    /** Installs a backend for the rest of the run (tests); nullptr restores the default. */
    void setBackend (std::unique_ptr<Backend>);

    /** JUCE's real devices. */
    std::unique_ptr<Backend> createJuceBackend();

    /** Creates the loopback backend when CORVALA_MIDI_LOOPBACK is set;
        defined beside the loopback implementation. */
    std::unique_ptr<Backend> createLoopbackBackendFromEnvironment();

    /** An in-process backend for unit tests: ports are declared by name, sent
        messages are recorded, and the test injects incoming messages. */
    class FakeBackend : public Backend
    {
    public:
        juce::Array<PortInfo> inputs, outputs;

        juce::Array<PortInfo> availableInputs() override { return inputs; }
        juce::Array<PortInfo> availableOutputs() override { return outputs; }
        std::unique_ptr<InputPort> openInput (const juce::String& identifier, juce::MidiInputCallback*) override;
        std::unique_ptr<OutputPort> openOutput (const juce::String& identifier) override;

        /** Declares an input standing for the inter-application timecode bus
            (its name contains "IAC") and returns it. */
        PortInfo addTimecodeBus()
        {
            PortInfo bus { "IAC Fake Timecode Bus", "fake:iac" };
            inputs.add (bus);
            return bus;
        }

        /** Delivers a message to every started input opened on the identifier. */
        void inject (const juce::String& identifier, const juce::MidiMessage&);

        /** Raw bytes sent on each output, by identifier. */
        std::map<juce::String, juce::MemoryBlock> sent;
        juce::CriticalSection lock;

    private:
        struct FakeInput;
        struct FakeOutput;
        juce::Array<FakeInput*> openInputs;
        friend struct FakeInput;
    };
}

#include "core/MidiPorts.h"

namespace MidiPorts
{
namespace
{
juce::Array<PortInfo> toPortInfos (const juce::Array<juce::MidiDeviceInfo>& devices)
{
    juce::Array<PortInfo> result;
    for (auto& d : devices)
        result.add ({ d.name, d.identifier });
    return result;
}

class JuceInput : public InputPort
{
public:
    explicit JuceInput (std::unique_ptr<juce::MidiInput> in) : device (std::move (in)) {}
    void start() override { device->start(); }
    void stop() override { device->stop(); }
    juce::String getName() const override { return device->getName(); }
    juce::String getIdentifier() const override { return device->getIdentifier(); }

private:
    std::unique_ptr<juce::MidiInput> device;
};

class JuceOutput : public OutputPort
{
public:
    explicit JuceOutput (std::unique_ptr<juce::MidiOutput> out) : device (std::move (out)) {}
    void sendMessageNow (const juce::MidiMessage& m) override { device->sendMessageNow (m); }
    juce::String getName() const override { return device->getName(); }
    juce::String getIdentifier() const override { return device->getIdentifier(); }

private:
    std::unique_ptr<juce::MidiOutput> device;
};

class JuceBackend : public Backend
{
public:
    juce::Array<PortInfo> availableInputs() override { return toPortInfos (juce::MidiInput::getAvailableDevices()); }
    juce::Array<PortInfo> availableOutputs() override { return toPortInfos (juce::MidiOutput::getAvailableDevices()); }

    std::unique_ptr<InputPort> openInput (const juce::String& identifier, juce::MidiInputCallback* callback) override
    {
        if (auto device = juce::MidiInput::openDevice (identifier, callback))
            return std::make_unique<JuceInput> (std::move (device));
        return nullptr;
    }

    std::unique_ptr<OutputPort> openOutput (const juce::String& identifier) override
    {
        if (auto device = juce::MidiOutput::openDevice (identifier))
            return std::make_unique<JuceOutput> (std::move (device));
        return nullptr;
    }
};

std::unique_ptr<Backend>& installed()
{
    static std::unique_ptr<Backend> instance;
    return instance;
}
} // namespace

std::unique_ptr<Backend> createJuceBackend() { return std::make_unique<JuceBackend>(); }

Backend& backend()
{
    auto& b = installed();
    if (b == nullptr)
    {
        b = createLoopbackBackendFromEnvironment();
        if (b == nullptr)
            b = createJuceBackend();
    }
    return *b;
}

void setBackend (std::unique_ptr<Backend> b) { installed() = std::move (b); }

// ---------------------------------------------------------------- fake
struct FakeBackend::FakeInput : public InputPort
{
    FakeInput (FakeBackend& o, PortInfo i, juce::MidiInputCallback* cb) : owner (o), info (std::move (i)), callback (cb)
    {
        const juce::ScopedLock sl (owner.lock);
        owner.openInputs.add (this);
    }
    ~FakeInput() override
    {
        const juce::ScopedLock sl (owner.lock);
        owner.openInputs.removeFirstMatchingValue (this);
    }
    void start() override { started = true; }
    void stop() override { started = false; }
    juce::String getName() const override { return info.name; }
    juce::String getIdentifier() const override { return info.identifier; }

    FakeBackend& owner;
    PortInfo info;
    juce::MidiInputCallback* callback;
    std::atomic<bool> started { false };
};

struct FakeBackend::FakeOutput : public OutputPort
{
    FakeOutput (FakeBackend& o, PortInfo i) : owner (o), info (std::move (i)) {}
    void sendMessageNow (const juce::MidiMessage& m) override
    {
        const juce::ScopedLock sl (owner.lock);
        owner.sent[info.identifier].append (m.getRawData(), (size_t) m.getRawDataSize());
    }
    juce::String getName() const override { return info.name; }
    juce::String getIdentifier() const override { return info.identifier; }

    FakeBackend& owner;
    PortInfo info;
};

std::unique_ptr<InputPort> FakeBackend::openInput (const juce::String& identifier, juce::MidiInputCallback* callback)
{
    for (auto& p : inputs)
        if (p.identifier == identifier)
            return std::make_unique<FakeInput> (*this, p, callback);
    return nullptr;
}

std::unique_ptr<OutputPort> FakeBackend::openOutput (const juce::String& identifier)
{
    for (auto& p : outputs)
        if (p.identifier == identifier)
            return std::make_unique<FakeOutput> (*this, p);
    return nullptr;
}

void FakeBackend::inject (const juce::String& identifier, const juce::MidiMessage& message)
{
    const juce::ScopedLock sl (lock);
    for (auto* in : openInputs)
        if (in->info.identifier == identifier && in->started && in->callback != nullptr)
            in->callback->handleIncomingMidiMessage (nullptr, message);
}
} // namespace MidiPorts

/*
 * Provides the process-wide MIDI backend and its implementations. backend() creates one on first
 * use, unless setBackend has installed another: the loopback when the environment yields one,
 * JUCE's devices otherwise. The JUCE backend wraps juce::MidiInput and juce::MidiOutput in the
 * port interfaces. On Linux it also routes ALSA's error messages into a one-slot store that
 * takeFirstSystemError empties once. FakeBackend keeps its open inputs in a list under its lock so
 * inject can reach the started ones, and records every byte its outputs send.
 */
#include "core/MidiPorts.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

#if JUCE_LINUX
 #include <alsa/asoundlib.h>
#endif

namespace MidiPorts
{
namespace
{
// The MIDI system's own error messages (ALSA prints one to the terminal at
// every port scan on a machine without a sequencer). The first is kept for
// the log; none reaches the terminal.
std::atomic<int> systemErrorState { 0 };   // 0 none, 1 being written, 2 kept
// Set by the first takeFirstSystemError call that finds a kept message, so every later call
// returns empty.
std::atomic<bool> systemErrorTaken { false };
// Written only by the thread that won the 0 to 1 exchange, and read only after state 2 has been
// seen.
char firstSystemError[256] {};

#if JUCE_LINUX
void keepFirstAlsaError (const char*, int, const char*, int, const char* format, ...)
{
    int expected = 0;
    // Only the first error wins the exchange. Every later one, including any that arrives while
    // the first is being written, is discarded.
    if (! systemErrorState.compare_exchange_strong (expected, 1))
        return;

    va_list args;
    va_start (args, format);
    // vsnprintf truncates the text to 255 characters plus the terminator.
    std::vsnprintf (firstSystemError, sizeof (firstSystemError), format, args);
    va_end (args);
    // Release pairs with the acquire in takeFirstSystemError, so the text is complete before state
    // 2 can be seen.
    systemErrorState.store (2, std::memory_order_release);
}

void quietenAlsa()
{
    // A function-local static, so the handler is installed once however many JUCE backends are
    // created.
    static const bool installed = [] { snd_lib_error_set_handler (keepFirstAlsaError); return true; }();
    juce::ignoreUnused (installed);
}
#else
void quietenAlsa() {}
#endif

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
    // The handler is installed before any device scan, so errors from the scans are captured
    // instead of printed.
    JuceBackend() { quietenAlsa(); }

    juce::Array<PortInfo> availableInputs() override { return toPortInfos (juce::MidiInput::getAvailableDevices()); }
    juce::Array<PortInfo> availableOutputs() override { return toPortInfos (juce::MidiOutput::getAvailableDevices()); }

    std::unique_ptr<InputPort> openInput (const juce::String& identifier, juce::MidiInputCallback* callback) override
    {
        // A failed open in JUCE yields null, which reaches the caller as nullptr.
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
    // Empty until backend() or setBackend fills it; it then lives until program exit.
    static std::unique_ptr<Backend> instance;
    return instance;
}
} // namespace

juce::String takeFirstSystemError()
{
    if (systemErrorState.load (std::memory_order_acquire) != 2 || systemErrorTaken.exchange (true))
        return {};
    return juce::String (firstSystemError);
}

std::unique_ptr<Backend> createJuceBackend() { return std::make_unique<JuceBackend>(); }

Backend& backend()
{
    auto& b = installed();
    // Created lazily, so after setBackend (nullptr) the next call chooses the default again.
    if (b == nullptr)
    {
        b = createLoopbackBackendFromEnvironment();
        // Falls back to JUCE's devices when the environment yields no loopback backend.
        if (b == nullptr)
            b = createJuceBackend();
    }
    return *b;
}

void setBackend (std::unique_ptr<Backend> b) { installed() = std::move (b); }

// ---------------------------------------------------------------- fake
struct FakeBackend::FakeInput : public InputPort
{
    // Adds itself to the owner's list under the owner's lock, and the destructor removes it, so
    // inject only visits inputs that still exist. The port holds a reference, so the owner must
    // outlive it.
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
        // operator[] creates the identifier's block on the first send. Bytes then accumulate, so
        // sending B1 63 7F adds three bytes.
        owner.sent[info.identifier].append (m.getRawData(), (size_t) m.getRawDataSize());
    }
    juce::String getName() const override { return info.name; }
    juce::String getIdentifier() const override { return info.identifier; }

    FakeBackend& owner;
    PortInfo info;
};

std::unique_ptr<InputPort> FakeBackend::openInput (const juce::String& identifier, juce::MidiInputCallback* callback)
{
    // The first declared port with a matching identifier is opened; an undeclared identifier gives
    // nullptr.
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
    // Inputs that are not started, or were opened without a callback, miss the message. The
    // callback's source argument is nullptr.
    for (auto* in : openInputs)
        if (in->info.identifier == identifier && in->started && in->callback != nullptr)
            in->callback->handleIncomingMidiMessage (nullptr, message);
}
} // namespace MidiPorts

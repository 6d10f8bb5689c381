/*
 * Installs a logging fake MIDI backend in MidiPorts and builds a StatusComponent over it, so tests
 * can drive the page's port refreshes and read back what was opened, closed and sent. Backend
 * wraps each port that FakeBackend opens in LoggedInput or LoggedOutput. Their constructors,
 * destructors and sends append lines to one log under logLock, and takeLog hands that log back and
 * empties it. refuseOpens makes every open fail while attempts still counts it.
 */
#pragma once

#include "core/MidiPorts.h"
#include "setup/StatusComponent.h"

#include <atomic>
#include <vector>

namespace testsupport
{
/** The MIDI status page over the fake MIDI seam, with the input callback the
    controller installs. Ports are declared by name (the same names on both
    sides); every device opened, closed and written is logged in order as
    "open A" / "close A" / "send A b1 63 20" (inputs: "open in A", "close in A"),
    and failing opens can be switched on. */
class StatusPortsFake
{
public:
    StatusPortsFake()
    {
        // The raw pointer is taken before ownership moves to MidiPorts, so setPorts can reach the
        // port lists; it stays valid until setBackend (nullptr) in the destructor.
        auto owned = std::make_unique<Backend> (*this);
        backend = owned.get();
        MidiPorts::setBackend (std::move (owned));

        statusPage = std::make_unique<StatusComponent>();
        statusPage->openInputCallback = [this] (juce::String identifier)
        {
            auto& page = *statusPage;
            // The input opened is for the entry at the page's pendingInputIndex; if that slot
            // holds no entry, nothing is opened.
            if (auto* entry = page.midiInputs[page.pendingInputIndex].get())
            {
                // inputCallback ignores every message, so incoming MIDI is dropped; a refused open
                // leaves inDevice null and nothing is started.
                entry->inDevice = MidiPorts::backend().openInput (identifier, &inputCallback);
                if (entry->inDevice != nullptr)
                    entry->inDevice->start();
            }
        };
    }

    ~StatusPortsFake()
    {
        // The page is destroyed before the backend is removed, so any port it still holds is
        // closed, and logged, while the backend and this object are intact.
        statusPage.reset();
        MidiPorts::setBackend (nullptr);
    }

    StatusComponent& page() { return *statusPage; }

    /** Message thread only, between refreshes. */
    void setPorts (const std::vector<juce::String>& names)
    {
        // Each name gives one input and one output with that display name and a prefixed
        // identifier, e.g. "A" gives "in:A" and "out:A"; an empty list leaves no ports.
        backend->inputs.clearQuick();
        backend->outputs.clearQuick();
        for (auto& n : names)
        {
            backend->inputs.add ({ n, "in:" + n });
            backend->outputs.add ({ n, "out:" + n });
        }
    }

    void refreshBoth()
    {
        statusPage->refreshMidiPorts (true);
        statusPage->refreshMidiPorts (false);
    }

    /** The log so far, emptied. */
    juce::StringArray takeLog()
    {
        // This is the same lock note takes, so a line added while the log is copied is neither
        // lost nor returned twice.
        const juce::ScopedLock sl (logLock);
        auto result = log;
        log.clear();
        return result;
    }

    int openAttempts() const { return attempts.load(); }

    std::atomic<bool> refuseOpens { false };
    std::atomic<bool> logSends { true };
    std::atomic<int> messagesSent { 0 };

private:
    void note (const juce::String& line)
    {
        const juce::ScopedLock sl (logLock);
        log.add (line);
    }

    struct LoggedOutput : MidiPorts::OutputPort
    {
        LoggedOutput (StatusPortsFake& o, std::unique_ptr<MidiPorts::OutputPort> p) : owner (o), port (std::move (p))
        {
            owner.note ("open " + port->getName());
        }
        ~LoggedOutput() override { owner.note ("close " + port->getName()); }
        void sendMessageNow (const juce::MidiMessage& m) override
        {
            // This counts even when logSends is off, so a test can send heavy traffic without
            // growing the log. Bytes b1 63 20 on port A log as "send A b1 63 20".
            ++owner.messagesSent;
            if (owner.logSends)
                owner.note ("send " + port->getName() + " " + juce::String::toHexString (m.getRawData(), m.getRawDataSize()));
        }
        juce::String getName() const override { return port->getName(); }
        juce::String getIdentifier() const override { return port->getIdentifier(); }

        StatusPortsFake& owner;
        std::unique_ptr<MidiPorts::OutputPort> port;
    };

    struct LoggedInput : MidiPorts::InputPort
    {
        LoggedInput (StatusPortsFake& o, std::unique_ptr<MidiPorts::InputPort> p) : owner (o), port (std::move (p))
        {
            owner.note ("open in " + port->getName());
        }
        ~LoggedInput() override { owner.note ("close in " + port->getName()); }
        void start() override { port->start(); }
        void stop() override { port->stop(); }
        juce::String getName() const override { return port->getName(); }
        juce::String getIdentifier() const override { return port->getIdentifier(); }

        StatusPortsFake& owner;
        std::unique_ptr<MidiPorts::InputPort> port;
    };

    struct Backend : MidiPorts::FakeBackend
    {
        explicit Backend (StatusPortsFake& o) : owner (o) {}

        std::unique_ptr<MidiPorts::InputPort> openInput (const juce::String& id, juce::MidiInputCallback* cb) override
        {
            ++owner.attempts;
            // A refused open returns null without reaching FakeBackend, so no "open" line is
            // logged, though attempts still rises.
            auto port = owner.refuseOpens ? nullptr : FakeBackend::openInput (id, cb);
            return port != nullptr ? std::make_unique<LoggedInput> (owner, std::move (port)) : nullptr;
        }

        std::unique_ptr<MidiPorts::OutputPort> openOutput (const juce::String& id) override
        {
            ++owner.attempts;
            auto port = owner.refuseOpens ? nullptr : FakeBackend::openOutput (id);
            return port != nullptr ? std::make_unique<LoggedOutput> (owner, std::move (port)) : nullptr;
        }

        StatusPortsFake& owner;
    };

    struct NullInputCallback : juce::MidiInputCallback
    {
        void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) override {}
    };

    juce::CriticalSection logLock;
    juce::StringArray log;
    std::atomic<int> attempts { 0 };
    Backend* backend = nullptr;
    NullInputCallback inputCallback;
    std::unique_ptr<StatusComponent> statusPage;
};
} // namespace testsupport

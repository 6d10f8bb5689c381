/*
 * Exercises the MIDI loopback backend, whose ports are FIFOs (input and timecode) and an appended
 * file (output) inside the folder named by an environment variable. Tests write raw bytes into the
 * FIFOs and read what a Collector callback received, checking message framing, the reader thread,
 * reopening and timecode fan-out; output tests read the file back to check write-through,
 * appending, batching and permissions. LoopbackEnvironment sets the variable before the backend is
 * created and unsets it afterwards, so each test builds its backend after the environment object.
 */
#include <gtest/gtest.h>
#include "core/MidiLoopback.h"
#include "common/SafeFifo.h"
#include "support/TestEnvironment.h"

#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace
{
// The interface's port-name rule, as the status page applies it.
bool isInterfacePortName (const juce::String& name)
{
    return name.contains ("VERDANCE AUTOMATION") && name.contains ("5");
}

// Called on the backend's reader thread, so every field is guarded by lock and count() takes it as
// well.
struct Collector : public juce::MidiInputCallback
{
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& m) override
    {
        const juce::ScopedLock sl (lock);
        // sourceWasNull starts true and is AND-ed, so it stays true only if every call got a null
        // source; onMessageThread starts false and is OR-ed, so a single call on the message
        // thread sets it.
        sourceWasNull = sourceWasNull && source == nullptr;
        onMessageThread = onMessageThread || juce::MessageManager::getInstance()->isThisTheMessageThread();
        // Keeps a copy of the raw bytes so whole messages can be compared after the callback
        // returns.
        messages.emplace_back (m.getRawData(), m.getRawData() + m.getRawDataSize());
    }

    size_t count()
    {
        const juce::ScopedLock sl (lock);
        return messages.size();
    }

    juce::CriticalSection lock;
    std::vector<std::vector<uint8_t>> messages;
    bool sourceWasNull = true, onMessageThread = false;
};

struct LoopbackEnvironment
{
    LoopbackEnvironment()
    {
        // The midi subfolder is only named here; the backend's FIFOs appear in it once the backend
        // is created.
        folder = scratch.dir.getChildFile ("midi");
        setenv (MidiLoopback::environmentVariable, folder.getFullPathName().toRawUTF8(), 1);
    }
    ~LoopbackEnvironment() { unsetenv (MidiLoopback::environmentVariable); }

    void writeToFifo (const char* name, std::vector<uint8_t> bytes)
    {
        // Under POSIX, opening a FIFO with O_WRONLY | O_NONBLOCK fails when no reader has it open,
        // so this assertion also checks that the backend holds the read end.
        const int fd = ::open (folder.getChildFile (name).getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK);
        ASSERT_GE (fd, 0);
        // The whole vector goes in one write; a short write fails the test.
        ASSERT_EQ (::write (fd, bytes.data(), bytes.size()), (ssize_t) bytes.size());
        ::close (fd);
    }

    testsupport::ScratchFolder scratch;
    juce::File folder;
};

template <typename Predicate>
bool waitFor (Predicate p)
{
    // Polls up to 1000 times at 2 ms, about two seconds, then checks once more so a condition met
    // during the last sleep still counts.
    for (int i = 0; i < 1000 && ! p(); ++i)
        juce::Thread::sleep (2);
    return p();
}
} // namespace

TEST (MidiLoopback, OnlyWhenTheVariableIsSet)
{
    // With the variable unset the factory returns null.
    unsetenv (MidiLoopback::environmentVariable);
    EXPECT_EQ (MidiPorts::createLoopbackBackendFromEnvironment(), nullptr);
}

TEST (MidiLoopback, PortNamesFollowTheInterfaceRule)
{
    LoopbackEnvironment env;
    auto backend = MidiPorts::createLoopbackBackendFromEnvironment();
    ASSERT_NE (backend, nullptr);
    // Creating the backend makes both FIFOs in the folder.
    EXPECT_TRUE (SafeFifo::isOwnFifo (env.folder.getChildFile (MidiLoopback::inputFile).getFullPathName()));
    EXPECT_TRUE (SafeFifo::isOwnFifo (env.folder.getChildFile (MidiLoopback::timecodeFile).getFullPathName()));

    const auto inputs = backend->availableInputs();
    const auto outputs = backend->availableOutputs();
    // Two inputs, the interface port and an IAC-named one that fails the rule, and one output that
    // passes it.
    ASSERT_EQ (inputs.size(), 2);
    ASSERT_EQ (outputs.size(), 1);
    EXPECT_TRUE (isInterfacePortName (inputs[0].name));
    EXPECT_TRUE (isInterfacePortName (outputs[0].name));
    EXPECT_TRUE (inputs[1].name.contains ("IAC"));
    EXPECT_FALSE (isInterfacePortName (inputs[1].name));

    // An unknown name opens no input, and an input identifier passed to openOutput opens no
    // output.
    EXPECT_EQ (backend->openInput ("no such port", nullptr), nullptr);
    EXPECT_EQ (backend->openOutput (inputs[0].identifier), nullptr);
}

TEST (MidiLoopback, InputDeliversCompleteMessagesOffTheMessageThread)
{
    LoopbackEnvironment env;
    auto backend = MidiPorts::createLoopbackBackendFromEnvironment();
    Collector collector;
    auto input = backend->openInput (MidiLoopback::inputIdentifier, &collector);
    ASSERT_NE (input, nullptr);

    const auto fifo = env.folder.getChildFile (MidiLoopback::inputFile).getFullPathName();
    EXPECT_TRUE (SafeFifo::isOwnFifo (fifo));
    // The FIFO is readable and writable by its owner only.
    EXPECT_EQ (SafeFifo::permissionBits (fifo), 0600);

    input->start();
    // A stray data byte, then a register report split over two writes with running status.
    env.writeToFifo (MidiLoopback::inputFile, { 0x33, 0xb0, 0x63 });
    env.writeToFifo (MidiLoopback::inputFile, { 0x7f, 0x62, 0x05 });
    // The stray 0x33 has no status before it and is dropped; 0x7f completes the first message from
    // the second write, and 0x62 0x05 reuse running status 0xb0, giving two complete three-byte
    // messages.
    ASSERT_TRUE (waitFor ([&] { return collector.count() == 2; }));

    input->stop();
    const juce::ScopedLock sl (collector.lock);
    EXPECT_EQ (collector.messages[0], (std::vector<uint8_t> { 0xb0, 0x63, 0x7f }));
    EXPECT_EQ (collector.messages[1], (std::vector<uint8_t> { 0xb0, 0x62, 0x05 }));
    // The loopback passes a null source, and no message reaches the callback on the message
    // thread.
    EXPECT_TRUE (collector.sourceWasNull);
    EXPECT_FALSE (collector.onMessageThread);
}

TEST (MidiLoopback, ReopenedInputTakesOverFromTheOldOne)
{
    LoopbackEnvironment env;
    auto backend = MidiPorts::createLoopbackBackendFromEnvironment();
    Collector oldCollector, newCollector;
    auto oldInput = backend->openInput (MidiLoopback::inputIdentifier, &oldCollector);
    oldInput->start();
    // The same input identifier opened twice: all twenty messages go to the newer callback and
    // none to the older one, though both were started.
    auto newInput = backend->openInput (MidiLoopback::inputIdentifier, &newCollector);
    newInput->start();

    for (int i = 0; i < 20; ++i)
        env.writeToFifo (MidiLoopback::inputFile, { 0xb0, 0x10, (uint8_t) i });
    ASSERT_TRUE (waitFor ([&] { return newCollector.count() == 20; }));
    EXPECT_EQ (oldCollector.count(), 0u);
}

TEST (MidiLoopback, TimecodeInputReadsItsOwnFifo)
{
    LoopbackEnvironment env;
    auto backend = MidiPorts::createLoopbackBackendFromEnvironment();
    Collector collector;
    auto input = backend->openInput (MidiLoopback::timecodeIdentifier, &collector);
    ASSERT_NE (input, nullptr);
    input->start();
    // One write holding a two-byte quarter frame (0xf1 0x21) and a ten-byte SysEx from 0xf0 to
    // 0xf7; the reader splits it into exactly these two messages.
    env.writeToFifo (MidiLoopback::timecodeFile, { 0xf1, 0x21, 0xf0, 0x7f, 0x7f, 0x01, 0x01, 0x21, 0x02, 0x03, 0x04, 0xf7 });
    ASSERT_TRUE (waitFor ([&] { return collector.count() == 2; }));
    const juce::ScopedLock sl (collector.lock);
    EXPECT_EQ (collector.messages[0], (std::vector<uint8_t> { 0xf1, 0x21 }));
    EXPECT_EQ (collector.messages[1].size(), 10u);
}

TEST (MidiLoopback, TimecodeReachesEveryOpenerUntilItStops)
{
    LoopbackEnvironment env;
    auto backend = MidiPorts::createLoopbackBackendFromEnvironment();
    Collector terminal, timeline;
    // The timecode input can be open twice at once, and each opener receives every message.
    auto first = backend->openInput (MidiLoopback::timecodeIdentifier, &terminal);
    auto second = backend->openInput (MidiLoopback::timecodeIdentifier, &timeline);
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);
    first->start();
    second->start();

    for (int piece = 0; piece < 8; ++piece)
        env.writeToFifo (MidiLoopback::timecodeFile, { 0xf1, (uint8_t) (piece << 4) });
    ASSERT_TRUE (waitFor ([&] { return terminal.count() == 8 && timeline.count() == 8; }));

    // A stopped port hears nothing more; the other keeps receiving.
    first->stop();
    env.writeToFifo (MidiLoopback::timecodeFile, { 0xf1, 0x70 });
    ASSERT_TRUE (waitFor ([&] { return timeline.count() == 9; }));
    EXPECT_EQ (terminal.count(), 8u);
    second.reset();
    first.reset();
}

TEST (MidiLoopback, OutputAppendsTheRawBytesOfEachMessage)
{
    LoopbackEnvironment env;
    auto backend = MidiPorts::createLoopbackBackendFromEnvironment();
    auto output = backend->openOutput (MidiLoopback::outputIdentifier);
    ASSERT_NE (output, nullptr);

    const auto file = env.folder.getChildFile (MidiLoopback::outputFile);
    // 0xb1 0x63 0x7f is three bytes, so the file holds exactly those three right after the send.
    output->sendMessageNow (juce::MidiMessage (0xb1, 0x63, 0x7f, 0.0));
    // Written through at once: visible before the port is closed.
    juce::MemoryBlock contents;
    ASSERT_TRUE (file.loadFileAsData (contents));
    EXPECT_EQ (contents.getSize(), 3u);

    output->sendMessageNow (juce::MidiMessage (0x98, 0x01, 0x4d, 0.0));
    // Closing the port here; the fresh open below appends the third message after the first two.
    output.reset();

    // A port opened again appends rather than truncates.
    backend->openOutput (MidiLoopback::outputIdentifier)->sendMessageNow (juce::MidiMessage (0x88, 0x05, 0x3c, 0.0));
    contents.reset();
    ASSERT_TRUE (file.loadFileAsData (contents));
    const std::vector<uint8_t> expected { 0xb1, 0x63, 0x7f, 0x98, 0x01, 0x4d, 0x88, 0x05, 0x3c };
    // All nine bytes in send order across both opens, and the file is readable and writable by its
    // owner only.
    EXPECT_EQ (std::vector<uint8_t> ((const uint8_t*) contents.getData(), (const uint8_t*) contents.getData() + contents.getSize()), expected);
    EXPECT_EQ (SafeFifo::permissionBits (file.getFullPathName()), 0600);
}

TEST (MidiLoopback, BatchIsWrittenWholeAndInOrderAtItsEnd)
{
    LoopbackEnvironment env;
    auto backend = MidiPorts::createLoopbackBackendFromEnvironment();
    auto output = backend->openOutput (MidiLoopback::outputIdentifier);
    ASSERT_NE (output, nullptr);
    const auto file = env.folder.getChildFile (MidiLoopback::outputFile);
    const auto bytesOf = [&]
    {
        juce::MemoryBlock contents;
        file.loadFileAsData (contents);
        return std::vector<uint8_t> ((const uint8_t*) contents.getData(), (const uint8_t*) contents.getData() + contents.getSize());
    };

    // More than the port holds at once (3,000 notes of 3 bytes): nothing lost, nothing reordered.
    std::vector<uint8_t> expected;
    output->beginBatch();
    for (int i = 0; i < 3000; ++i)
    {
        // Message i is note-on 0x90 plus i % 16, note i % 128 and velocity (i / 128) % 128; for i
        // = 300 that is 0x9c, 44, 2, and 9,000 bytes in all.
        const juce::MidiMessage m (0x90 | (i % 16), i % 128, (i / 128) % 128, 0.0);
        output->sendMessageNow (m);
        expected.insert (expected.end(), m.getRawData(), m.getRawData() + m.getRawDataSize());
    }
    // The file is read only after endBatch, which must leave every byte of the batch in it, in
    // send order.
    output->endBatch();
    EXPECT_EQ (bytesOf(), expected);

    // After the batch each message goes out at once again.
    output->sendMessageNow (juce::MidiMessage (0xb1, 0x63, 0x7f, 0.0));
    expected.insert (expected.end(), { 0xb1, 0x63, 0x7f });
    EXPECT_EQ (bytesOf(), expected);

    // A port closed inside a batch still writes what it held.
    output->beginBatch();
    output->sendMessageNow (juce::MidiMessage (0x98, 0x01, 0x4d, 0.0));
    // Destroying the port inside a batch still writes the message it held.
    output.reset();
    expected.insert (expected.end(), { 0x98, 0x01, 0x4d });
    EXPECT_EQ (bytesOf(), expected);
}

TEST (MidiLoopback, InstalledBackendIsWhatTheSeamHandsOut)
{
    LoopbackEnvironment env;
    // With the variable set and no backend installed, backend() hands out one whose first output
    // has the loopback output name; clearing it again at the end leaves nothing installed once the
    // variable is unset.
    MidiPorts::setBackend (nullptr);
    EXPECT_EQ (MidiPorts::backend().availableOutputs()[0].name, MidiLoopback::outputName);
    MidiPorts::setBackend (nullptr);
}

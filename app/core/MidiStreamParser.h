#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <functional>
#include <vector>

/** Turns a raw MIDI byte stream into complete messages, as a MIDI driver
    does: running status, system common messages, system exclusive up to a
    size limit, and real-time bytes wherever they fall (even inside another
    message). Data bytes with no status to belong to, undefined status bytes
    and interrupted or oversized sysex are dropped and counted. */
class MidiStreamParser
{
public:
    static constexpr size_t maxSysexSize = 65536;

    using Emit = std::function<void (const juce::MidiMessage&)>;

    void feed (const uint8_t* data, size_t size, double timeStamp, const Emit& emit);

    /** Bytes (or aborted sysex messages) thrown away so far. */
    uint32_t getDroppedCount() const noexcept { return dropped; }

    /** Number of data bytes that follow a status byte; -1 for bytes that
        start no message of their own. */
    static int dataBytesFor (uint8_t status) noexcept;

private:
    void startMessage (uint8_t status, double timeStamp, const Emit& emit);

    uint8_t runningStatus = 0;   // channel status kept for running status
    uint8_t current = 0;         // status of the message being collected
    int expected = 0;
    int collected = 0;
    uint8_t dataBytes[2] {};

    bool inSysex = false;
    bool sysexOverflow = false;
    std::vector<uint8_t> sysex;

    uint32_t dropped = 0;
};

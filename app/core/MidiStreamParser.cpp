/*
 * Assembles complete MIDI messages from raw bytes fed in any chunking, passing each one to the
 * caller's emit callback with the chunk's time stamp. feed looks at one byte at a time. Real-time
 * bytes are handled first and leave all other state alone. Sysex bytes go into a buffer capped at
 * the size limit. Status bytes go to startMessage, which sets current, expected and runningStatus.
 * Data bytes fill dataBytes until expected is reached. State carries over between feed calls, so a
 * message split across chunks completes on a later call.
 */
#include "core/MidiStreamParser.h"

// Looks at the high nibble first for channel messages, then at the whole byte for system ones; for
// example 0x93 masks to 0x90 and gives 2, while 0xf6 gives 0.
int MidiStreamParser::dataBytesFor (uint8_t status) noexcept
{
    if (status < 0x80)
        return -1;

    switch (status & 0xf0)
    {
        case 0x80: case 0x90: case 0xa0: case 0xb0: case 0xe0: return 2;
        case 0xc0: case 0xd0: return 1;
        default: break;
    }

    switch (status)
    {
        case 0xf1: case 0xf3: return 1;
        case 0xf2: return 2;
        case 0xf6: return 0;
        case 0xf8: case 0xfa: case 0xfb: case 0xfc: case 0xfe: case 0xff: return 0;
        default: return -1;   // f0/f7 (sysex framing), f4, f5, f9, fd
    }
}

void MidiStreamParser::startMessage (uint8_t status, double timeStamp, const Emit& emit)
{
    // A status byte that arrives while some data bytes are already held discards that partial
    // message.
    if (current != 0 && collected > 0)
        ++dropped;   // an unfinished message cut short by a new status

    collected = 0;
    const int n = dataBytesFor (status);

    // Undefined status bytes also clear running status, so data bytes that follow them are dropped
    // rather than attached to an older channel status.
    if (n < 0)
    {
        ++dropped;
        current = runningStatus = 0;
        return;
    }

    // Channel statuses become the new running status.
    if (status < 0xf0)
    {
        current = runningStatus = status;
        expected = n;
        return;
    }

    // System common messages end running status.
    runningStatus = 0;

    // A system common message with no data, such as 0xf6, is emitted at once.
    if (n == 0)
    {
        current = 0;
        emit (juce::MidiMessage (status, timeStamp));
        return;
    }

    current = status;
    expected = n;
}

void MidiStreamParser::feed (const uint8_t* data, size_t size, double timeStamp, const Emit& emit)
{
    for (size_t i = 0; i < size; ++i)
    {
        const uint8_t b = data[i];

        // Real-time bytes do not change current, collected or the sysex buffer, so a message they
        // interrupt still completes; 0xf9 and 0xfd get -1 from dataBytesFor and are only counted
        // as dropped.
        if (b >= 0xf8)
        {
            // Real-time bytes interrupt nothing.
            if (dataBytesFor (b) == 0)
                emit (juce::MidiMessage (b, timeStamp));
            else
                ++dropped;
            continue;
        }

        if (inSysex)
        {
            if (b < 0x80)
            {
                // The buffer already holds the leading 0xf0, so that byte counts toward
                // maxSysexSize.
                if (sysex.size() < maxSysexSize)
                    sysex.push_back (b);
                else
                    sysexOverflow = true;
                continue;
            }

            inSysex = false;

            // The emitted sysex runs from 0xf0 to 0xf7 inclusive.
            if (b == 0xf7 && ! sysexOverflow)
            {
                sysex.push_back (b);
                emit (juce::MidiMessage (sysex.data(), (int) sysex.size(), timeStamp));
                continue;
            }

            // Counts one drop for the whole aborted or oversized sysex, not one per byte.
            ++dropped;
            if (b == 0xf7)
                continue;
            // Any other status byte ends the sysex unfinished and starts its own message.
        }

        // A new sysex start also cancels running status, so data bytes after the sysex have no
        // status to attach to.
        if (b == 0xf0)
        {
            if (current != 0 && collected > 0)
                ++dropped;
            inSysex = true;
            sysexOverflow = false;
            sysex.clear();
            sysex.push_back (b);
            current = runningStatus = 0;
            collected = 0;
            continue;
        }

        if (b >= 0x80)
        {
            startMessage (b, timeStamp, emit);
            continue;
        }

        // A data byte.
        if (current == 0)
        {
            // With no message open, a data byte either resumes the kept channel status or is
            // dropped.
            if (runningStatus == 0)
            {
                ++dropped;
                continue;
            }
            current = runningStatus;
            expected = dataBytesFor (runningStatus);
            collected = 0;
        }

        dataBytes[collected++] = b;

        // For example 90 3C 64 emits a note-on; a following 3E 40 starts again at collected 0
        // under the same 0x90 and emits a second note-on.
        if (collected == expected)
        {
            if (expected == 1)
                emit (juce::MidiMessage (current, dataBytes[0], timeStamp));
            else
                emit (juce::MidiMessage (current, dataBytes[0], dataBytes[1], timeStamp));

            collected = 0;
            // Channel statuses stay current so running status continues; a completed system common
            // message closes to 0.
            current = current < 0xf0 ? current : 0;
        }
    }
}

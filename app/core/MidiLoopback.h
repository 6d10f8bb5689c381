#pragma once

#include "core/MidiPorts.h"

/** A MIDI backend made of files, so the running application can be played
    as the automation interface from outside (tests, or anyone without the
    hardware). In a folder <dir>:
    - the input reads raw MIDI bytes from the FIFO <dir>/in,
    - the output appends the raw bytes of every message to <dir>/out,
    - a second input, the inter-application timecode bus, reads <dir>/mtc.
    The interface ports' names pass the interface port-name rule, so the
    ordinary auto-connect path opens them; the timecode port's does not. */
namespace MidiLoopback
{
    inline constexpr const char* environmentVariable = "CORVALA_MIDI_LOOPBACK";

    inline constexpr const char* inputName = "VERDANCE AUTOMATION 5 Loopback In";
    inline constexpr const char* outputName = "VERDANCE AUTOMATION 5 Loopback Out";
    inline constexpr const char* timecodeName = "IAC Loopback Timecode";

    inline constexpr const char* inputIdentifier = "loopback:in";
    inline constexpr const char* outputIdentifier = "loopback:out";
    inline constexpr const char* timecodeIdentifier = "loopback:mtc";

    inline constexpr const char* inputFile = "in";
    inline constexpr const char* outputFile = "out";
    inline constexpr const char* timecodeFile = "mtc";

    std::unique_ptr<MidiPorts::Backend> createBackend (const juce::File& folder);
}

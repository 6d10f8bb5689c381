#pragma once

#include <juce_osc/juce_osc.h>

/** Fader data arriving over OSC at "/arkbaseDataOsc": integer triples
    (record, word A, word B) packed into the 512-byte block the plug-in
    sends, with the dirty bit of each written record's bank. */
namespace OscFaderData
{
    inline constexpr const char* address = "/arkbaseDataOsc";
    inline constexpr int blockSize = 512;
    inline constexpr int records = 128;
    inline constexpr int lowBankMaskOffset = 510;
    inline constexpr int highBankMaskOffset = 511;

    /** Complete triples are taken in order (a later one for the same record
        wins); arguments that are not 32-bit integers count as 0; a record
        number of 128..255 names nothing and its triple is dropped; one or two
        trailing arguments are ignored. */
    juce::MemoryBlock pack (const juce::OSCMessage&);
}

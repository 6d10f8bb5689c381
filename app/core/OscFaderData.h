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
    inline constexpr int channels = 96;   // records 0..95; the others are not console channels
    inline constexpr int lowBankMaskOffset = 510;
    inline constexpr int highBankMaskOffset = 511;

    /** Complete triples are taken in order (a later one for the same record
        wins); word arguments that are not 32-bit integers count as 0. A triple
        whose channel is not an integer in 0..95 is dropped: records 96..127
        are no channels, and the last one's word B would overwrite the bank
        masks. One or two trailing arguments are ignored. */
    juce::MemoryBlock pack (const juce::OSCMessage&);
}

#pragma once

#include <juce_core/juce_core.h>
#include <array>

/** What the mix page reads of the layout file "mixConfig.json".

    The reader is defensive: the file goes through the bounded JSON reader,
    a missing, oversized or unparsable file gives no blocks,
    at most maxBlocks blocks are taken, positions outside the grid are
    folded into it, and a short "faders" array counts its missing faders
    as "no strip". */
struct MixLayoutFile
{
    static constexpr int maxBlocks = 14;
    static constexpr int fadersPerBlock = 8;

    struct Fader
    {
        int type = 0;
        int title = 0;
        juce::String shortLabel;
    };

    struct Block
    {
        int position = 0;   // grid cell 0..13
        bool isLong = false;
        bool hasFaders = false;
        std::array<Fader, fadersPerBlock> faders {};
    };

    static juce::Array<Block> parse (const juce::String& jsonText);
    static juce::Array<Block> parseRoot (const juce::var& root);
    static juce::Array<Block> read (const juce::File& file);

    /** Strip column 0..55 of fader i of a block on grid cell position. */
    static int columnOf (int position, int fader) { return (position % 7) * 8 + fader; }
};

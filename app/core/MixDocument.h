#pragma once

#include <juce_core/juce_core.h>
#include <array>

/** One cell of the scene table: a fader position (0 top .. 1023 bottom,
    1023 = empty) and a cut (0 or 1). */
struct MixSceneCell
{
    juce::uint16 volume = 1023;
    juce::uint8 cut = 0;
};

/** The mix document: a JSON object with header texts, the scene panel's
    titles and 64 scenes of 96 channels. The functions here only translate
    between the document and the scene table; files and pages are the
    controller's. */
namespace MixDocument
{
    inline constexpr int numScenes = 64;
    inline constexpr int numChannels = 96;
    inline constexpr juce::uint16 emptyVolume = 1023;
    inline constexpr int maxVolume = 1023;

    using SceneRow = std::array<MixSceneCell, numChannels>;
    using SceneTable = std::array<SceneRow, numScenes>;
    using StoredFlags = std::array<bool, numScenes>;

    /** The header keys, in the order the document lists them. */
    inline constexpr const char* headerKeys[] = { "filename", "title", "artist", "customer", "producer", "date", "comments" };

    /** Empties every row for the channels below systemSize; the others keep their cells. */
    void resetScenes (SceneTable& table, int systemSize) noexcept;

    /** A cell as the document states it, bounded to what the table and the
        wire can hold: the level kept to 0..1023, any cut other than 0 taken as 1. */
    MixSceneCell boundedCell (const juce::var& channelObject);

    /** Whether a row with this cell holds data (a cut, or a level other than 0 and 1023). */
    bool marksStored (const MixSceneCell& cell) noexcept;

    /** Reads a "data" array into the table, row i from element i. Elements
        past the table's 64 rows or 96 channels are ignored, so an oversized
        document never writes outside it. Returns the stored flag of every row
        (rows the array does not reach are not stored). */
    StoredFlags readSceneData (const juce::var& data, SceneTable& table);

    /** The "data" array: 64 scene objects {"index", "channel"} of 96 channel objects {"cut", "volume"}. */
    juce::var sceneDataArray (const SceneTable& table);

    /** The whole document: the header values copied from current (null when
        missing), "titles" (bank names, then each bank's scene titles) and "data". */
    juce::var buildDocument (const juce::var& current, const juce::StringArray& bankNames,
                             const juce::Array<juce::StringArray>& sceneTitles, const SceneTable& table);
}

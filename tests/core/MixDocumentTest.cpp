/*
 * Checks MixDocument's static helpers. readSceneData copies an array of scenes, each holding a
 * "channel" array of {cut, volume} objects, into a fixed SceneTable and returns a stored flag per
 * scene. resetScenes empties the leading channels of every scene. buildDocument writes the header,
 * a titles list and every scene back out as a var tree. Tables start filled with a known value, so
 * the tests can see which cells were written.
 */
#include <gtest/gtest.h>
#include "core/MixDocument.h"

namespace
{
// A void argument leaves its key out, so the tests can cover missing keys.
juce::var channelObject (const juce::var& cut, const juce::var& volume)
{
    auto* o = new juce::DynamicObject();
    if (! cut.isVoid())
        o->setProperty ("cut", cut);
    if (! volume.isVoid())
        o->setProperty ("volume", volume);
    return juce::var (o);
}

// Every scene gets index 1. The oversized test still fills rows 0 to 63 in order, which shows that
// rows follow the scenes' positions in the array, not their "index".
juce::var scene (const juce::Array<juce::var>& channels)
{
    auto* o = new juce::DynamicObject();
    o->setProperty ("index", 1);
    o->setProperty ("channel", channels);
    return juce::var (o);
}

MixDocument::SceneTable filledTable (juce::uint16 volume, juce::uint8 cut)
{
    MixDocument::SceneTable t;
    for (auto& row : t)
        row.fill ({ volume, cut });
    return t;
}
} // namespace

TEST (MixDocument, CellsAreBoundedAndMarkTheirSceneByTheStoredRule)
{
    // From these cases: volume is clamped to 0..1023, a fraction is truncated (300.7 becomes 300),
    // and a non-number or a missing key reads as 0. Any nonzero cut is stored as 1. A scene counts
    // as stored when a cell has a cut, or a volume strictly between 0 and 1023.
    struct Case { juce::var cut, volume; int expectedVolume, expectedCut; bool stored; };
    const Case cases[] = {
        { 0, 0, 0, 0, false },              // top of the travel without cut: not stored
        { 0, 1023, 1023, 0, false },        // empty
        { 1, 1023, 1023, 1, true },         // a cut alone stores
        { 0, 512, 512, 0, true },
        { 9, 512, 512, 1, true },           // any cut is a cut, sent as 1
        { 0, 70000, 1023, 0, false },       // beyond 16 bits: kept at the bottom, not wrapped
        { 0, 1024, 1023, 0, false },
        { 0, -5, 0, 0, false },
        { 0, 300.7, 300, 0, true },
        { juce::var(), juce::var(), 0, 0, false },   // missing keys read as 0
        { 0, "abc", 0, 0, false },
    };

    for (const auto& k : cases)
    {
        auto table = filledTable (1023, 0);
        // Only cell [0][0] of the first scene is supplied. The rest of the 1023/0 table is left
        // untouched.
        const auto stored = MixDocument::readSceneData (juce::Array<juce::var> { scene ({ channelObject (k.cut, k.volume) }) }, table);
        const auto context = juce::JSON::toString (channelObject (k.cut, k.volume), true).toStdString();
        EXPECT_EQ (table[0][0].volume, k.expectedVolume) << context;
        EXPECT_EQ (table[0][0].cut, k.expectedCut) << context;
        EXPECT_EQ (stored[0], k.stored) << context;
    }
}

TEST (MixDocument, ShortDataLeavesTheRestAndOversizedDataStaysInsideTheTable)
{
    // Short: two scenes, the second with three channels.
    auto table = filledTable (777, 1);
    juce::Array<juce::var> shortData { scene ({ channelObject (0, 100) }),
                                       scene ({ channelObject (0, 1), channelObject (1, 2), channelObject (0, 3) }) };
    auto stored = MixDocument::readSceneData (shortData, table);
    EXPECT_EQ (table[0][0].volume, 100);
    EXPECT_EQ (table[0][1].volume, 777);   // not in the document: left as it was
    EXPECT_EQ (table[1][2].volume, 3);
    EXPECT_EQ (table[1][3].volume, 777);
    EXPECT_EQ (table[2][0].volume, 777);
    EXPECT_TRUE (stored[0] && stored[1]);
    EXPECT_FALSE (stored[2]);

    // Oversized: 70 scenes of 100 channels; the table takes its 64 x 96.
    juce::Array<juce::var> big;
    // The cell at row r, column c gets volume r * 10 + c and cut c % 2. Row 63, column 95 should
    // hold 725 with cut 1, and row 5, column 7 should hold 57. Scenes 64 to 69 and channels 96 to
    // 99 fall outside the table.
    for (int r = 0; r < 70; ++r)
    {
        juce::Array<juce::var> channels;
        for (int c = 0; c < 100; ++c)
            channels.add (channelObject (c % 2, r * 10 + c));
        big.add (scene (channels));
    }
    table = filledTable (1023, 0);
    stored = MixDocument::readSceneData (big, table);
    EXPECT_EQ (table[63][95].volume, 630 + 95);
    EXPECT_EQ (table[63][95].cut, 1);
    EXPECT_EQ (table[5][7].volume, 57);
    for (bool s : stored)
        EXPECT_TRUE (s);

    // Not an array, or scenes without "channel": nothing read.
    table = filledTable (1023, 0);
    // The first call gets a string instead of an array. The second gets an array whose scene is a
    // number with no "channel". Only the second call's flags are checked, and the table stays
    // 1023/0.
    stored = MixDocument::readSceneData (juce::var ("data"), table);
    stored = MixDocument::readSceneData (juce::Array<juce::var> { juce::var (3) }, table);
    EXPECT_EQ (table[0][0].volume, 1023);
    EXPECT_FALSE (stored[0]);
}

TEST (MixDocument, ResetEmptiesOnlyTheConfiguredChannels)
{
    auto table = filledTable (5, 1);
    // Columns 0 to 47 of every row become volume 1023 with cut 0, while column 48 keeps 5. A count
    // of 500 is treated as the full 96 columns.
    MixDocument::resetScenes (table, 48);
    EXPECT_EQ (table[10][47].volume, 1023);
    EXPECT_EQ (table[10][47].cut, 0);
    EXPECT_EQ (table[10][48].volume, 5);
    EXPECT_EQ (table[63][95].cut, 1);

    MixDocument::resetScenes (table, 500);   // a bad size stays inside the table
    EXPECT_EQ (table[63][95].volume, 1023);
}

TEST (MixDocument, BuiltDocumentCopiesTheHeaderAndListsTitlesAndAllScenes)
{
    // "extra" is not one of the header keys, so it does not show up among the nine properties.
    // date is larger than 32 bits and must survive as an int64.
    auto current = juce::JSON::parse (R"({"title":"Session","filename":"a.json","date":1700000000123,"extra":1})");
    auto table = filledTable (1023, 0);
    table[2][4] = { 321, 1 };

    juce::StringArray banks { "A", "B", "C", "D", "E", "F", "G", "H" };
    juce::Array<juce::StringArray> scenes;
    for (int b = 0; b < 8; ++b)
    {
        juce::StringArray titles;
        for (int s = 0; s < 8; ++s)
            titles.add (juce::String (b) + "." + juce::String (s));
        scenes.add (titles);
    }

    const auto document = MixDocument::buildDocument (current, banks, scenes, table);
    auto* object = document.getDynamicObject();
    ASSERT_NE (object, nullptr);

    const auto& props = object->getProperties();
    // Exactly nine properties, in a fixed order. Header keys missing from current are still
    // written, as void.
    ASSERT_EQ (props.size(), 9);
    const char* keys[] = { "filename", "title", "artist", "customer", "producer", "date", "comments", "titles", "data" };
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (props.getName (i).toString(), keys[i]);

    EXPECT_EQ (document["filename"].toString(), "a.json");
    EXPECT_TRUE (document["artist"].isVoid());   // missing: written as null
    EXPECT_TRUE (document["date"].isInt64());   // a number stays a number
    EXPECT_EQ ((juce::int64) document["date"], 1700000000123);

    // Titles are the 8 bank names followed by 64 scene titles, bank by bank. Index 8 is "0.0" and
    // index 71 is "7.7".
    ASSERT_EQ (document["titles"].size(), 72);
    EXPECT_EQ (document["titles"][7].toString(), "H");
    EXPECT_EQ (document["titles"][8].toString(), "0.0");
    EXPECT_EQ (document["titles"][71].toString(), "7.7");

    const auto& data = document["data"];
    ASSERT_EQ (data.size(), 64);
    for (int r = 0; r < 64; ++r)
    {
        // Scene indices are written 1-based, while rows are 0-based.
        EXPECT_EQ ((int) data[r]["index"], r + 1);
        ASSERT_EQ (data[r]["channel"].size(), 96);
    }
    const auto& cell = data[2]["channel"][4];
    // Each cell object lists "cut" before "volume".
    EXPECT_EQ (cell.getDynamicObject()->getProperties().getName (0).toString(), "cut");
    EXPECT_EQ ((int) cell["cut"], 1);
    EXPECT_EQ ((int) cell["volume"], 321);

    // Without a current document every header value is null.
    const auto bare = MixDocument::buildDocument (juce::var(), {}, {}, table);
    EXPECT_TRUE (bare["title"].isVoid());
    EXPECT_EQ (bare["titles"].size(), 0);
    EXPECT_EQ (bare["data"].size(), 64);
}

/*
 * Checks that MixLayoutFile::parse reads a layout produced by the fixture helper, and that
 * malformed or hostile JSON still yields blocks whose count, positions and fader slots stay inside
 * fixed bounds. It then writes hostile texts to one scratch "mixConfig.json" shared by two
 * MixViewPanels (one with small faders) and an AutoControlsView. For each text, every widget
 * reloads, re-lays out and paints, and must keep its widget count and first shown column or strip
 * in range. The widgets are reused across texts, so stale state from one text must not break the
 * next.
 */
#include <gtest/gtest.h>
#include "mixview/AutoControlsView.h"
#include "mixview/LayoutFixtures.h"
#include "mixview/MixLayoutFile.h"
#include "mixview/MixViewPanel.h"
#include "support/TestEnvironment.h"
#include <functional>

// What the strip panels and the switches view read of "mixConfig.json",
// and how they stand hostile files: nothing may be read out of range.
namespace
{
// Repeats the same block text count times inside one "blocks" array, so count 2 gives
// {"blocks":[B,B]}.
juce::String blocksOf (int count, const juce::String& block)
{
    juce::StringArray all;
    for (int i = 0; i < count; ++i)
        all.add (block);
    return "{\"blocks\":[" + all.joinIntoString (",") + "]}";
}

// Eight fader entries, of which only the first, second and last carry members. The last one's
// title 1006 lets a check on the final kept block prove that its last fader was read in full.
const juce::String fullBlock = "{\"position\":2,\"isLong\":true,\"faders\":[{\"type\":1,\"title\":3,\"short\":\"Input (I)\"},"
                               "{\"type\":2},{},{},{},{},{},{\"type\":7,\"title\":1006,\"short\":\"Keys\"}]}";
} // namespace

TEST (MixLayoutFile, ReadsWhatTheEditorWrites)
{
    const auto blocks = MixLayoutFile::parse (testsupport::layoutJson ({ { 9, true, { 1, 5, 1, 2, 3, 4, 6, 8 }, 7 },
                                                                         { 3, false, {} } }));
    ASSERT_EQ (blocks.size(), 2);
    EXPECT_EQ (blocks[0].position, 9);
    EXPECT_TRUE (blocks[0].isLong);
    EXPECT_TRUE (blocks[0].hasFaders);
    EXPECT_EQ (blocks[0].faders[1].type, 5);
    EXPECT_EQ (blocks[0].faders[1].title, 8);
    EXPECT_EQ (blocks[0].faders[7].shortLabel, "Input (I)");
    EXPECT_FALSE (blocks[1].hasFaders);
    EXPECT_EQ (blocks[1].position, 3);
    // Positions run up to 13, as the clamping cases below show, so the second pair pins the last
    // fader of the highest cell.
    EXPECT_EQ (MixLayoutFile::columnOf (9, 0), 16);
    EXPECT_EQ (MixLayoutFile::columnOf (13, 7), 55);
}

TEST (MixLayoutFile, HostileFilesAreReadWithinBounds)
{
    // The check runs only after the block count has matched, so it never indexes past what parse
    // returned.
    struct Case { const char* what; juce::String text; int blocks; std::function<void (const juce::Array<MixLayoutFile::Block>&)> check; };
    const Case cases[] = {
        { "missing members", "{\"blocks\":[{}]}", 1, [] (auto& b) {
              EXPECT_EQ (b[0].position, 0);
              EXPECT_FALSE (b[0].isLong);
              EXPECT_FALSE (b[0].hasFaders);
          } },
        { "too many blocks", blocksOf (40, fullBlock), 14, [] (auto& b) { EXPECT_EQ (b[13].faders[7].title, 1006); } },
        { "short faders array", "{\"blocks\":[{\"faders\":[{\"type\":1,\"title\":4}]}]}", 1, [] (auto& b) {
              EXPECT_TRUE (b[0].hasFaders);
              EXPECT_EQ (b[0].faders[0].type, 1);
              // Missing entries are left at type 0 rather than taken from elsewhere in the file.
              for (int i = 1; i < 8; ++i)
                  EXPECT_EQ (b[0].faders[(size_t) i].type, 0);
          } },
        { "long faders array", "{\"blocks\":[{\"faders\":[" + juce::String::repeatedString ("{\"type\":1},", 30) + "{}]}]}", 1,
          [] (auto& b) { EXPECT_EQ (b[0].faders[7].type, 1); } },
        { "faders an object", "{\"blocks\":[{\"faders\":{\"type\":1}}]}", 1, [] (auto& b) { EXPECT_FALSE (b[0].hasFaders); } },
        { "faders a number", "{\"blocks\":[{\"faders\":8}]}", 1, [] (auto& b) { EXPECT_FALSE (b[0].hasFaders); } },
        { "faders a string", "{\"blocks\":[{\"faders\":\"abcdefgh\"}]}", 1, [] (auto& b) { EXPECT_FALSE (b[0].hasFaders); } },
        { "fader entries not objects", "{\"blocks\":[{\"faders\":[1,\"x\",[],null]}]}", 1, [] (auto& b) {
              EXPECT_TRUE (b[0].hasFaders);
              EXPECT_EQ (b[0].faders[0].type, 0);
          } },
        { "positions out of range", "{\"blocks\":[{\"position\":-5},{\"position\":99},{\"position\":2147483647}]}", 3,
          [] (auto& b) {
              EXPECT_EQ (b[0].position, 0);
              EXPECT_EQ (b[1].position, 13);
              EXPECT_EQ (b[2].position, 13);
          } },
        { "positions repeated", "{\"blocks\":[{\"position\":4},{\"position\":4}]}", 2, [] (auto& b) { EXPECT_EQ (b[1].position, 4); } },
        { "blocks not an array", "{\"blocks\":{\"0\":{}}}", 0, [] (auto&) {} },
        { "top level an array", "[1,2,3]", 0, [] (auto&) {} },
        { "not JSON", "\xff\xfe garbage", 0, [] (auto&) {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto blocks = MixLayoutFile::parse (c.text);
        // ASSERT_EQ returns from the whole test on a wrong count, so the check lambda never sees a
        // short array.
        ASSERT_EQ (blocks.size(), c.blocks);
        c.check (blocks);
    }
}

TEST (MixLayoutFile, PanelsAndSwitchViewStandHostileFiles)
{
    testsupport::ScratchFolder scratch;
    const auto file = scratch.dir.getChildFile ("mixConfig.json");
    MixViewPanel large, small;
    small.smallFaders = true;
    AutoControlsView switches;
    for (auto* p : { &large, &small })
    {
        p->layoutFile = file;
        // Sixteen banks of eight gives the 128 sliders asserted below, whatever the file holds.
        p->bankCount = 16;
        p->setBounds (0, 0, 1024, 513);
    }
    switches.layoutFile = file;
    switches.stripCount = 128;
    // The switches view is given 128 strips, so a file naming more or fewer blocks must not change
    // its strip count.
    switches.setBounds (0, 0, 1024, 500);

    // Covers too many blocks, out-of-range positions, 5000 nested brackets, faders of the wrong
    // JSON type, negative numbers, an overflowing number, and strings or arrays where numbers
    // belong.
    const juce::String texts[] = {
        blocksOf (40, fullBlock),
        "{\"blocks\":[{\"position\":-1,\"faders\":[{\"type\":1}]},{\"position\":500,\"isLong\":true,\"faders\":[{\"type\":3}]}]}",
        "{\"blocks\":[{\"position\":4,\"faders\":" + juce::String::repeatedString ("[", 5000) + "]}]}",
        "{\"blocks\":[{\"position\":4,\"faders\":{}},{\"position\":4,\"faders\":\"\"},{\"faders\":[{\"type\":-7,\"title\":-9}]}]}",
        "{\"blocks\":[{\"faders\":[{\"type\":1e300,\"title\":\"x\",\"short\":[1]}]}]}",
    };
    for (const auto& text : texts)
    {
        file.replaceWithText (text);
        for (auto* p : { &large, &small })
        {
            // Load, then the timer's re-layout, then a full paint: each stage must tolerate what
            // the previous one built from the hostile file.
            p->initializeObjects();
            p->timerCallback();
            juce::Image canvas (juce::Image::ARGB, 1024, 513, true);
            juce::Graphics g (canvas);
            p->paintEntireComponent (g, true);
            ASSERT_EQ (p->sliders.size(), 128);
            ASSERT_GE (p->firstColumn, 0);
            // An upper bound of 200 catches a first column computed from an unclamped position.
            ASSERT_LE (p->firstColumn, 200);
        }
        switches.initializeObjects();
        ASSERT_EQ (switches.strips.size(), 128);
        ASSERT_GE (switches.firstShownStrip, 0);
        ASSERT_LT (switches.firstShownStrip, 128);
    }
}

/*
 * Tests how the large and small fader panels map the blocks of a layout file to channels and to
 * view positions. writeBlocks writes the JSON layout, the rig opens and polls the editor, and
 * parseConfigFile reads the file again. showView sets the processor's bank and view size and
 * rebuilds both panels. shownStrips then lists the visible large strips from left to right. The
 * tests expect the k-th block in file order to own channels 8k..8k+7, while each block's
 * "position" decides where it appears on screen.
 */
#include <gtest/gtest.h>

#include "editor/EditorRig.h"
#include "engine/ArkbaseParameters.h"

// The fader panels: which channel's strip shows at which view position, with
// what number and kind, for layouts as Corvala writes them and broken ones.
namespace
{
using namespace editortest;

/** A layout file from blocks given as (position, [(type, title) ...]). */
void writeBlocks (const std::vector<std::pair<int, std::vector<std::pair<int, int>>>>& blocks)
{
    // The blocks are written in the order given, which is what the tests expect to decide channel
    // numbers.
    juce::Array<juce::var> list;
    for (const auto& [position, faders] : blocks)
    {
        juce::Array<juce::var> faderList;
        for (const auto& [type, title] : faders)
        {
            auto* fader = new juce::DynamicObject();
            fader->setProperty ("type", type);
            fader->setProperty ("title", title);
            faderList.add (juce::var (fader));
        }
        auto* block = new juce::DynamicObject();
        block->setProperty ("position", position);
        block->setProperty ("faders", faderList);
        list.add (juce::var (block));
    }
    auto* root = new juce::DynamicObject();
    root->setProperty ("blocks", list);
    // ASSERT_TRUE inside a void helper returns only from this helper, so a failed write still
    // fails the test, but the calling test keeps running.
    ASSERT_TRUE (testhost::ConfigFiles::layoutFile().replaceWithText (juce::JSON::toString (juce::var (root))));
}

// Makes eight faders of one type with consecutive titles, so eight (1, 9) gives titles 9 through
// 16.
std::vector<std::pair<int, int>> eight (int type, int firstTitle)
{
    std::vector<std::pair<int, int>> faders;
    for (int i = 0; i < 8; ++i)
        faders.emplace_back (type, firstTitle + i);
    return faders;
}

/** The channels whose large strips show, left to right, and their number and type labels. */
struct Shown
{
    std::vector<int> channels;
    std::vector<juce::String> numbers, kinds;
};

Shown shownStrips (PluginProcessorEditor& editor)
{
    // Only visible strips count, and sorting by x gives the on-screen order whatever the order of
    // largeStrips.
    std::vector<LargeFaderStrip*> visible;
    for (auto* strip : editor.largePanel.largeStrips)
        if (strip->isVisible())
            visible.push_back (strip);
    std::sort (visible.begin(), visible.end(), [] (auto* a, auto* b) { return a->getX() < b->getX(); });

    Shown shown;
    for (auto* strip : visible)
    {
        shown.channels.push_back (strip->channel);
        shown.numbers.push_back (strip->numberLabel.getText());
        shown.kinds.push_back (strip->typeLabel.getText());
    }
    return shown;
}

std::vector<int> range (int first, int count)
{
    std::vector<int> r;
    for (int i = 0; i < count; ++i)
        r.push_back (first + i);
    return r;
}

std::vector<int> join (std::vector<int> a, const std::vector<int>& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

// bank and viewSize are written straight into the processor, and both panels are rebuilt so they
// lay out the new view.
void showView (EditorRig& rig, int bank, int view)
{
    rig.p().bank = (uint8_t) bank;
    rig.p().viewSize = (uint8_t) view;
    rig.editor->largePanel.rebuildMixView();
    rig.editor->smallPanel.rebuildMixView();
}
} // namespace

//==============================================================================
TEST (FaderPanels, BlocksAreShownInGridOrderOnTheirOwnChannels)
{
    // With 16 channels, the file lists position 3 first (channels 0..7, titles 9..16) and then
    // position 1 (channels 8..15, titles 1..8).
    EditorRig rig (16, 2);
    writeBlocks ({ { 3, eight (1, 9) }, { 1, eight (1, 1) } });
    auto& editor = rig.open();
    rig.poll();
    editor.largePanel.parseConfigFile();

    // Block 1 sits first on the grid: its channels 8..15 lead.
    EXPECT_EQ (editor.largePanel.faderOrder[8], 0);
    // faderOrder maps a channel to its display rank. Position 1 sorts before position 3, so
    // channel 8 gets rank 0 and channel 0 gets rank 8.
    EXPECT_EQ (editor.largePanel.faderOrder[0], 8);
    // The bank counts in steps of 8 ranks. Bank 0 of view 8 shows ranks 0..7, bank 1 shows ranks
    // 8..15, and bank 2 starts at rank 16, past the 16 faders.
    showView (rig, 0, 8);
    EXPECT_EQ (shownStrips (editor).channels, range (8, 8));
    EXPECT_EQ (shownStrips (editor).numbers.front(), "1");

    showView (rig, 0, 16);
    EXPECT_EQ (shownStrips (editor).channels, join (range (8, 8), range (0, 8)));

    showView (rig, 1, 8);
    EXPECT_EQ (shownStrips (editor).channels, range (0, 8));
    EXPECT_EQ (shownStrips (editor).numbers.front(), "9");

    // Past the faders of the file: nothing.
    showView (rig, 2, 8);
    EXPECT_TRUE (shownStrips (editor).channels.empty());
}

TEST (FaderPanels, AnEmptyBlockKeepsItsChannelsEmptyAndTheNextBlockOnItsOwn)
{
    // With 24 channels, the empty block still takes channels 0..7, which pushes the type-1 block
    // to 8..15 and the type-2 block to 16..23.
    EditorRig rig (24, 2);
    writeBlocks ({ { 0, {} }, { 1, eight (1, 1) }, { 2, eight (2, 1) } });
    auto& editor = rig.open();
    rig.poll();
    editor.largePanel.parseConfigFile();
    editor.smallPanel.parseConfigFile();

    EXPECT_EQ (editor.largePanel.faderTypes[0], 0);
    // The empty block's channels get type 0 and rank noRank, so they never show.
    EXPECT_EQ (editor.largePanel.faderOrder[0], FaderPanelLayout::noRank);
    EXPECT_EQ (editor.largePanel.faderTypes[8], 1);
    EXPECT_EQ (editor.largePanel.faderTypes[16], 2);

    showView (rig, 0, 16);
    const auto shown = shownStrips (editor);
    // View 16 at bank 0 shows the 16 ranked channels 8..23, and the empty block leaves no gap on
    // screen.
    EXPECT_EQ (shown.channels, range (8, 16));
    EXPECT_EQ (shown.numbers[0], "1");
    // A type-1 strip has an empty type label, and a type-2 strip reads "GRP" on console type 2.
    EXPECT_EQ (shown.kinds[0], "");
    EXPECT_EQ (shown.kinds[8], "GRP");

    // The last block is reachable: bank 1 shows the group block alone.
    showView (rig, 1, 8);
    EXPECT_EQ (shownStrips (editor).channels, range (16, 8));
}

TEST (FaderPanels, TypeLabelsAndGapsByConsoleType)
{
    struct Case { int consoleType; const char* groupLabel; };
    // The group label depends on the console type: 1 and 7 show "VCA", 2 and 3 show "GRP".
    for (const auto& c : { Case { 1, "VCA" }, Case { 2, "GRP" }, Case { 7, "VCA" }, Case { 3, "GRP" } })
    {
        EditorRig rig (16, c.consoleType);
        auto faders = eight (1, 1);
        faders[3] = { 5, 4 };       // hidden
        faders[5] = { 3, 1 };       // master
        faders[6] = { 4, 1 };       // PVCA
        faders[7] = { 0, 0 };       // no strip
        writeBlocks ({ { 0, faders }, { 1, eight (2, 1) } });
        auto& editor = rig.open();
        rig.poll();
        editor.largePanel.parseConfigFile();
        showView (rig, 0, 16);

        const auto shown = shownStrips (editor);
        // Channel 3 (type 5) and channel 7 (type 0) are missing, so index 4 of the shown lists is
        // channel 5 and index 6 is channel 8.
        EXPECT_EQ (shown.channels, join ({ 0, 1, 2, 4, 5, 6 }, range (8, 8))) << c.consoleType;
        EXPECT_EQ (shown.kinds[4], "MST");
        EXPECT_EQ (shown.kinds[5], "PVCA");
        EXPECT_EQ (shown.kinds[6], c.groupLabel) << c.consoleType;

        // The hidden fader leaves its place empty: strip 4 stays at position 4.
        const float d = (float) editor.largePanel.getWidth() / 16.0f;
        EXPECT_EQ (editor.largePanel.largeStrips[4]->getX(), (int) (4.0f * d - 1.0f));
    }
}

TEST (FaderPanels, MissingOrBrokenLayoutShowsNoStrip)
{
    // The cases are no file, text that is not JSON, a JSON array instead of an object, and
    // "blocks" that is not a list.
    for (const char* text : { (const char*) nullptr, "{ not json", "[1, 2]", R"({"blocks": 3})" })
    {
        EditorRig rig (8, 7);
        if (text == nullptr)
            testhost::ConfigFiles::layoutFile().deleteFile();
        else
            ASSERT_TRUE (testhost::ConfigFiles::layoutFile().replaceWithText (text));
        auto& editor = rig.open();
        rig.poll();
        editor.largePanel.parseConfigFile();
        editor.smallPanel.parseConfigFile();

        // A broken layout leaves both arrays empty rather than half filled. No large strip shows
        // and the small panel keeps its master hidden.
        EXPECT_TRUE (editor.largePanel.faderTypes.isEmpty());
        EXPECT_TRUE (editor.largePanel.faderOrder.isEmpty());
        EXPECT_TRUE (shownStrips (editor).channels.empty());
        EXPECT_FALSE (editor.smallPanel.masterFader.isVisible());
    }
}

TEST (FaderPanels, SmallPanelShowsInputsAndTheMasterOverTheOtherColumn)
{
    EditorRig rig (16, 7);
    // In file order, the type-1 block owns channels 0..7 and the type-2 block owns 8..15. Position
    // 0 puts the group block first on screen.
    writeBlocks ({ { 1, eight (1, 1) }, { 0, eight (2, 1) } });
    auto& editor = rig.open();
    rig.poll();
    editor.smallPanel.parseConfigFile();
    showView (rig, 0, 16);

    // The group block is first on the grid: the master covers positions 0..7.
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ (editor.smallPanel.smallStrips[c]->isVisible(), c < 8) << c;
    EXPECT_TRUE (editor.smallPanel.masterFader.isVisible());
    EXPECT_EQ (editor.smallPanel.masterColumnStart, 0);
    const float w = (float) editor.smallPanel.getWidth() / 16.0f;
    // Channel 0 has rank 8, so its small strip starts at 8 * width / 16; a width of 800 gives 400.
    EXPECT_EQ (editor.smallPanel.smallStrips[0]->getX(), (int) (8.0f * w));
}

//==============================================================================
// The parameter names follow the same channel numbering.
TEST (FaderPanels, ParameterNamesFollowCorvalasChannels)
{
    EditorRig rig (24, 2);
    // In file order the blocks take channels 0..7, 8..15 and 16..23, regardless of their
    // positions.
    writeBlocks ({ { 0, {} }, { 2, eight (2, 1) }, { 1, eight (1, 1) } });
    // The host is rebuilt after this layout is written, so its parameters come from a processor
    // started with this file.
    rig.host.reset();
    rig.host = std::make_unique<testhost::TestHost>();
    // V0 belongs to the empty block and is named with title 0. V8 is the first group fader, and
    // V16..V23 carry the input titles 1..8.
    EXPECT_EQ (rig.host->parameter ("V0")->getName (100), "FADER 0");
    EXPECT_EQ (rig.host->parameter ("V8")->getName (100), "FADER GRP 1");
    EXPECT_EQ (rig.host->parameter ("V16")->getName (100), "FADER 1");
    EXPECT_EQ (rig.host->parameter ("V23")->getName (100), "FADER 8");
}

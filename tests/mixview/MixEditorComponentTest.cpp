/*
 * Tests the mix layout editor: a grid of fourteen blocks in two rows of seven, with cell c above
 * cell c + 7, each block holding eight faders with a kind and a title. Grid tests drive
 * placeBlock, refreshBlockStates and the centring action directly. File tests check that
 * rebuildBlocks, saveLayout and loadLayout write and read mixConfig.json with CR LF and a fixed
 * key order, and that bad files still leave the positions a permutation of 0..13. Page and block
 * tests drive modes, keys, mouse and text fields. EditorRig collects notices instead of showing
 * dialogs, and many steps need the message loop pumped for posted work.
 */
#include <gtest/gtest.h>
#include "mixview/MixEditorComponent.h"
#include "mixview/MixLayoutFile.h"
#include "support/ChangeCounter.h"
#include "support/PngSnapshot.h"
#include "support/TestEnvironment.h"

#include <set>

namespace
{
// Runs the message loop for ms milliseconds so posted callbacks and timers can fire.
void pump (int ms = 40) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

/** An editor at the mix page's size whose notices are collected, never shown. */
struct EditorRig
{
    // answers() runs before the editor exists but only builds callbacks; they capture this and add
    // to notices, which is declared, and so constructed, before editor.
    EditorRig() : editor (answers())
    {
        editor.layoutFile = scratch.dir.getChildFile ("mixConfig.json");
        editor.setSize (1024, 680);
    }

    EditorDialogs answers()
    {
        EditorDialogs d;
        d.tell = [this] (const juce::String&, const juce::String& message) { notices.add (message); };
        // Any open-file prompt returns an empty File, as if it were cancelled.
        d.chooseToOpen = [] (const juce::String&, const juce::File&, const juce::String&) { return juce::File(); };
        return d;
    }

    /** A pending rebuild for banks on a family, as the controller asks for it. */
    void rebuild (int banks, int family)
    {
        editor.setSystemType (family);
        editor.bankCount = banks;
        // With rebuildPending set and every block out of use, rebuildBlocks lays the blocks out
        // afresh for bankCount; RebuildWritesTheWholeDocument shows this also saves the file and
        // sends one change.
        editor.rebuildPending = true;
        for (auto* block : editor.blocks)
            block->inUse = false;
        editor.rebuildBlocks();
        editor.setSystemType (family);
    }

    /** Blocks in use at the given cells (block k at cell k), the rest out of use at their own cells. */
    void arrange (std::initializer_list<int> usedBlocks)
    {
        for (auto* block : editor.blocks)
        {
            block->inUse = false;
            block->isLong = false;
            block->covered = false;
            // Every block goes back to its own cell, so positions start as 0..13 and later moves
            // keep a permutation.
            block->position = block->index;
        }
        for (auto k : usedBlocks)
            editor.blocks[k]->inUse = true;
        // refreshBlockStates recomputes covered cells and usedCellCount from inUse, isLong and
        // position.
        editor.refreshBlockStates();
    }

    juce::Array<int> positions() const
    {
        juce::Array<int> p;
        for (auto* block : editor.blocks)
            p.add (block->position);
        return p;
    }

    testsupport::ScratchFolder scratch;
    juce::StringArray notices;
    MixEditorComponent editor;
};

juce::MouseEvent mouseAt (juce::Component& c, juce::Point<int> p, juce::ModifierKeys mods)
{
    const auto now = juce::Time::getCurrentTime();
    // The event and originator are both c, with one click and no pressure or tilt; positions are
    // in c's coordinates.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p.toFloat(), mods, 0.0f, 0.0f, 0.0f,
                             0.0f, 0.0f, &c, &c, now, p.toFloat(), now, 1, false);
}

bool isPermutation (const juce::Array<int>& cells)
{
    std::set<int> seen (cells.begin(), cells.end());
    // Fourteen distinct values with minimum 0 and maximum 13 can only be 0..13, each once.
    return cells.size() == 14 && seen.size() == 14 && *seen.begin() == 0 && *seen.rbegin() == 13;
}

juce::StringArray keysOf (const juce::var& object)
{
    juce::StringArray keys;
    // Property names come back in insertion order, so comparisons also check the key order written
    // to the file.
    if (auto* o = object.getDynamicObject())
        for (auto& p : o->getProperties())
            keys.add (p.name.toString());
    return keys;
}
} // namespace

//==============================================================================
TEST (MixEditorGrid, PlaceBlockPushesWrapsSwapsAndSkipsCoveredCells)
{
    struct Case
    {
        const char* name;
        std::vector<int> used, longBlocks;
        int dragged;   // taken out of use as a drag does; -1 for none
        int block, cell;
        std::vector<std::pair<int, int>> expected; // block -> cell
    };
    // In order: dragging block 4 onto cell 2 pushes blocks 2 and 3 one cell right, into the cell
    // that block 4 freed. Pushing wraps from 13 to 0, and the free block 1 at the end of the chain
    // takes cell 5, which the placed block left. With all cells used, the two blocks swap. A cell
    // covered by a long block, or a long block's own cell, is skipped for the next cell.
    const Case cases[] = {
        { "drag onto a row pushes it on", { 2, 3, 4 }, {}, 4, 4, 2, { { 4, 2 }, { 2, 3 }, { 3, 4 } } },
        { "push wraps past cell 13", { 12, 13, 0 }, {}, -1, 5, 12, { { 5, 12 }, { 12, 13 }, { 13, 0 }, { 0, 1 }, { 1, 5 } } },
        { "all cells used: swap", { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 }, {}, -1, 3, 9, { { 3, 9 }, { 9, 3 } } },
        { "covered cell is skipped", { 2 }, { 2 }, -1, 5, 9, { { 5, 10 }, { 10, 5 }, { 2, 2 } } },
        { "long block's own cell is skipped", { 2 }, { 2 }, -1, 5, 2, { { 5, 3 }, { 3, 5 }, { 2, 2 } } },
        { "long block lands in the top row and pushes the block below",
          { 0, 1, 6, 8 }, { 6 }, 6, 6, 8, { { 6, 1 }, { 1, 2 }, { 8, 9 }, { 9, 8 }, { 2, 6 } } },
        { "own cell in use pushes the followers", { 2, 3 }, {}, -1, 2, 2, { { 2, 2 }, { 4, 3 }, { 3, 4 } } },
        { "own cell while dragged moves nothing", { 2, 3 }, {}, 2, 2, 2, { { 2, 2 }, { 3, 3 }, { 4, 4 } } },
    };

    for (const auto& t : cases)
    {
        EditorRig rig;
        rig.editor.setSystemType (2);
        rig.arrange ({});
        for (auto k : t.used)
            rig.editor.blocks[k]->inUse = true;
        for (auto k : t.longBlocks)
            rig.editor.blocks[k]->isLong = true;
        rig.editor.refreshBlockStates();
        if (t.dragged >= 0)
            rig.editor.blocks[t.dragged]->inUse = false;

        // Sixth case: long block 6, aimed at bottom cell 8, lands on top cell 1 and covers 8.
        // Block 1 shifts to 2, block 2 takes cell 6, block 8 moves off to 9, and the free block 9
        // goes to 8. Seventh: placing block 2 on its own cell while it is in use pushes 3 to 4,
        // and free block 4 takes 3.
        rig.editor.placeBlock (t.block, t.cell);
        for (auto [block, cell] : t.expected)
            EXPECT_EQ (rig.editor.blocks[block]->position, cell) << t.name << ": block " << block;
        EXPECT_TRUE (isPermutation (rig.positions())) << t.name;
        EXPECT_TRUE (rig.editor.blocks[t.block]->inUse) << t.name;
        rig.editor.stopTimer (0);
    }
}

TEST (MixEditorGrid, CoveredCellsFollowLongBlocks)
{
    EditorRig rig;
    rig.editor.setSystemType (2);
    rig.arrange ({ 3 });
    rig.editor.blocks[3]->isLong = true;
    rig.editor.refreshBlockStates();
    EXPECT_TRUE (rig.editor.blocks[10]->covered);
    EXPECT_FALSE (rig.editor.blocks[10]->kindChooser.isVisible());
    // The long block counts for both cells it fills, 3 and 10.
    EXPECT_EQ (rig.editor.usedCellCount, 2);

    rig.editor.blocks[3]->isLong = false;
    rig.editor.refreshBlockStates();
    EXPECT_FALSE (rig.editor.blocks[10]->covered);
    EXPECT_TRUE (rig.editor.blocks[10]->kindChooser.isVisible());

    // With every cell in use, a block cannot grow.
    rig.arrange ({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 });
    // setLong leaves isLong false when the cell below is taken.
    rig.editor.blocks[2]->setLong (true);
    EXPECT_FALSE (rig.editor.blocks[2]->isLong);
    rig.editor.stopTimer (0);
}

TEST (MixEditorGrid, CentringByFamilyAndCount)
{
    struct Case
    {
        int family, banks;
        std::vector<int> cells;   // cell of block k
        int longBlock;            // -1: none
    };
    // Family 2 with five banks centres on cells 2, 3, 4, 9 and 10 and makes block 2 long. Family 0
    // makes its last block long instead, here block 4 at cell 4. Family 0 with no banks still gets
    // one long block, at cell 3.
    const Case cases[] = {
        { 2, 5, { 2, 3, 4, 9, 10 }, 2 },
        { 0, 5, { 2, 3, 9, 10, 4 }, 4 },
        { 3, 4, { 2, 3, 9, 10 }, -1 },
        { 2, 4, { 2, 3, 9, 10 }, -1 },
        { 0, 0, { 3 }, 0 },
    };
    for (const auto& t : cases)
    {
        EditorRig rig;
        rig.editor.setSystemType (t.family);
        rig.editor.bankCount = t.banks;
        rig.editor.rebuildBlocks();
        rig.editor.runAction (3); // "Center"
        for (size_t k = 0; k < t.cells.size(); ++k)
        {
            EXPECT_EQ (rig.editor.blocks[(int) k]->position, t.cells[k]) << "family " << t.family << " banks " << t.banks << " block " << k;
            EXPECT_TRUE (rig.editor.blocks[(int) k]->inUse);
            EXPECT_EQ (rig.editor.blocks[(int) k]->isLong, (int) k == t.longBlock) << "block " << k;
        }
        EXPECT_TRUE (isPermutation (rig.positions()));
        if (t.family == 0)
        {
            auto* group = rig.editor.blocks[t.longBlock];
            pump();
            EXPECT_EQ (group->startField.getText(), "1");
            for (int f = 0; f < 8; ++f)
            {
                EXPECT_EQ (group->faders[f]->type, 2);
                EXPECT_EQ (group->faders[f]->title, f + 1);
            }
        }
        rig.editor.stopTimer (0);
    }
}

//==============================================================================
TEST (MixEditorFile, RebuildWritesTheWholeDocument)
{
    struct Case
    {
        int banks, family;
        std::vector<int> cells;
    };
    // Twelve and fourteen banks fill the grid, so only the permutation is checked there; zero
    // banks on family 2 leaves every block out of use.
    const Case cases[] = {
        { 4, 2, { 2, 3, 9, 10 } },
        { 5, 0, { 2, 3, 9, 10, 4 } },
        { 12, 3, {} },
        { 0, 2, {} },
        { 14, 3, {} },
    };
    for (const auto& t : cases)
    {
        EditorRig rig;
        testsupport::ChangeCounter changes (rig.editor);
        rig.rebuild (t.banks, t.family);
        EXPECT_EQ (changes.flush(), 1);
        // A rebuild saves at once and sets requestCode to saved.
        EXPECT_EQ (rig.editor.requestCode, MixEditorComponent::saved);

        juce::MemoryBlock bytes;
        ASSERT_TRUE (rig.editor.layoutFile.loadFileAsData (bytes));
        const auto text = bytes.toString();
        // A first byte of 0xef would begin a UTF-8 byte-order mark.
        EXPECT_NE ((juce::uint8) bytes[0], 0xef) << "no byte-order mark";
        EXPECT_TRUE (text.contains ("\r\n"));
        // After every CR LF pair is removed, no bare LF may remain, so all line breaks are CR LF.
        EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));

        const auto root = juce::JSON::parse (text);
        EXPECT_EQ (keysOf (root), juce::StringArray ({ "description", "date", "blocks" }));
        EXPECT_EQ (root["description"].toString(), "Mix fader config file");
        // The date is day, English month abbreviation and year, as dateText builds it; only the
        // day is compared with today's.
        const auto date = juce::StringArray::fromTokens (root["date"].toString(), " ", "");
        ASSERT_EQ (date.size(), 3);
        EXPECT_EQ (date[0], juce::String (juce::Time::getCurrentTime().getDayOfMonth()));
        EXPECT_TRUE (juce::StringArray ({ "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" })
                         .contains (date[1]));

        const auto* blocks = root["blocks"].getArray();
        ASSERT_NE (blocks, nullptr);
        ASSERT_EQ (blocks->size(), 14);
        juce::Array<int> cells;
        int inputTitle = 0;
        for (int k = 0; k < 14; ++k)
        {
            const auto& b = blocks->getReference (k);
            EXPECT_EQ (keysOf (b), juce::StringArray ({ "index", "position", "isLong", "faders" }));
            EXPECT_EQ ((int) b["index"], k);
            cells.add ((int) b["position"]);
            const auto* faders = b["faders"].getArray();
            ASSERT_NE (faders, nullptr);
            // Used blocks are the first banks blocks, or one block on families 0 and 1 when there
            // are no banks; unused blocks write an empty faders array.
            const bool used = k < juce::jmax (t.banks, (t.family <= 1 && t.banks == 0) ? 1 : 0);
            ASSERT_EQ (faders->size(), used ? 8 : 0) << "banks " << t.banks << " block " << k;
            if (k < (int) t.cells.size())
                EXPECT_EQ ((int) b["position"], t.cells[(size_t) k]) << "block " << k;
            for (int f = 0; f < faders->size(); ++f)
            {
                const auto& fader = faders->getReference (f);
                EXPECT_EQ (keysOf (fader), juce::StringArray ({ "title", "type", "short" }));
                // On families 0 and 1 the last used block is Group (type 2); otherwise block 0 is
                // Master (type 3), and all other used blocks are Input (type 1). Input titles run
                // on across blocks (four banks on family 2: 1..8, 9..16, 17..24), while Master and
                // Group faders are titled 1..8.
                const bool groupBlock = t.family <= 1 && k == juce::jmax (t.banks, 1) - 1;
                const int type = groupBlock ? 2 : (k == 0 ? 3 : 1);
                EXPECT_EQ ((int) fader["type"], type) << "block " << k;
                EXPECT_EQ (fader["short"].toString(), type == 2 ? "Group (G)" : (type == 3 ? "Master (M)" : "Input (I)"));
                EXPECT_EQ ((int) fader["title"], type == 1 ? ++inputTitle : f + 1) << "block " << k << " fader " << f;
            }
            if (t.family <= 1 && k == juce::jmax (t.banks, 1) - 1)
                EXPECT_TRUE ((bool) b["isLong"]);
        }
        EXPECT_TRUE (isPermutation (cells)) << "banks " << t.banks;
        rig.editor.stopTimer (0);
    }
}

TEST (MixEditorFile, DateUsesEnglishMonths)
{
    // juce::Time counts months from 0, so 2 is March and 11 is December.
    EXPECT_EQ (MixEditorComponent::dateText (juce::Time (2026, 2, 7, 12, 0)), "7 Mar 2026");
    EXPECT_EQ (MixEditorComponent::dateText (juce::Time (2025, 11, 31, 23, 59)), "31 Dec 2025");
}

TEST (MixEditorFile, LoadAndSaveRoundTripKeepsKindsAndTitles)
{
    EditorRig first;
    first.rebuild (4, 2);
    pump(); // the rebuild's own start-field renumbering
    first.editor.stopTimer (0);

    // Two user kinds; block 2 takes "Strings" as a whole, one fader of block 1
    // "Brass" through its own chooser, another fader gets a title of its own.
    ASSERT_TRUE (first.editor.addCustomKind ("Strings"));
    ASSERT_TRUE (first.editor.addCustomKind ("Brass"));
    // Kind codes 7 and 8 are the first and second user kinds.
    first.editor.blocks[2]->setBlockType (7, true);
    first.editor.blocks[1]->typeBoxes[3]->setSelectedId (8, juce::sendNotificationSync);
    first.editor.blocks[1]->faders[5]->title = 42;
    pump();
    EXPECT_EQ (first.editor.blocks[1]->faders[3]->type, 8);
    // A fader given a kind through its own chooser keeps an empty short label.
    EXPECT_EQ (first.editor.blocks[1]->faders[3]->shortLabel, "");
    ASSERT_TRUE (first.editor.saveLayout());
    const auto saved = first.editor.layoutFile.loadFileAsString();

    EditorRig second;
    // The layout is loaded by setSystemType on a fresh editor; its effects are checked once the
    // message loop has run.
    second.editor.layoutFile.replaceWithText (saved);
    second.editor.bankCount = 4;
    second.editor.setSystemType (2);
    pump();
    // Only block 2's faders carry "Strings" in their short labels; the Brass fader's label is
    // empty, so after the reload that kind is listed by its code, 8.
    EXPECT_EQ (second.editor.getCustomTypeNames(), juce::StringArray ({ "Strings", "8" }));
    EXPECT_EQ (second.editor.blocks[2]->faders[0]->type, 7);
    EXPECT_EQ (second.editor.blocks[2]->faders[0]->shortLabel, "Strings");
    EXPECT_EQ (second.editor.blocks[2]->kindChooser.getSelectedId(), 7);
    EXPECT_EQ (second.editor.blocks[1]->faders[3]->type, 8);
    EXPECT_EQ (second.editor.blocks[1]->typeBoxes[3]->getSelectedId(), 8);
    EXPECT_EQ (second.editor.blocks[1]->faders[5]->title, 42) << "the loader must not renumber";
    EXPECT_EQ (second.editor.blocks[0]->faders[0]->shortLabel, "Master (M)");
    EXPECT_EQ (second.positions(), first.positions());
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE (second.editor.blocks[k]->inUse);
    EXPECT_FALSE (second.editor.blocks[4]->inUse);

    ASSERT_TRUE (second.editor.saveLayout());
    // Saving the loaded layout reproduces the first file byte for byte, title 42 included.
    EXPECT_EQ (second.editor.layoutFile.loadFileAsString(), saved);

    // A reload without refilling (Cancel) lists no kind twice.
    second.editor.runAction (0);
    pump();
    // The chooser shows the five built-in kinds of family 2 plus the two user kinds.
    EXPECT_EQ (second.editor.getCustomTypeNames().size(), 2);
    EXPECT_EQ (second.editor.blocks[0]->kindChooser.getNumItems(), 5 + 2);
    second.editor.stopTimer (0);
}

TEST (MixEditorFile, NameChecksForUserKinds)
{
    EditorRig rig;
    rig.editor.setSystemType (3);
    // Empty is refused silently; an existing kind name, "M" and a duplicate are each refused with
    // a notice, three in all.
    EXPECT_FALSE (rig.editor.addCustomKind (""));
    EXPECT_FALSE (rig.editor.addCustomKind ("Input (I)"));
    EXPECT_FALSE (rig.editor.addCustomKind ("M"));
    EXPECT_TRUE (rig.editor.addCustomKind ("Strings"));
    EXPECT_FALSE (rig.editor.addCustomKind ("Strings"));
    EXPECT_EQ (rig.notices.size(), 3); // empty is ignored quietly

    // On family 3 the first user kind is still code 7, after Hidden and Remove.
    auto& chooser = rig.editor.blocks[0]->kindChooser;
    // Six items: five for family 3, then Strings at index 5 with id 7; the per-fader choosers show
    // its first letter.
    EXPECT_EQ (chooser.getNumItems(), 6);
    EXPECT_EQ (chooser.getItemId (5), 7);
    EXPECT_EQ (chooser.getItemText (5), "Strings");
    EXPECT_EQ (rig.editor.blocks[0]->typeBoxes[0]->getItemText (4), "S");

    // Return in the kind field adds the kind and empties the field.
    rig.editor.addKindField.setText ("Brass");
    rig.editor.runAction (7);
    EXPECT_EQ (rig.editor.getCustomTypeNames(), juce::StringArray ({ "Strings", "Brass" }));
    EXPECT_TRUE (rig.editor.addKindField.isEmpty());

    // A new family forgets the user kinds together with the choosers.
    rig.editor.setSystemType (0);
    EXPECT_TRUE (rig.editor.getCustomTypeNames().isEmpty());
    // The chooser is rebuilt for family 0 with six items and no user kinds.
    EXPECT_EQ (chooser.getNumItems(), 6);
}

TEST (MixEditorFile, HostileLayoutsLoadWithoutHarm)
{
    juce::String twenty = "{\"blocks\":[";
    // Twenty blocks, more than the fourteen cells, with clashing positions 0-2, every one long,
    // kind codes from 7 upward and titles out of range.
    for (int k = 0; k < 20; ++k)
        twenty << (k ? "," : "") << "{\"position\":" << (k % 3) << ",\"isLong\":true,\"faders\":[{\"type\":" << (k + 7)
               << ",\"title\":99999,\"short\":\"K\"}]}";
    twenty << "]}";
    // Each text must load into a valid grid. The texts cover empty input, text that is not JSON,
    // wrong types, a truncated document, negative and oversized positions, too many faders and a
    // huge kind code.
    const juce::String texts[] = {
        "",
        "not json",
        "{\"blocks\":5}",
        "{\"blocks\":[{\"faders\":\"oops\"}",
        "{\"blocks\":[{\"position\":-4,\"faders\":[1,2,3,4,5,6,7,8,9,10,11,12]},{\"position\":99,\"isLong\":true}]}",
        "{\"blocks\":[{\"position\":9,\"isLong\":true,\"faders\":[{\"type\":2000000000,\"short\":\"\"}]}]}",
        twenty,
    };
    for (const auto& text : texts)
    {
        EditorRig rig;
        rig.editor.layoutFile.replaceWithText (text);
        rig.editor.bankCount = 14;
        rig.editor.setSystemType (0);
        pump (10);
        EXPECT_TRUE (isPermutation (rig.positions())) << text;
        EXPECT_LE (rig.editor.getCustomTypeNames().size(), MixEditorComponent::maxCustomTypes);
        for (auto* block : rig.editor.blocks)
            EXPECT_FALSE (block->isLong && block->position >= 7) << text;
        rig.editor.stopTimer (0);
    }

    // An empty document takes every block out of use.
    EditorRig rig;
    rig.rebuild (4, 2);
    // A parsable document without blocks takes every block out of use, replacing the rebuilt
    // layout.
    rig.editor.layoutFile.replaceWithText ("{}");
    rig.editor.loadLayout();
    for (auto* block : rig.editor.blocks)
        EXPECT_FALSE (block->inUse);
    rig.editor.stopTimer (0);
}

TEST (MixEditorFile, FailedSaveIsToldAndSendsNothing)
{
    // Two ways to make the save fail: a read-only folder, and a path under a plain file.
    for (bool readOnlyFolder : { true, false })
    {
        EditorRig rig;
        auto folder = rig.scratch.dir.getChildFile ("locked");
        folder.createDirectory();
        rig.editor.layoutFile = folder.getChildFile ("mixConfig.json");
        rig.rebuild (2, 2);
        const auto before = rig.editor.layoutFile.loadFileAsString();
        ASSERT_TRUE (before.isNotEmpty());

        if (readOnlyFolder)
        {
            folder.setReadOnly (true);
            // If a probe file can still be created, the read-only case proves nothing and is
            // skipped.
            if (folder.getChildFile ("probe").create().wasOk()) // root writes anyway
            {
                folder.setReadOnly (false);
                continue;
            }
        }
        else
        {
            // A path below a plain file can never be written, whoever runs the test.
            auto blocker = rig.scratch.dir.getChildFile ("blocker");
            blocker.replaceWithText ("x");
            rig.editor.layoutFile = blocker.getChildFile ("mixConfig.json");
        }

        testsupport::ChangeCounter changes (rig.editor);
        // Action 1 is Save; its failure sends no change and gives one notice naming the file.
        rig.editor.runAction (1);
        // Write access is restored before the checks, so the file can be read and the scratch
        // folder removed.
        folder.setReadOnly (false);
        EXPECT_EQ (changes.flush(), 0);
        ASSERT_EQ (rig.notices.size(), 1);
        EXPECT_TRUE (rig.notices[0].contains ("mixConfig.json"));
        // The file written by the rebuild is unchanged; in the blocker case nothing writes into
        // folder at all.
        EXPECT_EQ (folder.getChildFile ("mixConfig.json").loadFileAsString(), before);
        rig.editor.stopTimer (0);
    }
}

//==============================================================================
TEST (MixEditorPage, ConstructionModesAndKeys)
{
    EditorRig rig;
    auto& e = rig.editor;
    EXPECT_FALSE (e.modeToggle.getToggleState());
    // The constructor posts a click on modeToggle, so position mode begins only after the message
    // loop runs.
    pump(); // the posted first click
    EXPECT_TRUE (e.modeToggle.getToggleState());
    EXPECT_TRUE (e.isPositionMode());

    const auto shown = [&] { juce::Array<int> v; for (int k = 0; k < 10; ++k) if (e.actionButtons[k]->isVisible()) v.add (k); return v; };
    // Position mode shows actions 0, 1, 2, 3, 5 and 8; edit mode swaps 2, 3 and 8 for 4 and the
    // kind field.
    EXPECT_EQ (shown(), juce::Array<int> ({ 0, 1, 2, 3, 5, 8 }));
    EXPECT_FALSE (e.addKindField.isVisible());

    e.modeToggle.triggerClick();
    pump();
    EXPECT_FALSE (e.isPositionMode());
    EXPECT_EQ (shown(), juce::Array<int> ({ 0, 1, 4, 5 }));
    EXPECT_TRUE (e.addKindField.isVisible());

    // Save's colours and the button row.
    EXPECT_EQ (e.actionButtons[1]->findColour (juce::TextButton::buttonColourId), juce::Colour (0xffffa500));
    EXPECT_EQ (e.actionButtons[5]->findColour (juce::TextButton::textColourOffId), juce::Colour (0xfff17a26));
    // Worked: g = 510, bw ≈ 136.53, gap = (1024 - 819.2) / 7 ≈ 29.26. Save sits at x = (int) 692.4
    // = 692, action 0 at (int) 858.2 = 858, and action 5 at (819, (int) 525.18 = 525).
    const float g = 0.75f * 680.0f, bw = 2.0f * 1024.0f / 15.0f, gap = (1024.0f - 6.0f * bw) / 7.0f;
    EXPECT_EQ (e.actionButtons[1]->getX(), (int) (4.0f * bw + 5.0f * gap));
    EXPECT_EQ (e.actionButtons[0]->getX(), (int) (5.0f * bw + 6.0f * gap));
    EXPECT_EQ (e.actionButtons[5]->getBounds().getTopLeft(), juce::Point<int> ((int) (0.8f * 1024.0f), (int) (g + 15.0f * g / 504.0f)));

    // Escape reloads and asks to leave; other keys pass.
    testsupport::ChangeCounter changes (e);
    e.requestCode = 5;
    // Escape is consumed, reloads the layout, sets requestCode back to 0 and sends one change; 'a'
    // is passed on.
    EXPECT_TRUE (e.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (e.keyPressed (juce::KeyPress ('a')));
    EXPECT_EQ (e.requestCode, 0);
    EXPECT_EQ (changes.flush(), 1);

    // "Electrical Config" asks for the electrical page.
    e.runAction (8);
    EXPECT_EQ (e.requestCode, 8);
    EXPECT_EQ (changes.flush(), 2);

    // The master fader switch enables its field.
    e.masterFaderSwitch.setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (e.masterFaderField.isEnabled());
    e.masterFaderSwitch.setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE (e.masterFaderField.isEnabled());
    e.stopTimer (0);
}

TEST (MixEditorPage, PicturesInBothModes)
{
    EditorRig rig;
    auto& e = rig.editor;
    rig.rebuild (5, 0);
    ASSERT_TRUE (e.addCustomKind ("Strings"));
    e.blocks[2]->setBlockType (7, true);
    pump (300);

    auto image = testsupport::renderToPng (e, 1024, 680, "mixview", "layout-editor-position-mode");
    EXPECT_EQ (image.getPixelAt (512, 600), juce::Colour (0xff292929));          // bottom strip
    EXPECT_EQ (image.getPixelAt (8, 240), juce::Colour (0xff3c3b41));            // grid frame
    // The long Group block at cell 4 spans both rows: its body is black in the bottom row.
    const int groupX = (int) (4 * 1024.0f / 7.0f);
    // groupX = (int) (4 * 146.29) = 585, and y = 510 - 12 = 498 lies just above 0.75 of the page
    // height, inside the bottom row.
    EXPECT_EQ (image.getPixelAt (groupX + 4, (int) (0.75f * 680.0f) - 12), juce::Colour (0xff000000));
    // Free cell 0 shows the cell colour.
    EXPECT_EQ (image.getPixelAt (20, 150), juce::Colour (0xff312f33));

    // Turning the toggle off with a synchronous notification enters edit mode, where start fields
    // show and collapse buttons hide.
    e.modeToggle.setToggleState (false, juce::sendNotificationSync);
    pump (300);
    ASSERT_FALSE (e.isPositionMode());
    image = testsupport::renderToPng (e, 1024, 680, "mixview", "layout-editor-edit-mode");
    EXPECT_TRUE (e.blocks[2]->startField.isVisible());
    EXPECT_FALSE (e.blocks[2]->collapseButton.isVisible());
    e.stopTimer (0);
}

//==============================================================================
TEST (MixEditorBlocks, BlockKindsTitlesAndRemove)
{
    EditorRig rig;
    auto& e = rig.editor;
    rig.rebuild (3, 2);
    e.stopTimer (0);

    // Rebuilt with three banks on family 2, so block 3 starts out of use.
    auto* block = e.blocks[3];
    EXPECT_FALSE (block->inUse);
    block->setBlockType (1, true);
    EXPECT_TRUE (block->inUse);
    for (int f = 0; f < 8; ++f)
    {
        // The Input titles continue after the sixteen of blocks 1 and 2: 17..24.
        EXPECT_EQ (block->faders[f]->title, 17 + f);
        EXPECT_EQ (block->faders[f]->shortLabel, "Input (I)");
    }

    block->setLong (true);
    pump (300);
    // Kind 6 takes the block out of use, clears isLong and sets its faders to type 0; the chooser
    // is emptied once the message loop runs.
    block->setBlockType (6, true);
    EXPECT_FALSE (block->isLong);
    EXPECT_FALSE (block->inUse);
    pump();
    EXPECT_EQ (block->kindChooser.getSelectedId(), 0);
    EXPECT_EQ (block->kindChooser.getText(), "");
    for (auto* fader : block->faders)
        EXPECT_EQ (fader->type, 0);
    e.stopTimer (0);
}

TEST (MixEditorBlocks, RightClickCyclesKindsByFamily)
{
    for (int family : { 0, 3 })
    {
        EditorRig rig;
        rig.rebuild (2, family);
        pump();
        auto* block = rig.editor.blocks[0];
        auto* fader = block->faders[2];
        // Fader 2 of block 0 is a Master fader (type 3).
        ASSERT_EQ (fader->type, 3);
        const auto centre = fader->getBounds().getCentre();
        juce::Array<int> seen;
        for (int click = 0; click < 4; ++click)
        {
            block->mouseDown (mouseAt (*block, centre, juce::ModifierKeys::rightButtonModifier));
            pump();
            seen.add (fader->type);
        }
        // Each right-click steps to the next kind and wraps: family 0 cycles through 1..5 (from 3:
        // 4, 5, 1, 2), family 3 through 0..3 (from 3: 0, 1, 2, 3); the short label is cleared.
        EXPECT_EQ (seen, family == 0 ? juce::Array<int> ({ 4, 5, 1, 2 }) : juce::Array<int> ({ 0, 1, 2, 3 })) << family;
        EXPECT_EQ (fader->shortLabel, "");
        rig.editor.stopTimer (0);
    }
}

TEST (MixEditorBlocks, DropCellRoundsHalvesToEven)
{
    EditorRig rig;
    auto* block = rig.editor.blocks[0];
    struct Case { float x, y; int cell; };
    // The expected cells follow the top-left in steps of 100 px, rounded half to even and clamped
    // to columns 0-6 and rows 0-1, with cell = row * 7 + column: (2.5, 0) gives 2, (3.5, 0) gives
    // 4, (9, 0) gives 6, (1, 1.6) gives row 1 and cell 8, and (-1, 1) gives 7.
    const Case cases[] = { { 2.6f, 0.4f, 3 }, { 2.5f, 0.0f, 2 }, { 3.5f, 0.0f, 4 }, { 9.0f, 0.0f, 6 },
                           { 1.0f, -2.0f, 1 }, { 1.0f, 1.6f, 8 }, { 0.0f, 0.5f, 0 }, { -1.0f, 1.0f, 7 } };
    for (const auto& t : cases)
    {
        block->setBounds ((int) (t.x * 100.0f), (int) (t.y * 100.0f), 100, 100);
        EXPECT_EQ (block->dropCell(), t.cell) << t.x << ", " << t.y;
    }
}

TEST (MixEditorBlocks, StartRuleAndTitleFields)
{
    EditorRig rig;
    auto* block = rig.editor.blocks[2];
    // On a fresh editor, block 2 starts at 17 with titles 17..24.
    EXPECT_EQ (block->startField.getText(), "17");
    EXPECT_EQ (block->faders[0]->title, 17);
    EXPECT_EQ (block->faders[7]->title, 24);

    block->startField.setText ("5", true);
    pump();
    for (int f = 0; f < 8; ++f)
        EXPECT_EQ (block->faders[f]->title, 5 + f);
    // An empty start field counts as 0, giving titles 0..7.
    block->startField.setText ("", true);
    pump();
    EXPECT_EQ (block->faders[7]->title, 7);

    // Titles 100 to 359 show a letter and a digit, the rest decimal.
    EXPECT_EQ (Fader::titleText (123), "C3");
    EXPECT_EQ (Fader::titleText (100), "A0");
    EXPECT_EQ (Fader::titleText (359), "Z9");
    EXPECT_EQ (Fader::titleText (360), "360");
    EXPECT_EQ (Fader::titleText (99), "99");

    // Escape in an open number field keeps the typed title.
    block->faders[3]->editing = true;
    block->numberFields[3]->setVisible (true);
    block->numberFields[3]->setText ("77");
    // onEscapeKey keeps the typed 77 as the title, ends editing and hides the field.
    block->numberFields[3]->onEscapeKey();
    EXPECT_EQ (block->faders[3]->title, 77);
    EXPECT_FALSE (block->faders[3]->editing);
    EXPECT_FALSE (block->numberFields[3]->isVisible());
}

TEST (MixEditorBlocks, DragDropAndTitleClicks)
{
    EditorRig rig;
    auto& e = rig.editor;
    rig.rebuild (3, 2); // blocks 0, 1, 2 at cells 2, 3, 9; block 1 long over cell 10
    pump (300);
    ASSERT_TRUE (e.isPositionMode());

    // A long block taken up shows the empty cell below it at once.
    auto* longBlock = e.blocks[1];
    ASSERT_TRUE (longBlock->isLong);
    ASSERT_EQ (longBlock->position, 3);
    // occupant returns the block at a cell; position + 7 is the cell below the long block, 10.
    auto* below = e.occupant (longBlock->position + 7);
    ASSERT_TRUE (below->covered);
    const auto grab = juce::Point<int> (longBlock->getWidth() / 2, 20);
    // A press in position mode starts the drag at once: the block leaves use and the cell below it
    // is uncovered.
    longBlock->mouseDown (mouseAt (*longBlock, grab, juce::ModifierKeys::leftButtonModifier));
    EXPECT_TRUE (longBlock->dragging);
    EXPECT_FALSE (longBlock->inUse);
    EXPECT_FALSE (below->covered);
    EXPECT_TRUE (below->kindChooser.isVisible());

    // Dropped over column 6: it lands there, in use again.
    longBlock->setTopLeftPosition ((int) (6.2f * e.cellWidth), 0);
    longBlock->mouseUp (mouseAt (*longBlock, grab, juce::ModifierKeys::leftButtonModifier));
    EXPECT_FALSE (longBlock->dragging);
    EXPECT_TRUE (longBlock->inUse);
    EXPECT_EQ (longBlock->position, 6);
    pump (300);
    EXPECT_TRUE (isPermutation (rig.positions()));
    EXPECT_TRUE (e.occupant (13)->covered);

    // Edit mode: a click in a fader's number zone opens its field.
    e.modeToggle.setToggleState (false, juce::sendNotificationSync);
    auto* block = e.blocks[0];
    const auto zone = block->numberZone (4);
    // In edit mode, a press in a fader's number zone opens its field instead of starting a drag.
    block->mouseDown (mouseAt (*block, zone.getCentre(), juce::ModifierKeys::leftButtonModifier));
    EXPECT_TRUE (block->faders[4]->editing);
    EXPECT_TRUE (block->numberFields[4]->isVisible());
    EXPECT_FALSE (block->dragging);
    block->numberFields[4]->setText ("321");
    // Return commits the typed title.
    block->numberFields[4]->onReturnKey();
    EXPECT_EQ (block->faders[4]->title, 321);
    e.stopTimer (0);
}

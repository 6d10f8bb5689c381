/*
 * Exercises the group and link rows of a mix-group panel through their public calls, checking
 * fields, callbacks, request codes and rendered pixels. GroupList has eight entries: clicks
 * address them by zero-based index, and setEntryUsed addresses them by one-based number. Its used
 * flags, single current flag and single next-free (plus) mark all follow from these calls.
 * MixGroupPanel owns a group row and a link row and turns picks and button clicks into a
 * requestCode, which ChangeCounter counts as changes. The rendering tests draw the panel into
 * images and compare single pixels and counts of near-white pixels.
 */
#include <gtest/gtest.h>
#include "mixview/MixGroupPanel.h"
#include "support/ChangeCounter.h"
#include "support/PngSnapshot.h"

namespace
{
// Returns the index of the single current entry, -1 when none is current and -2 when more than one
// is, so duplicate flags also fail the checks.
int currentEntry (const GroupList& list)
{
    int current = -1;
    for (auto* e : list.entries)
        if (e->current)
            current = current == -1 ? e->index : -2;
    return current;
}

// Same scheme for the next-free mark; -1 means no entry is marked, which happens once all eight
// are used.
int markedFree (const GroupList& list)
{
    int marked = -1;
    for (auto* e : list.entries)
        if (e->nextFree)
            marked = marked == -1 ? e->index : -2;
    return marked;
}
} // namespace

TEST (GroupList, SetEntryUsedMovesThePlusMark)
{
    GroupList list;
    EXPECT_EQ (markedFree (list), 0);

    // Number 1 touches entries[0]; the report also makes that entry current and selected, and the
    // mark moves to the lowest free index.
    list.setEntryUsed (true, 1);
    EXPECT_TRUE (list.entries[0]->used);
    EXPECT_EQ (list.selectedIndex, 0);
    EXPECT_EQ (currentEntry (list), 0);
    EXPECT_EQ (markedFree (list), 1);
    EXPECT_EQ (list.firstFreeIndex, 1);

    list.setEntryUsed (true, 2);
    // Freeing number 1 returns the mark to index 0, the lowest free entry, although index 2 is
    // free as well.
    list.setEntryUsed (false, 1);
    EXPECT_EQ (markedFree (list), 0);
    EXPECT_EQ (list.firstFreeIndex, 0);

    // Valid numbers run 1 to 8; 0 and 9 leave the selection untouched.
    list.setEntryUsed (true, 0); // nothing
    list.setEntryUsed (true, 9); // out of range: nothing
    EXPECT_EQ (list.selectedIndex, 0);

    // Trace: index 0 is free and index 1 used, so marking 1 to 8 walks firstFreeIndex through 2, 3
    // … 7. Number 8 then leaves no free entry, so the mark vanishes while firstFreeIndex stays 7.
    for (int n = 1; n <= 8; ++n)
        list.setEntryUsed (true, n);
    EXPECT_EQ (markedFree (list), -1);
    EXPECT_EQ (list.firstFreeIndex, 7); // keeps its value when all are used
}

TEST (GroupList, PickingRecordsTheStep)
{
    GroupList list;
    int calls = 0;
    list.onSelectionChange = [&calls] { ++calls; };

    // Only used entries and the marked plus entry react to clicks; index 3 is neither, so no
    // callback fires.
    list.entryClicked (3); // neither used nor marked
    EXPECT_EQ (calls, 0);

    // With nothing selected, lastStep is -1 rather than a difference.
    list.entryClicked (0); // the plus entry, nothing current yet
    EXPECT_EQ (list.lastStep, -1);
    EXPECT_EQ (calls, 1);

    // Reports make the reported entry current and selected (here entry 3).
    list.setEntryUsed (true, 1);
    list.setEntryUsed (true, 2);
    list.setEntryUsed (true, 4);
    // The step is the clicked index minus the selected index: 1 - 3 = -2.
    list.entryClicked (1);
    EXPECT_EQ (list.lastStep, -2);
    EXPECT_EQ (calls, 2);
    EXPECT_EQ (currentEntry (list), 3); // picking does not change the current flags

    // Clicking the selected entry again gives a step of 0 and no callback.
    list.entryClicked (1);
    EXPECT_EQ (list.lastStep, 0);
    EXPECT_EQ (calls, 2);
}

TEST (MixGroupPanel, ListSelectionClearsTheOtherRow)
{
    MixGroupPanel panel;
    EXPECT_EQ (panel.requestCode, -1);
    // The bool chooses the row (true for links); the index becomes current in that row and sets
    // promptText.
    panel.setListSelection (2, false);
    EXPECT_EQ (currentEntry (panel.groupList), 2);
    EXPECT_EQ (panel.promptText, "Select groups to add");

    // -1 stands for the row's first free entry, which is made current while selectedIndex stays
    // -1; the other row loses both its current flag and its selection.
    panel.setListSelection (-1, true);
    EXPECT_EQ (panel.linkList.selectedIndex, -1);
    EXPECT_EQ (currentEntry (panel.linkList), 0); // the first free entry
    EXPECT_EQ (currentEntry (panel.groupList), -1);
    EXPECT_EQ (panel.groupList.selectedIndex, -1);
    EXPECT_EQ (panel.promptText, "Select links to add");
}

TEST (MixGroupPanel, Requests)
{
    MixGroupPanel panel;
    testsupport::ChangeCounter changes (panel);

    // Observed codes: a link pick gives 1 and the bin then 5, a group pick gives 0 and the bin 4,
    // and the disk button gives 6.
    panel.binButton->onClick(); // nothing selected: no request
    EXPECT_EQ (changes.flush(), 0);

    panel.linkList.entryClicked (0);
    EXPECT_EQ (panel.requestCode, 1);
    panel.binButton->onClick();
    EXPECT_EQ (panel.requestCode, 5);

    panel.groupList.entryClicked (0);
    EXPECT_EQ (panel.requestCode, 0);
    panel.binButton->onClick();
    EXPECT_EQ (panel.requestCode, 4);

    panel.diskButton->onClick();
    EXPECT_EQ (panel.requestCode, 6);
    EXPECT_GE (changes.flush(), 1);
}

TEST (GroupList, PickingFollowsTheStepsBetweenPicks)
{
    MixGroupPanel panel;
    testsupport::ChangeCounter changes (panel);
    auto& groups = panel.groupList;

    // On a fresh row only the plus entry can be picked.
    for (int i = 1; i < 8; ++i)
        groups.entryClicked (i);
    EXPECT_EQ (changes.flush(), 0);
    EXPECT_EQ (groups.selectedIndex, -1);

    // Groups 1 to 5 used, nothing current in the group row.
    for (int n = 1; n <= 5; ++n)
        groups.setEntryUsed (true, n);
    // Selecting in the link row clears the group row's selection, so the first pick below starts
    // with nothing selected.
    panel.setListSelection (0, true);
    ASSERT_EQ (groups.selectedIndex, -1);

    struct Pick { int entry; int step; bool sends; };
    // Trace: index 2 with nothing selected gives -1, then 4 - 2 = 2, then 1 - 4 = -3. Index 1
    // again gives 0 and sends nothing. The plus at index 5 gives 5 - 1 = 4. Index 7 is free and
    // unmarked, so lastStep keeps 4.
    for (auto p : { Pick { 3, -1, true }, Pick { 5, 2, true }, Pick { 2, -3, true }, Pick { 2, 0, false },
                    Pick { 6, 4, true }, Pick { 8, 4, false } }) // 6 is the first free (plus); 8 is free
    {
        // The counter's difference across one click is taken as that pick's number of sends.
        const auto before = changes.flush();
        groups.entryClicked (p.entry - 1);
        EXPECT_EQ (groups.lastStep, p.step) << "entry " << p.entry;
        EXPECT_EQ (changes.flush() - before, p.sends ? 1 : 0) << "entry " << p.entry;
        if (p.sends)
            EXPECT_EQ (panel.requestCode, MixGroupPanel::groupMode);
    }
    // Picks change the selection and requestCode but never the current flags.
    EXPECT_EQ (currentEntry (groups), -1); // picks wait for the interface's report
}

TEST (GroupList, UsedEntriesAndThePlusSign)
{
    GroupList list;
    list.setEntryUsed (true, 1);
    EXPECT_TRUE (list.entries[0]->used);
    EXPECT_EQ (currentEntry (list), 0);
    EXPECT_EQ (markedFree (list), 1);
    // A later report moves the current flag to that entry, while the mark stays on the lowest free
    // index 1.
    list.setEntryUsed (true, 3);
    EXPECT_EQ (currentEntry (list), 2);
    EXPECT_EQ (markedFree (list), 1);
    list.setEntryUsed (false, 1);
    EXPECT_FALSE (list.entries[0]->used);
    EXPECT_EQ (currentEntry (list), 0);
    EXPECT_EQ (markedFree (list), 0);

    for (int n = 1; n <= 8; ++n)
        list.setEntryUsed (true, n);
    EXPECT_EQ (markedFree (list), -1);
    // Freeing number 6 makes index 5 the only free entry, so it gets both the mark and the
    // pointing-hand cursor.
    list.setEntryUsed (false, 6);
    EXPECT_EQ (markedFree (list), 5);
    EXPECT_EQ (list.firstFreeIndex, 5);
    EXPECT_EQ (list.entries[5]->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
}

TEST (MixGroupPanel, SelectionOutOfRangeAndClearWithBothRowsPicked)
{
    MixGroupPanel panel;
    panel.setListSelection (3, true);
    // Index 8 is past the last entry, so the group row ends with nothing current; the link row is
    // still cleared and the prompt switches to groups.
    panel.setListSelection (8, false);
    EXPECT_EQ (currentEntry (panel.groupList), -1);
    EXPECT_EQ (currentEntry (panel.linkList), -1);
    EXPECT_EQ (panel.linkList.selectedIndex, -1);
    EXPECT_EQ (panel.promptText, "Select groups to add");

    // A pick in each row before the interface answered: the bin clears the group.
    MixGroupPanel both;
    both.groupList.entryClicked (0);
    both.linkList.entryClicked (0);
    both.binButton->onClick();
    EXPECT_EQ (both.requestCode, MixGroupPanel::clearGroup);
    // The group row still shows index 0 as current after the clearGroup request.
    EXPECT_EQ (currentEntry (both.groupList), 0);
}

namespace
{
juce::uint32 pixel (const juce::Image& image, juce::Point<int> origin, int x, int y)
{
    // Reads a pixel at an offset from an entry's top-left corner, given in image coordinates.
    return image.getPixelAt (origin.x + x, origin.y + y).getARGB();
}

// Counts near-white pixels (each channel above 200) in an area, so text and outlines are detected
// without matching exact glyph pixels.
int whiteIn (const juce::Image& image, juce::Rectangle<int> area)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            n += c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200 ? 1 : 0;
        }
    return n;
}
} // namespace

TEST (MixGroupPanel, Painting)
{
    MixGroupPanel panel;
    panel.groupList.setEntryUsed (true, 1);
    panel.groupList.setEntryUsed (true, 2);
    panel.linkList.setEntryUsed (true, 1);
    panel.linkList.setEntryUsed (true, 4);
    // In the link row, numbers 1 and 4 are used, so index 1 is the first free entry and carries
    // the plus.
    panel.setListSelection (-1, false); // the group row's first free entry (3) current, with its plus

    const auto image = testsupport::renderToPng (panel, 440, 120, "MixGroupPanel", "panel");
    EXPECT_EQ (image.getPixelAt (5, 5).getARGB(), 0xFF222222u);
    EXPECT_EQ (image.getPixelAt (325, 60).getARGB(), 0xFFFFFFFFu); // the divider
    EXPECT_GT (whiteIn (image, { 10, 7, 150, 20 }), 20);            // "Group Manager"
    EXPECT_GT (whiteIn (image, { 335, 0, 60, 40 }), 10);            // "Save"

    const auto g = panel.groupList.getPosition(), l = panel.linkList.getPosition();
    // Entries sit 30 pixels apart, starting 80 pixels into each row.
    const auto entry = [] (juce::Point<int> row, int i) { return row + juce::Point<int> (80 + 30 * i, 0); };

    // Group 1 used, not current: its colour, no number.
    EXPECT_EQ (pixel (image, entry (g, 0), 12, 12), 0xFFFFD900u);
    EXPECT_EQ (whiteIn (image, { entry (g, 0).x + 5, g.y + 5, 15, 15 }), 0);
    // Group 3: free, first free and current: grey, light plus, white outline.
    EXPECT_EQ (pixel (image, entry (g, 2), 12, 12), 0xFFCCCCCCu);
    EXPECT_EQ (pixel (image, entry (g, 2), 4, 12), 0xFF555555u);
    // A single pixel two pixels in from the entry's left edge tests for the white outline.
    EXPECT_EQ (whiteIn (image, { entry (g, 2).x + 2, g.y + 12, 1, 1 }), 1);
    // Group 5: free: grey whatever its colour.
    EXPECT_EQ (pixel (image, entry (g, 4), 12, 12), 0xFF555555u);
    // Links 1 and 4 used: number in white; link 2 the first free: black plus.
    EXPECT_GT (whiteIn (image, { entry (l, 3).x + 5, l.y + 5, 15, 15 }), 5);
    EXPECT_EQ (pixel (image, entry (l, 1), 12, 12), 0xFF000000u);
    EXPECT_EQ (pixel (image, entry (l, 1), 4, 4), 0xFF555555u);
    EXPECT_EQ (pixel (image, entry (l, 3), 3, 3), 0xFF00FF00u);
}

TEST (MixGroupPanel, ButtonPictures)
{
    MixGroupPanel panel;
    // Each button image keeps its own pixel size, independent of the button's bounds.
    EXPECT_EQ (panel.binButton->getNormalImage().getBounds(), juce::Rectangle<int> (0, 0, 145, 143));
    EXPECT_EQ (panel.diskButton->getNormalImage().getBounds(), juce::Rectangle<int> (0, 0, 100, 100));

    // Drawn as silhouettes in the overlay colour.
    panel.binButton->setBounds (0, 0, 145, 143);
    juce::Image image (juce::Image::ARGB, 145, 143, true);
    {
        juce::Graphics gr (image);
        // Painting into a transparent image means any pixel the silhouette doesn't cover reads as
        // 0.
        panel.binButton->paintEntireComponent (gr, false);
    }
    testsupport::savePng (image, "MixGroupPanel", "bin");
    EXPECT_EQ (image.getPixelAt (30, 100).getARGB(), 0xFFFF5000u);
    EXPECT_EQ (image.getPixelAt (72, 14).getARGB(), 0u); // the handle's opening
}

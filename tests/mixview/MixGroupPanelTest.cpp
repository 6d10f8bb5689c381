#include <gtest/gtest.h>
#include "mixview/MixGroupPanel.h"
#include "support/ChangeCounter.h"

namespace
{
int currentEntry (const GroupList& list)
{
    int current = -1;
    for (auto* e : list.entries)
        if (e->current)
            current = current == -1 ? e->index : -2;
    return current;
}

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

    list.setEntryUsed (true, 1);
    EXPECT_TRUE (list.entries[0]->used);
    EXPECT_EQ (list.selectedIndex, 0);
    EXPECT_EQ (currentEntry (list), 0);
    EXPECT_EQ (markedFree (list), 1);
    EXPECT_EQ (list.firstFreeIndex, 1);

    list.setEntryUsed (true, 2);
    list.setEntryUsed (false, 1);
    EXPECT_EQ (markedFree (list), 0);
    EXPECT_EQ (list.firstFreeIndex, 0);

    list.setEntryUsed (true, 0); // nothing
    list.setEntryUsed (true, 9); // out of range: nothing
    EXPECT_EQ (list.selectedIndex, 0);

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

    list.entryClicked (3); // neither used nor marked
    EXPECT_EQ (calls, 0);

    list.entryClicked (0); // the plus entry, nothing current yet
    EXPECT_EQ (list.lastStep, -1);
    EXPECT_EQ (calls, 1);

    // Reports make the reported entry current and selected (here entry 3).
    list.setEntryUsed (true, 1);
    list.setEntryUsed (true, 2);
    list.setEntryUsed (true, 4);
    list.entryClicked (1);
    EXPECT_EQ (list.lastStep, -2);
    EXPECT_EQ (calls, 2);
    EXPECT_EQ (currentEntry (list), 3); // picking does not change the current flags

    list.entryClicked (1);
    EXPECT_EQ (list.lastStep, 0);
    EXPECT_EQ (calls, 2);
}

TEST (MixGroupPanel, ListSelectionClearsTheOtherRow)
{
    MixGroupPanel panel;
    EXPECT_EQ (panel.requestCode, -1);
    panel.setListSelection (2, false);
    EXPECT_EQ (currentEntry (panel.groupList), 2);
    EXPECT_EQ (panel.promptText, "Select groups to add");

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

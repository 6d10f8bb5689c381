/*
 * Keeps a row of numbered entries in which the used ones and the first free one can be picked.
 * setEntryUsed, markFirstFree, makeCurrent and clearCurrent keep selectedIndex, firstFreeIndex and
 * each entry's used, nextFree and current flags in step.
 */
#include "mixview/GroupList.h"

GroupList::GroupList()
{
    for (int i = 0; i < numEntries; ++i)
    {
        auto* entry = entries.add (new GroupButton (i, GroupButton::entryColour (i + 1)));
        entry->onClick = [this, i] { entryClicked (i); };
        addAndMakeVisible (entry);
    }
    entries[0]->nextFree = true;
    entries[0]->setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void GroupList::entryClicked (int i)
{
    if (i < 0 || i >= numEntries)
        return;
    auto* entry = entries[i];
    // Entries that are neither used nor next free ignore clicks.
    if (! entry->used && ! entry->nextFree)
        return;

    lastStep = 0;
    if (i == selectedIndex)
        return;

    // lastStep is the signed move, so going from entry 2 to 5 gives 3. It is -1 when nothing was
    // selected, and 0 when the selected entry is clicked again, which fires no change.
    lastStep = selectedIndex == -1 ? -1 : i - selectedIndex;
    selectedIndex = i;
    if (onSelectionChange)
        onSelectionChange();
}

void GroupList::setEntryUsed (bool used, int number)
{
    if (number < 1 || number > numEntries)
        return;

    // number counts from 1. The entry becomes selected and current whether it was marked used or
    // freed.
    const auto e = number - 1;
    entries[e]->used = used;
    entries[e]->repaint();

    selectedIndex = e;
    for (auto* entry : entries)
    {
        entry->current = entry->index == e;
        entry->repaint();
    }

    if (used)
    {
        entries[e]->nextFree = false;
        entries[e]->repaint();
    }
    markFirstFree();
}

void GroupList::markFirstFree()
{
    int first = -1;
    for (auto* entry : entries)
        if (! entry->used)
        {
            first = entry->index;
            break;
        }

    // When every entry is used, the nextFree flags are left as they are.
    if (first < 0)
        return;

    entries[first]->nextFree = true;
    entries[first]->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    entries[first]->repaint();
    firstFreeIndex = first;
    for (int i = first + 1; i < numEntries; ++i)
    {
        entries[i]->nextFree = false;
        entries[i]->repaint();
    }
}

void GroupList::makeCurrent (int n)
{
    selectedIndex = n;
    for (auto* entry : entries)
    {
        entry->current = entry->index == n;
        entry->repaint();
    }
    // With no selection, the first free entry is ringed as current while selectedIndex stays -1.
    if (n == -1 && firstFreeIndex >= 0 && firstFreeIndex < numEntries)
    {
        entries[firstFreeIndex]->current = true;
        entries[firstFreeIndex]->repaint();
    }
}

void GroupList::clearCurrent()
{
    selectedIndex = -1;
    for (auto* entry : entries)
    {
        entry->current = false;
        entry->repaint();
    }
}

void GroupList::resized()
{
    // Entries are 25-pixel squares placed 30 pixels apart from x = 80, so entry 2 starts at 140.
    for (int i = 0; i < numEntries; ++i)
        entries[i]->setBounds (80 + 30 * i, 0, 25, 25);
}

#pragma once

#include "mixview/GroupButton.h"
#include <functional>

/** A row of eight group (or link) entries. Clicks only record the pick and
    ask the owner to act; used and current flags follow the interface's
    reports through setEntryUsed and the panel's setListSelection. */
class GroupList : public juce::Component
{
public:
    static constexpr int numEntries = 8;

    GroupList();

    /** Entry number - 1 (number 1..8) becomes used or free and current;
        the plus mark moves to the first free entry. 0 does nothing. */
    void setEntryUsed (bool used, int number);

    /** Makes entry n current (-1: the first free one) and records it as selected. */
    void makeCurrent (int n);

    /** No entry current, nothing selected. */
    void clearCurrent();

    /** A user's click on entry i. */
    void entryClicked (int i);

    void resized() override;

    std::function<void()> onSelectionChange;
    juce::OwnedArray<GroupButton> entries;
    int selectedIndex = -1;
    int lastStep = 0;
    int firstFreeIndex = 0;

private:
    void markFirstFree();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GroupList)
};

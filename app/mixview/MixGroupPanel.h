#pragma once

#include "mixview/GroupList.h"

/** The group and link manager: a row of groups, a row of links, a clear
    (bin) and a save (disk) button. The panel only asks; the controller
    sends the interface commands and the reports bring the rows up to date. */
class MixGroupPanel : public juce::Component,
                      public juce::ChangeBroadcaster
{
public:
    enum RequestCode
    {
        nothingRequested = -1,
        groupMode = 0,
        linkMode = 1,
        clearGroup = 4,
        clearLink = 5,
        saveAssignments = 6
    };

    MixGroupPanel();

    /** Makes entry n (-1: the first free) current in the link row when
        isLink, else in the group row; clears the other row; sets the prompt. */
    void setListSelection (int n, bool isLink);

    void paint (juce::Graphics&) override;
    void resized() override;

    GroupList groupList;
    GroupList linkList;
    juce::OwnedArray<juce::ImageButton> imageButtons; // [0] bin, [1] disk
    juce::ImageButton* binButton = nullptr;
    juce::ImageButton* diskButton = nullptr;
    juce::String promptText;
    int requestCode = nothingRequested;

private:
    void clearRequested();
    void request (int code);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MixGroupPanel)
};

#pragma once

#include "mixview/TopMenuLookAndFeel.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <map>

/** The tab bar across the top of the main window: seven toggle tabs
    (0 mix, 1 recall, 2 file, 3 setup, 4 status, 5 help, 6 server).

    Page numbers above 6 are pages without a tab; the controller keeps them
    in currentTab as well, and a return from such a page goes to setup (3). */
class TopMenuComponent : public juce::Component,
                         public juce::ChangeBroadcaster
{
public:
    static constexpr int numTabs = 7;
    static constexpr int helpTab = 5;
    static constexpr int serverTab = 6;

    TopMenuComponent();
    ~TopMenuComponent() override;

    /** A click on tab index: remembers the previous page, selects the tab
        and tells the listener. */
    void clicked (int index);

    /** As a click on tab index, without the change message. Above 6 only the
        page numbers change; the tab buttons keep their states. */
    void setSelectedTab (int index);

    /** Disabled tabs are drawn at alpha 0.3. */
    void setAllTabsEnabled (bool enabled);

    /** Tab 6 (server) is shown only on console families 0 and 1. */
    void setLastTabVisible (bool show);

    /** Stores the console type and shows the tabs that type has: tabs 0..5,
        less 5 for types 0 and 1, less 1 for type 2, less 1 and 5 otherwise.
        Does nothing when the type is the one stored, except the first time:
        the not-configured type (low byte 0xFF) must still show its tabs. */
    void applyConsoleFamily (int consoleType);

    bool isTabVisible (int index);

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::OwnedArray<juce::TextButton> tabButtons;
    std::map<int, bool> visibleTabs;
    int currentTab = 0;
    int previousTab = 0;
    juce::uint8 consoleFamily = 0xFF;
    bool consoleFamilyApplied = false;

private:
    void updatePageNumbers (int index);

    TopMenuLookAndFeel tabStyle;
    TopImgBtnLookAndFeel helpPictureStyle;
    TopImgBtnLookAndFeel serverPictureStyle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TopMenuComponent)
};

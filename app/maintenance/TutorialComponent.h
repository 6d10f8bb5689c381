#pragma once

#include <functional>
#include <map>
#include <juce_gui_basics/juce_gui_basics.h>

#include "common/DesktopOpener.h"

/** The tutorial viewer: the family's tutorial sheets under a row of tabs, in a
    window of its own, with a button that opens the matching PDF. */
class TutorialComponent : public juce::Component,
                          public juce::ChangeBroadcaster
{
public:
    TutorialComponent();
    ~TutorialComponent() override;

    /** Appends the family's tabs to tabNames, pdfNames and pages (the caller
        empties them first) and rebuilds the tab bar; currentPage is kept. */
    void refreshTabs();

    /** The tab-select action. */
    void selectTab (int index);

    /** Shows pages[currentPage], or nothing when the index is past the list. */
    void showCurrentPage();

    /** The PDF button's action. */
    void openCurrentPdf();

    /** The tutorial PDF of a name: the shared tutorials folder first, then the
        user's own; a non-existent file when neither has it. */
    static juce::File findTutorialPdf (const juce::String& name);

    /** The native window's close button: tells the controller, nothing else. */
    void userTriedToCloseWindow() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Opens a file in the desktop's default application; a test may replace it. */
    std::function<void (const juce::File&)> openWithDesktop;

    juce::ImageComponent pageImage;
    juce::Viewport pageViewport;
    juce::ImageButton pdfButton;
    juce::Array<juce::Image> pages;
    juce::StringArray tabNames;
    juce::StringArray pdfNames;
    int currentPage = 0;
    int tutorialFamily = -1;
    int tabAreaWidth = 0;

    struct TabBar : public juce::TabbedButtonBar
    {
        explicit TabBar (TutorialComponent& o) : juce::TabbedButtonBar (TabsAtTop), owner (o) {}
        void currentTabChanged (int index, const juce::String&) override;
        TutorialComponent& owner;
        bool rebuilding = false;
    };
    TabBar tabBar { *this };

private:
    std::map<int, juce::Image> sheetCache;
    DesktopOpener pdfOpener;
    juce::TooltipWindow tooltipWindow { this, 500 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TutorialComponent)
};

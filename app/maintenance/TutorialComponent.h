#pragma once

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>
#include "common/DesktopOpener.h"
#include "common/PageTooltips.h"
#include "mixview/TopMenuLookAndFeel.h"

/** The tutorial viewer's tooltips: bold orange text on the default tooltip
    background, in a white rounded frame. */
class ToolTipLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;
    juce::TextLayout layoutTooltipText (const juce::String& text, juce::Colour colour) const;
};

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
    static juce::File findTutorialPdf (const juce::String& name, const juce::File& sharedTutorials,
                                       const juce::File& userTutorials);

    /** "Corvala/Tutorials" in the shared documents folder and in the user's application data. */
    static juce::File sharedTutorialsFolder();
    static juce::File userTutorialsFolder();

    /** The native window's close button: tells the controller, nothing else. */
    void userTriedToCloseWindow() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Opens a file in the desktop's default application; a test may replace it.
        Only called with an existing regular file whose name ends in ".pdf". */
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

    /** The tabs; each tab's click is the tab-select action for its index,
        also when that tab is already the front one. */
    juce::TabbedButtonBar tabBar { juce::TabbedButtonBar::TabsAtTop };

    TopMenuLookAndFeel topMenuLookAndFeel;
    ToolTipLookAndFeel toolTipLookAndFeel;
    PageTooltips tooltips { *this, 500, [this] (juce::TooltipWindow& w) { w.setLookAndFeel (&toolTipLookAndFeel); } };

private:
    DesktopOpener pdfOpener;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TutorialComponent)
};

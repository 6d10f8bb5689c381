/*
 * Views tutorial sheets under a row of tabs and opens the PDF that matches the current sheet.
 * refreshTabs chooses a tab table from tutorialFamily and appends each entry's caption, PDF base
 * name and drawn sheet to three parallel arrays that share an index, then builds one tab per
 * entry. A tab click calls selectTab, which sets currentPage, shows that image and re-lays the
 * page out for its shape. The PDF button looks for pdfNames[currentPage] in the shared tutorials
 * folder, then in the user's, and passes only an existing ".pdf" file to openWithDesktop.
 * ToolTipLookAndFeel draws the viewer's tooltips.
 */
#include "maintenance/TutorialComponent.h"
#include "maintenance/MaintenanceArtwork.h"
#include "common/PlatformPaths.h"

namespace
{
    enum class Sheet { referenceChart, quickStart1, quickStart2, faderQuicksheet };

    // Maps a sheet to its drawn image. The fader case breaks out to the final return, which also
    // serves any value outside the enum.
    juce::Image sheetImage (Sheet sheet)
    {
        switch (sheet)
        {
            case Sheet::referenceChart: return MaintenanceArtwork::referenceChart();
            case Sheet::quickStart1:    return MaintenanceArtwork::quickStartPage1();
            case Sheet::quickStart2:    return MaintenanceArtwork::quickStartPage2();
            case Sheet::faderQuicksheet: break;
        }
        return MaintenanceArtwork::faderQuicksheet();
    }
}

TutorialComponent::TutorialComponent()
{
    // The default opener goes through the pdfOpener member and captures this, so the function must
    // not be called after the component is gone.
    openWithDesktop = [this] (const juce::File& file) { pdfOpener.open (file); };

    setLookAndFeel (&topMenuLookAndFeel);

    pageViewport.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xffffa500));
    pageViewport.getHorizontalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xffffa500));
    pageImage.setImagePlacement (juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yTop);
    // false: the viewport does not own pageImage, which is a member and is destroyed with the
    // component.
    pageViewport.setViewedComponent (&pageImage, false);
    addAndMakeVisible (pageViewport);

    const auto icon = MaintenanceArtwork::pdfIcon();
    // Resizing to the image is off, while rescaling with the button and keeping proportions are
    // on; the normal, hover and pressed states use three orange overlays.
    pdfButton.setImages (false, true, true, icon, 1.0f, juce::Colour (0xffff7000), icon, 1.0f, juce::Colour (0xffff9000),
                         icon, 1.0f, juce::Colour (0xffffb000));
    pdfButton.setTooltip ("Open as pdf");
    pdfButton.onClick = [this] { openCurrentPdf(); };
    addAndMakeVisible (pdfButton);

    tabBar.setColour (juce::TabbedButtonBar::tabTextColourId, juce::Colours::black);
    tabBar.setColour (juce::TabbedButtonBar::frontTextColourId, juce::Colour (0xfff5f5f5));
    addAndMakeVisible (tabBar);

    // tutorialFamily is still -1 here, so the constructor shows the "other" tab set.
    refreshTabs();
    // setSize calls resized, which sizes the viewport and the current page.
    setSize (912, 660);
}

TutorialComponent::~TutorialComponent()
{
    // Detaches pageImage so the viewport keeps no pointer to it during teardown, and clears the
    // look-and-feel before the member style is destroyed.
    pageViewport.setViewedComponent (nullptr, false);
    setLookAndFeel (nullptr);
}

void TutorialComponent::refreshTabs()
{
    struct Tab { const char* caption; const char* pdf; Sheet sheet; };
    // Each entry gives a tab caption, the PDF base name without ".pdf", and the drawn sheet. Two
    // tabs may share one PDF.
    static const Tab consoleTabs[] = {
        { "Reference Chart", "verdance_automaton_instructions_all", Sheet::referenceChart },
        { "Start Guide", "quon_corvala_plugin_quick start_v1_2020_01_25", Sheet::quickStart1 },
        { "Start Guide 2", "quon_corvala_plugin_quick start_v1_2020_01_25", Sheet::quickStart2 },
    };
    static const Tab faderTabs[] = {
        { "Quicksheet", "QUON - FF - Fader Quicksheet3", Sheet::faderQuicksheet },
    };
    static const Tab otherTabs[] = {
        { "Startup", "quon_corvala_plugin_quick start_v1_2020_01_25", Sheet::quickStart1 },
        { "Startup p.2", "quon_corvala_plugin_quick start_v1_2020_01_25", Sheet::quickStart2 },
        { "Reference ", "verdance_automaton_instructions_all", Sheet::referenceChart },
    };

    // The cast makes every negative family a large unsigned value. 0 or 1 selects the console tabs
    // and 2 the fader tab; anything else, including the default -1, selects the "other" tabs.
    const auto family = (unsigned) tutorialFamily;
    // A generic lambda, so it accepts tables of different lengths.
    auto add = [this] (const auto& tabs)
    {
        for (auto& t : tabs)
        {
            // Appends without clearing: calling refreshTabs again without emptying the arrays
            // first repeats every tab.
            tabNames.add (t.caption);
            pdfNames.add (t.pdf);
            pages.add (sheetImage (t.sheet));
        }
    };
    if (family <= 1)
        add (consoleTabs);
    else if (family == 2)
        add (faderTabs);
    else
        add (otherTabs);

    // The bar is rebuilt from the full arrays so that tab i always matches pages[i] and
    // pdfNames[i].
    tabBar.clearTabs();
    for (int i = 0; i < tabNames.size(); ++i)
    {
        tabBar.addTab (tabNames[i], juce::Colour (0xfff17a26), i);
        // Each tab's click calls selectTab with that tab's index, so clicking the front tab also
        // re-shows and re-lays out its page.
        tabBar.getTabButton (i)->onClick = [this, i] { selectTab (i); };
    }
}

void TutorialComponent::selectTab (int index)
{
    // No range check here; showCurrentPage and resized both treat an index outside pages as no
    // page.
    currentPage = index;
    showCurrentPage();
    // resized must follow, because the image's size depends on the new page's aspect ratio.
    resized();
    repaint();
}

void TutorialComponent::showCurrentPage()
{
    // fillDestination stretches the image to whatever size resized gave pageImage. Because resized
    // keeps the aspect ratio, the sheet is not distorted.
    pageImage.setImage (juce::isPositiveAndBelow (currentPage, pages.size()) ? pages[currentPage] : juce::Image(),
                        juce::RectanglePlacement::fillDestination | juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yTop);
}

juce::File TutorialComponent::sharedTutorialsFolder()
{
    return PlatformPaths::tutorialsFolder();
}

juce::File TutorialComponent::userTutorialsFolder()
{
    // The user folder is "Tutorials" next to the parent of the user library's default-files
    // folder.
    return PlatformPaths::userLibraryDefaultFilesFolder().getParentDirectory().getChildFile ("Tutorials");
}

juce::File TutorialComponent::findTutorialPdf (const juce::String& name)
{
    return findTutorialPdf (name, sharedTutorialsFolder(), userTutorialsFolder());
}

juce::File TutorialComponent::findTutorialPdf (const juce::String& name, const juce::File& sharedTutorials,
                                               const juce::File& userTutorials)
{
    // For example, "QUON - FF - Fader Quicksheet3" becomes that name plus ".pdf". If the shared
    // copy is missing, the user folder's path is returned whether it exists or not, so callers
    // must check.
    const auto fileName = name + ".pdf";
    const auto shared = sharedTutorials.getChildFile (fileName);
    if (shared.existsAsFile())
        return shared;
    return userTutorials.getChildFile (fileName);
}

void TutorialComponent::openCurrentPdf()
{
    const auto name = pdfNames[currentPage]; // empty past the list: ".pdf" is found nowhere
    const auto file = findTutorialPdf (name);

    // Only an existing regular PDF file is handed to the desktop's opener.
    if (name.isNotEmpty() && file.existsAsFile() && file.getFileName().endsWith (".pdf") && openWithDesktop != nullptr)
        openWithDesktop (file);
}

void TutorialComponent::userTriedToCloseWindow()
{
    // The component does not close itself; the listener decides what a close means.
    sendChangeMessage();
}

void TutorialComponent::resized()
{
    const int W = getWidth(), H = getHeight();
    // Layout is skipped at 500 x 400 or smaller. The viewport and page then keep their previous
    // bounds, and the button and tab bar use the last tabAreaWidth.
    if (W > 500 && H > 400)
    {
        pageViewport.setBounds (20, 100, W - 40, H - 115);
        const bool hasPage = juce::isPositiveAndBelow (currentPage, pages.size());
        const auto page = hasPage ? pages[currentPage] : juce::Image();
        // A is the viewport's inner width less a scroll bar. A portrait page fills that width; for
        // example, with A = 852, a 1275 x 1650 sheet is 852 x 1102, with integer division, and
        // scrolls vertically.
        const int A = (W - 40) - pageViewport.getScrollBarThickness();
        // tabAreaWidth also places the PDF button and sizes the orange strip in paint.
        tabAreaWidth = A - 10;
        if (! hasPage)
            pageImage.setSize (0, 0);
        else if (page.getHeight() > page.getWidth())
            pageImage.setSize (A, A * page.getHeight() / page.getWidth());
        else
        {
            // A landscape or square page fills the inner height B instead and scrolls sideways, so
            // the 2551 x 1275 chart keeps its proportions.
            const int B = (H - 115) - pageViewport.getScrollBarThickness();
            pageImage.setSize (B * page.getWidth() / page.getHeight(), B);
        }
    }
    pdfButton.setBounds (tabAreaWidth, 55, 30, 30);
    tabBar.setBounds (20, 55, tabAreaWidth + 8, 40);
}

void TutorialComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff222222));
    g.setColour (juce::Colour (0xfff5f5f5));
    g.setFont (juce::Font (24.0f));
    g.drawText ("Corvala Helper", 20, 20, 200, 20, juce::Justification::centredLeft, true);
    g.setColour (juce::Colour (0xfff17a26));
    // The orange strip under the tabs is one pixel narrower than the tab bar, and a darker
    // one-pixel mark closes its left end.
    g.fillRect (21, 95, tabAreaWidth + 9, 5);
    g.setColour (juce::Colour (0xffb18765));
    g.fillRect (20, 95, 1, 5);
}

//==============================================================================
juce::TextLayout ToolTipLookAndFeel::layoutTooltipText (const juce::String& text, juce::Colour colour) const
{
    juce::AttributedString s;
    s.setJustification (juce::Justification::centred);
    s.setWordWrap (juce::AttributedString::byWord);
    // Bold 13-point text in the colour drawTooltip passes, centred and wrapped at word breaks.
    s.append (text, juce::Font (13.0f, juce::Font::bold), colour);

    juce::TextLayout layout;
    // Lines are balanced in length within a 400-pixel maximum width, so long tips wrap into lines
    // of similar length rather than leaving one short last line.
    layout.createLayoutWithBalancedLineLengths (s, 400.0f);
    return layout;
}

void ToolTipLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    const auto bounds = juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height);
    g.setColour (findColour (juce::TooltipWindow::backgroundColourId));
    g.fillRoundedRectangle (bounds, 3.0f);
    g.setColour (juce::Colour (0xffffffff));
    // The frame is inset half a pixel so its one-pixel line stays inside the bounds; jmax keeps
    // the size from going negative when width or height is 0.
    g.drawRoundedRectangle (0.5f, 0.5f, (float) juce::jmax (width - 1, 0), (float) juce::jmax (height - 1, 0), 3.0f, 1.0f);
    // The text colour is fixed to orange, whatever colour the caller would pass.
    layoutTooltipText (text, juce::Colour (0xffffa500)).draw (g, bounds);
}

#include "maintenance/TutorialComponent.h"
#include "common/PlatformPaths.h"

namespace
{
    enum class Sheet { referenceChart, quickStart1, quickStart2, faderQuicksheet };

    // Stand-ins for the tutorial sheets, drawn once at the sheets' own sizes
    // so that portrait and landscape pages lay out as the real ones do.
    juce::Image sheetImage (std::map<int, juce::Image>& cache, Sheet sheet)
    {
        if (auto it = cache.find ((int) sheet); it != cache.end())
            return it->second;

        struct Spec { int w, h; const char* title; };
        const Spec spec = sheet == Sheet::referenceChart ? Spec { 2551, 1275, "Reference Chart" }
                        : sheet == Sheet::quickStart1    ? Spec { 1275, 1650, "Quick Start" }
                        : sheet == Sheet::quickStart2    ? Spec { 1275, 1650, "Quick Start 2" }
                                                         : Spec { 1280, 800, "Fader Quicksheet" };
        juce::Image image (juce::Image::RGB, spec.w, spec.h, false);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::white);
        g.setColour (juce::Colour (0xfff17a26));
        g.setFont (juce::Font ((float) spec.w / 20.0f, juce::Font::bold));
        g.drawText (spec.title, 0, 0, spec.w, spec.h / 6, juce::Justification::centred);
        return cache[(int) sheet] = image;
    }

    juce::Image pdfIcon()
    {
        juce::Image image (juce::Image::ARGB, 350, 350, true);
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.fillRoundedRectangle (60.0f, 20.0f, 230.0f, 310.0f, 20.0f);
        g.setColour (juce::Colours::black);
        g.setFont (juce::Font (90.0f, juce::Font::bold));
        g.drawText ("PDF", 60, 120, 230, 110, juce::Justification::centred);
        return image;
    }

}

void TutorialComponent::TabBar::currentTabChanged (int index, const juce::String&)
{
    if (! rebuilding)
        owner.selectTab (index);
}

TutorialComponent::TutorialComponent()
{
    openWithDesktop = [this] (const juce::File& file) { pdfOpener.open (file); };

    pageViewport.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xffffa500));
    pageViewport.getHorizontalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xffffa500));
    pageImage.setImagePlacement (juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yTop);
    pageViewport.setViewedComponent (&pageImage, false);
    addAndMakeVisible (pageViewport);

    const auto icon = pdfIcon();
    pdfButton.setImages (false, true, true, icon, 1.0f, juce::Colour (0xffff7000), icon, 1.0f, juce::Colour (0xffff9000),
                         icon, 1.0f, juce::Colour (0xffffb000));
    pdfButton.setTooltip ("Open as pdf");
    pdfButton.onClick = [this] { openCurrentPdf(); };
    addAndMakeVisible (pdfButton);

    tabBar.setColour (juce::TabbedButtonBar::tabTextColourId, juce::Colours::black);
    tabBar.setColour (juce::TabbedButtonBar::frontTextColourId, juce::Colour (0xfff5f5f5));
    addAndMakeVisible (tabBar);

    refreshTabs();
    setSize (912, 660);
}

TutorialComponent::~TutorialComponent()
{
    pageViewport.setViewedComponent (nullptr, false);
}

void TutorialComponent::refreshTabs()
{
    struct Tab { const char* caption; const char* pdf; Sheet sheet; };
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

    const auto family = (unsigned) tutorialFamily;
    auto add = [this] (const auto& tabs)
    {
        for (auto& t : tabs)
        {
            tabNames.add (t.caption);
            pdfNames.add (t.pdf);
            pages.add (sheetImage (sheetCache, t.sheet));
        }
    };
    if (family <= 1)
        add (consoleTabs);
    else if (family == 2)
        add (faderTabs);
    else
        add (otherTabs);

    const juce::ScopedValueSetter<bool> quiet (tabBar.rebuilding, true);
    tabBar.clearTabs();
    for (int i = 0; i < tabNames.size(); ++i)
        tabBar.addTab (tabNames[i], juce::Colour (0xfff17a26), i);
}

void TutorialComponent::selectTab (int index)
{
    currentPage = index;
    showCurrentPage();
    resized();
    repaint();
}

void TutorialComponent::showCurrentPage()
{
    pageImage.setImage (juce::isPositiveAndBelow (currentPage, pages.size()) ? pages[currentPage] : juce::Image(),
                        juce::RectanglePlacement::fillDestination | juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yTop);
}

juce::File TutorialComponent::findTutorialPdf (const juce::String& name)
{
    const auto fileName = name + ".pdf";
    const auto shared = PlatformPaths::tutorialsFolder().getChildFile (fileName);
    if (shared.existsAsFile())
        return shared;
    return PlatformPaths::userLibraryDefaultFilesFolder().getParentDirectory().getChildFile ("Tutorials").getChildFile (fileName);
}

void TutorialComponent::openCurrentPdf()
{
    const auto name = pdfNames[currentPage]; // empty past the list
    if (name.isEmpty())
        return;
    const auto file = findTutorialPdf (name);
    if (file.existsAsFile() && openWithDesktop != nullptr)
        openWithDesktop (file);
}

void TutorialComponent::userTriedToCloseWindow()
{
    sendChangeMessage();
}

void TutorialComponent::resized()
{
    const int W = getWidth(), H = getHeight();
    if (W > 500 && H > 400)
    {
        pageViewport.setBounds (20, 100, W - 40, H - 115);
        const bool hasPage = juce::isPositiveAndBelow (currentPage, pages.size());
        const auto page = hasPage ? pages[currentPage] : juce::Image();
        const int A = (W - 40) - pageViewport.getScrollBarThickness();
        tabAreaWidth = A - 10;
        if (! hasPage)
            pageImage.setSize (0, 0);
        else if (page.getHeight() > page.getWidth())
            pageImage.setSize (A, A * page.getHeight() / page.getWidth());
        else
        {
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
    g.fillRect (21, 95, tabAreaWidth + 9, 5);
    g.setColour (juce::Colour (0xffb18765));
    g.fillRect (20, 95, 1, 5);
}

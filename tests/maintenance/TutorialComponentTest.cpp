/*
 * Exercises the tutorial viewer: which tabs, PDF names and page pictures each configured family
 * gets, how a stale page index behaves after a family change, the layout arithmetic around the
 * page viewport, the two-folder PDF lookup and opening, the close notification, painting, and the
 * tooltip style. Tests drive the viewer through its public fields. switchFamily repeats the
 * controller's family change, and openWithDesktop is replaced by a recorder so no file is really
 * opened. The bundled pictures and PDFs are checked as well, together with the PDF checker used on
 * them.
 */
#include <gtest/gtest.h>
#include "maintenance/MaintenanceArtwork.h"
#include "maintenance/TutorialComponent.h"
#include "support/PdfCheck.h"
#include "support/PngSnapshot.h"
#include "support/TestEnvironment.h"

namespace
{
// These are base names without the .pdf extension; the lookup and the resource check both append
// it.
const juce::String quickStartPdf = "quon_corvala_plugin_quick start_v1_2020_01_25";
const juce::String referencePdf = "verdance_automaton_instructions_all";
const juce::String faderPdf = "QUON - FF - Fader Quicksheet3";

/** What the controller does on a change of the configured family. */
void switchFamily (TutorialComponent& viewer, int family)
{
    // The tab, PDF and page lists are cleared before refreshTabs, while currentPage is left as it
    // was, which the stale-page test relies on.
    viewer.tutorialFamily = family;
    viewer.tabNames.clear();
    viewer.pdfNames.clear();
    viewer.pages.clear();
    viewer.refreshTabs();
}

// Reads the captions back from the tab bar itself, so a test can compare what is shown against
// tabNames.
juce::StringArray tabCaptions (TutorialComponent& viewer)
{
    juce::StringArray captions;
    for (int i = 0; i < viewer.tabBar.getNumTabs(); ++i)
        captions.add (viewer.tabBar.getTabButton (i)->getButtonText());
    return captions;
}

// Counts change callbacks from the viewer; n is read only after the message loop has run.
struct ChangeCount : juce::ChangeListener
{
    int n = 0;
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++n; }
};
} // namespace

TEST (TutorialViewer, TabSetsByFamily)
{
    // The three lists in a case are parallel, in tab order: index i of each describes the same
    // tab.
    struct Case { int family; juce::StringArray tabs, pdfs; std::vector<juce::Image> pages; };
    // Families -1 and 7 share the startup order, 0 and 1 the reference-first order, and 2 gets the
    // single quicksheet; in both multi-tab orders two tabs name the quick-start PDF.
    const std::vector<Case> cases = {
        { -1, { "Startup", "Startup p.2", "Reference " }, { quickStartPdf, quickStartPdf, referencePdf },
          { MaintenanceArtwork::quickStartPage1(), MaintenanceArtwork::quickStartPage2(), MaintenanceArtwork::referenceChart() } },
        { 0, { "Reference Chart", "Start Guide", "Start Guide 2" }, { referencePdf, quickStartPdf, quickStartPdf },
          { MaintenanceArtwork::referenceChart(), MaintenanceArtwork::quickStartPage1(), MaintenanceArtwork::quickStartPage2() } },
        { 1, { "Reference Chart", "Start Guide", "Start Guide 2" }, { referencePdf, quickStartPdf, quickStartPdf },
          { MaintenanceArtwork::referenceChart(), MaintenanceArtwork::quickStartPage1(), MaintenanceArtwork::quickStartPage2() } },
        { 2, { "Quicksheet" }, { faderPdf }, { MaintenanceArtwork::faderQuicksheet() } },
        { 7, { "Startup", "Startup p.2", "Reference " }, { quickStartPdf, quickStartPdf, referencePdf },
          { MaintenanceArtwork::quickStartPage1(), MaintenanceArtwork::quickStartPage2(), MaintenanceArtwork::referenceChart() } },
    };

    TutorialComponent viewer;
    // A new viewer starts at family -1 with the startup set and a 912 x 660 size, so the first
    // case needs no switch.
    EXPECT_EQ (viewer.tutorialFamily, -1);
    EXPECT_EQ (viewer.getBounds(), juce::Rectangle<int> (0, 0, 912, 660));
    for (auto& c : cases)
    {
        if (c.family != -1)
            switchFamily (viewer, c.family);
        EXPECT_EQ (viewer.tabNames, c.tabs) << c.family;
        EXPECT_EQ (tabCaptions (viewer), c.tabs) << c.family;
        EXPECT_EQ (viewer.pdfNames, c.pdfs) << c.family;
        ASSERT_EQ (viewer.pages.size(), (int) c.pages.size());
        for (int i = 0; i < viewer.pages.size(); ++i)
            EXPECT_TRUE (viewer.pages[i] == c.pages[(size_t) i]) << c.family << " page " << i;
        // The first tab's background colour is the same value in every family.
        EXPECT_EQ (viewer.tabBar.getTabBackgroundColour (0), juce::Colour (0xfff17a26));
    }
}

TEST (TutorialViewer, StaleCurrentPageShowsNothingUntilATabIsClicked)
{
    TutorialComponent viewer;
    switchFamily (viewer, 0);
    // On family 0, tab 2 is the second quick-start page, a portrait picture.
    viewer.selectTab (2);
    EXPECT_EQ (viewer.currentPage, 2);
    EXPECT_GT (viewer.pageImage.getHeight(), viewer.pageImage.getWidth()) << "portrait quick-start page";

    // Family 2 has a single tab, so index 2 now points past every list.
    switchFamily (viewer, 2);
    EXPECT_EQ (viewer.currentPage, 2) << "a family change leaves the index";
    // With no page at that index, showing it and laying out leaves the picture with empty bounds.
    viewer.showCurrentPage();
    viewer.resized();
    EXPECT_TRUE (viewer.pageImage.getBounds().isEmpty());

    juce::Array<juce::File> opened;
    viewer.openWithDesktop = [&] (const juce::File& f) { opened.add (f); };
    // pdfNames has one entry, so index 2 names no PDF and the recorder is never called.
    viewer.openCurrentPdf();
    EXPECT_TRUE (opened.isEmpty()) << "no name past the list";

    ASSERT_NE (viewer.tabBar.getTabButton (0)->onClick, nullptr);
    EXPECT_TRUE (viewer.tabBar.getTabButton (0)->isEnabled());
    // Clicking the tab already in front must still run its onClick; that is what brings the stale
    // index back to 0.
    viewer.tabBar.getTabButton (0)->triggerClick(); // the front tab already
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (viewer.currentPage, 0);
    EXPECT_GT (viewer.pageImage.getWidth(), viewer.pageImage.getHeight()) << "landscape quicksheet";
}

TEST (TutorialViewer, LayoutFillsWidthOrHeightAndKeepsBoundsWhenSmall)
{
    TutorialComponent viewer;
    switchFamily (viewer, 0);
    // The scroll bar thickness enters every page width and height below, so the expected values
    // are built from it.
    const int bar = viewer.pageViewport.getScrollBarThickness();

    viewer.selectTab (1); // portrait 1275 x 1650
    // The viewport is 912 - 40 = 872 wide and 660 - 115 = 545 high. A portrait page fills the
    // width left beside the bar and keeps its ratio; with a 10-pixel bar, A is 862 and the height
    // is 862 * 1650 / 1275 = 1115.
    const int A = 912 - 40 - bar;
    EXPECT_EQ (viewer.pageViewport.getBounds(), juce::Rectangle<int> (20, 100, 872, 545));
    EXPECT_EQ (viewer.pageImage.getWidth(), A);
    EXPECT_EQ (viewer.pageImage.getHeight(), A * 1650 / 1275);
    // The tab area, the PDF button at y 55 and the tab bar width all follow A, so they move with
    // the page width.
    EXPECT_EQ (viewer.tabAreaWidth, A - 10);
    EXPECT_EQ (viewer.pdfButton.getBounds(), juce::Rectangle<int> (A - 10, 55, 30, 30));
    EXPECT_EQ (viewer.tabBar.getBounds(), juce::Rectangle<int> (20, 55, A - 2, 40));

    viewer.selectTab (0); // landscape 2551 x 1275
    // A landscape page fills the viewport height less the bar instead, and its width scales by
    // 2551 / 1275.
    const int B = 660 - 115 - bar;
    EXPECT_EQ (viewer.pageImage.getHeight(), B);
    EXPECT_EQ (viewer.pageImage.getWidth(), B * 2551 / 1275);

    // Too small: the viewport and the page stay, the button and the tabs use the last width.
    const auto viewport = viewer.pageViewport.getBounds();
    const auto page = viewer.pageImage.getBounds();
    // The height grows to 700 here, yet the viewport does not, so the new size is not used at all
    // once the width is too small.
    viewer.setSize (500, 700);
    EXPECT_EQ (viewer.pageViewport.getBounds(), viewport);
    EXPECT_EQ (viewer.pageImage.getBounds(), page);
    EXPECT_EQ (viewer.pdfButton.getBounds(), juce::Rectangle<int> (A - 10, 55, 30, 30));
}

TEST (TutorialViewer, PdfLookupSharedFolderFirstThenTheUsersOnly)
{
    // The scratch folder keeps both tutorial folders apart from the real ones; the lookup receives
    // them as arguments.
    testsupport::ScratchFolder scratch;
    const auto shared = scratch.dir.getChildFile ("shared/Corvala/Tutorials");
    const auto user = scratch.dir.getChildFile ("user/Corvala/Tutorials");
    shared.createDirectory();
    user.createDirectory();

    struct Case { bool inShared, inUser; const char* from; };
    const Case cases[] = {
        { false, false, "nowhere" }, { false, true, "user" }, { true, true, "shared" }, { true, false, "shared" },
    };
    for (auto& c : cases)
    {
        // Both copies are deleted first, so a file written in one case does not carry over into
        // the next.
        for (auto& folder : { shared, user })
            folder.getChildFile (faderPdf + ".pdf").deleteFile();
        if (c.inShared) shared.getChildFile (faderPdf + ".pdf").replaceWithText ("%PDF-1.4");
        if (c.inUser)   user.getChildFile (faderPdf + ".pdf").replaceWithText ("%PDF-1.4");

        // The shared folder wins when both hold the PDF, the user folder is used only when shared
        // lacks it, and with neither the result is a file that does not exist.
        const auto found = TutorialComponent::findTutorialPdf (faderPdf, shared, user);
        const juce::String where = ! found.existsAsFile() ? "nowhere" : found.isAChildOf (shared) ? "shared" : "user";
        EXPECT_EQ (where, juce::String (c.from)) << c.inShared << c.inUser;
    }
}

TEST (TutorialViewer, PdfButtonOpensOnlyAnExistingPdfAndBothQuickStartTabsNameOne)
{
    // TemporaryDataRoots points the shared data root at a temporary folder, and
    // sharedTutorialsFolder resolves under it.
    testsupport::TemporaryDataRoots roots;
    TutorialComponent viewer;
    juce::Array<juce::File> opened;
    viewer.openWithDesktop = [&] (const juce::File& f) { opened.add (f); };

    EXPECT_EQ (TutorialComponent::sharedTutorialsFolder(), roots.shared.getChildFile ("Corvala/Tutorials"));
    EXPECT_EQ (viewer.pdfNames[0], viewer.pdfNames[1]) << "Startup and Startup p.2";

    viewer.selectTab (1);
    // With no file in either folder, the posted click reaches openCurrentPdf but nothing is passed
    // to the recorder.
    viewer.pdfButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (opened.isEmpty()) << "no PDF anywhere: nothing happens";

    // A folder of the PDF's name is not a file to open.
    const auto pdf = TutorialComponent::sharedTutorialsFolder().getChildFile (quickStartPdf + ".pdf");
    // A directory carrying the PDF's name must not count as a found file.
    pdf.createDirectory();
    viewer.openCurrentPdf();
    EXPECT_TRUE (opened.isEmpty());
    pdf.deleteRecursively();

    pdf.create();
    // Both startup tabs resolve to the same file, so each opens it once.
    for (int tab : { 0, 1 })
    {
        viewer.selectTab (tab);
        viewer.openCurrentPdf();
    }
    ASSERT_EQ (opened.size(), 2);
    EXPECT_EQ (opened[0], pdf);
    EXPECT_EQ (opened[1], pdf);

    // No opener installed: nothing happens.
    viewer.openWithDesktop = nullptr;
    // With the opener cleared, openCurrentPdf must do nothing; the test passes by not crashing.
    viewer.openCurrentPdf();
}

TEST (TutorialViewer, CloseButtonOnlyTellsTheController)
{
    TutorialComponent viewer;
    ChangeCount count;
    viewer.addChangeListener (&count);
    viewer.setVisible (true);
    // Closing sends one change message and leaves the viewer visible, so hiding it is left to the
    // listener.
    viewer.userTriedToCloseWindow();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    EXPECT_EQ (count.n, 1);
    EXPECT_TRUE (viewer.isVisible());
    viewer.removeChangeListener (&count);
}

TEST (TutorialViewer, PaintsHeadingAndBarsOnConsoleType2)
{
    TutorialComponent viewer;
    switchFamily (viewer, 2);
    viewer.selectTab (0);
    // Paints the viewer at its full 912 x 660 size and saves the result as a snapshot under the
    // tutorial group.
    const auto image = testsupport::renderToPng (viewer, 912, 660, "tutorial", "tutorial-console-type-2");

    EXPECT_EQ (image.getPixelAt (5, 5), juce::Colour (0xff222222));
    // Row 97 lies in the gap between the tab bar's bottom at 55 + 40 = 95 and the viewport's top
    // at 100; its first pixel differs in colour from the run across the tabs.
    EXPECT_EQ (image.getPixelAt (20, 97), juce::Colour (0xffb18765));
    EXPECT_EQ (image.getPixelAt (400, 97), juce::Colour (0xfff17a26));
    // The bar stops at tabAreaWidth + 30, the right edge of the 30-pixel PDF button placed at
    // tabAreaWidth, where the background resumes.
    EXPECT_EQ (image.getPixelAt (viewer.tabAreaWidth + 29, 97), juce::Colour (0xfff17a26));
    EXPECT_EQ (image.getPixelAt (viewer.tabAreaWidth + 30, 97), juce::Colour (0xff222222));

    // The heading: light text in (20, 20, 200, 20).
    int light = 0;
    // More than 50 pixels brighter than 0.8 in the 200 x 20 heading area show that light text was
    // drawn there.
    for (int y = 20; y < 40; ++y)
        for (int x = 20; x < 220; ++x)
            light += image.getPixelAt (x, y).getBrightness() > 0.8f ? 1 : 0;
    EXPECT_GT (light, 50);

    // The start-up set, on its portrait quick-start page, for the reviewer.
    switchFamily (viewer, -1);
    // Back on the startup set, tab 0 is the portrait first quick-start page.
    viewer.selectTab (0);
    const auto startup = testsupport::renderToPng (viewer, 912, 660, "tutorial", "tutorial-startup");
    EXPECT_EQ (startup.getPixelAt (5, 5), juce::Colour (0xff222222));
}

TEST (TutorialViewer, TooltipStyle)
{
    ToolTipLookAndFeel style;
    // Twenty repeats of the caption force wrapping, so the layout must stay within 400 pixels and
    // span several lines.
    const auto layout = style.layoutTooltipText (juce::String::repeatedString ("Open as pdf ", 20), juce::Colour (0xffffa500));
    EXPECT_LE (layout.getWidth(), 400.0f);
    EXPECT_GT (layout.getNumLines(), 1);
    // This guards getLine(0) below, which needs at least one line.
    ASSERT_GT (layout.getNumLines(), 0);
    const auto& run = *layout.getLine (0).runs.getFirst();
    EXPECT_EQ (run.font.getHeight(), 13.0f);
    EXPECT_TRUE (run.font.isBold());
    EXPECT_EQ (run.colour, juce::Colour (0xffffa500));

    juce::Image image (juce::Image::ARGB, 120, 30, true);
    {
        juce::Graphics g (image);
        style.drawTooltip (g, "Open as pdf", 120, 30);
    }
    // Drawn into a cleared 120 x 30 image, the top edge shows the white frame and the inside shows
    // the look-and-feel's tooltip background colour.
    EXPECT_EQ (image.getPixelAt (60, 0), juce::Colours::white) << "white frame";
    EXPECT_EQ (image.getPixelAt (5, 15), style.findColour (juce::TooltipWindow::backgroundColourId));

    TutorialComponent viewer;
    EXPECT_EQ (viewer.pdfButton.getTooltip(), "Open as pdf");
    // The viewer installs its own topMenuLookAndFeel member as its look-and-feel.
    EXPECT_EQ (dynamic_cast<TopMenuLookAndFeel*> (&viewer.getLookAndFeel()), &viewer.topMenuLookAndFeel);
}

TEST (TutorialPictures, SizesOfTheSheetsAndTheIcon)
{
    struct Case { juce::Image image; int w, h; const char* name; };
    const Case cases[] = {
        { MaintenanceArtwork::referenceChart(), 2551, 1275, "reference-chart" },
        { MaintenanceArtwork::quickStartPage1(), 1275, 1650, "quick-start-1" },
        { MaintenanceArtwork::quickStartPage2(), 1275, 1650, "quick-start-2" },
        { MaintenanceArtwork::faderQuicksheet(), 1280, 800, "fader-quicksheet" },
        { MaintenanceArtwork::pdfIcon(), 350, 350, "pdf-icon" },
    };
    for (auto& c : cases)
    {
        EXPECT_EQ (c.image.getWidth(), c.w);
        EXPECT_EQ (c.image.getHeight(), c.h);
        // Each picture is also written out as a PNG under the tutorial group.
        testsupport::savePng (c.image, "tutorial", c.name);
    }
    EXPECT_TRUE (MaintenanceArtwork::pdfIcon().hasAlphaChannel());
    EXPECT_FALSE (MaintenanceArtwork::quickStartPage1() == MaintenanceArtwork::quickStartPage2());
}

// Every PDF a tab names ships with the program, well formed, under that exact name.
TEST (TutorialPictures, EveryTabsPdfShipsInTheResources)
{
    const juce::File resources (CORVALA_SOURCE_RESOURCES);
    TutorialComponent viewer;
    juce::StringArray names;
    // Families -1, 0 and 2 cover the three distinct tab sets from TabSetsByFamily; together they
    // name three distinct PDFs.
    for (int family : { -1, 0, 2 })
    {
        switchFamily (viewer, family);
        names.addArray (viewer.pdfNames);
    }
    // The false argument makes the comparison case-sensitive, so names that differ only in case
    // would count twice.
    names.removeDuplicates (false);
    EXPECT_EQ (names.size(), 3);
    for (auto& name : names)
        EXPECT_TRUE (testsupport::isWellFormedPdf (resources.getChildFile (name + ".pdf"))) << name;

    // The check itself: an object moved away from where the table says, or a cut file, fails it.
    testsupport::ScratchFolder scratch;
    juce::MemoryBlock original;
    // The first PDF's real bytes are the base for three copies used to test the checker.
    ASSERT_TRUE (resources.getChildFile (names[0] + ".pdf").loadFileAsData (original));
    std::string bytes (static_cast<const char*> (original.getData()), original.getSize());
    const auto writeBytes = [&] (const char* fileName, const std::string& b)
    {
        const auto f = scratch.dir.getChildFile (fileName);
        f.replaceWithData (b.data(), b.size());
        return f;
    };
    const auto same = writeBytes ("same.pdf", bytes);
    // cut is written before insert changes bytes in place, so it and same hold the untouched file,
    // cut less its last 40 bytes.
    const auto cut = writeBytes ("cut.pdf", bytes.substr (0, bytes.size() - 40));
    // One space before the "2 0 obj" header shifts that object and everything after it by a byte.
    const auto moved = writeBytes ("moved.pdf", bytes.insert (bytes.find ("2 0 obj"), " "));
    EXPECT_TRUE (testsupport::isWellFormedPdf (same));
    EXPECT_FALSE (testsupport::isWellFormedPdf (moved));
    EXPECT_FALSE (testsupport::isWellFormedPdf (cut));
}

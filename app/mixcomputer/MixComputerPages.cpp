/*
 * Paints the mix computer's pages on a near-black fill inside a white frame, using shared helpers
 * for dividers, clipped text and a vertically scrolling list viewport. MidiFileView caches the mix
 * file's JSON document with the file and stamp it came from. showDocument replaces that cache
 * directly, and each paint calls refreshDocument, which reads from disk only when the file or its
 * stamp differs. The version list reads its rows from its own document's "versions" array at every
 * paint, and the setup page draws fixed labels beside its own fields.
 */
#include "mixcomputer/MixComputerPages.h"
#include "mixcomputer/MixFile.h"

namespace
{
const juce::Colour pageBackground (0xff111111);
// Shared by the frame and every divider so they match; drawRect receives it truncated to an int.
constexpr float lineThickness = 7.0f;

juce::Font mono (float height) { return { juce::Font::getDefaultMonospacedFontName(), height, juce::Font::plain }; }
juce::Font sans (float height) { return { juce::Font::getDefaultSansSerifFontName(), height, juce::Font::plain }; }

// Fills the whole component, then outlines the 700 × 400 box starting at x 50 that every page
// draws into.
void fillAndFrame (juce::Graphics& g)
{
    g.fillAll (pageBackground);
    g.setColour (juce::Colours::white);
    g.drawRect (50, 0, 700, 400, (int) lineThickness);
}

void line (juce::Graphics& g, float x1, float y1, float x2, float y2)
{
    g.drawLine (x1, y1, x2, y2, lineThickness);
}

// Text too wide for its box ends in an ellipsis instead of spilling past it.
void text (juce::Graphics& g, const juce::String& s, int x, int y, int w, int h, juce::Justification j)
{
    g.drawText (s, x, y, w, h, j, true);
}

/** The versions and titles pages scroll their list vertically only. */
void setUpListViewport (juce::Component& page, juce::Viewport& viewport, juce::Component& list)
{
    // The viewport does not take ownership (false), because the list is a member of the page and
    // is destroyed with it.
    viewport.setViewedComponent (&list, false);
    list.setSize (740, 100);
    // Only the vertical bar is shown, and horizontal scrolling is disabled outright, so the list's
    // 740 width must match the viewport's.
    viewport.setScrollBarsShown (true, false, true, false);
    // Starts at the page's second divider, y 120, and ends at 395, inside the 400-pixel frame.
    viewport.setBounds (0, 120, 740, 275);
    viewport.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colours::white);
    page.addAndMakeVisible (viewport);
}
} // namespace

// Stores the current file as documentFile, so later paints skip the read for as long as that file
// and its stamp stay the same.
void MidiFileView::showDocument (const juce::var& newDocument, const FileStamp& stampBeforeRead)
{
    document = newDocument;
    documentFile = file;
    documentStamp = stampBeforeRead;
    documentRead = true;
    repaint();
}

void MidiFileView::refreshDocument()
{
    // Stamped before the read: a change made while reading shows at the next paint.
    const auto stamp = FileStamp::of (file);
    // documentRead is needed because, before any read, documentFile and documentStamp could still
    // equal those of a fresh file.
    if (documentRead && documentFile == file && documentStamp == stamp)
        return;

    // The cache keys are set even if the read yields no object, so a file that stays unreadable is
    // not read again at every paint until its stamp changes.
    documentFile = file;
    documentStamp = stamp;
    documentRead = true;
    document = MixFile::read (file);
}

void MidiFileView::paint (juce::Graphics& g)
{
    // Paint may therefore read from disk, but only when refreshDocument finds the cache stale.
    refreshDocument();

    fillAndFrame (g);
    line (g, 50, 90, 750, 90);
    line (g, 50, 150, 750, 150);

    g.setFont (mono (20.0f));
    // A missing key, or a document that is not an object, gives an empty string, so the page then
    // shows only its labels.
    text (g, document["studioName"].toString(), 50, 0, 700, 70, juce::Justification::centred);
    text (g, document["creationTime"].toString(), 50, 35, 700, 50, juce::Justification::centred);

    // Rows with a null key are fixed text only; the others also print the document's value for
    // that key at valueX on the same line.
    struct Row { const char* label; int x, y; const char* key; int valueX; };
    static const Row rows[] = {
        { "reel:", 70, 100, nullptr, 0 },          { "drive mini-floppy", 70, 120, nullptr, 0 },
        { "artist:", 70, 160, "artistName", 220 }, { "client:", 70, 180, "clientName", 220 },
        { "producer:", 70, 200, "producerName", 220 }, { "engineer:", 70, 220, "engineerName", 220 },
        { "assistant:", 70, 240, "assistantName", 220 }, { "eq:", 70, 280, "eqNo", 220 },
        { "nr:", 70, 300, "nrNo", 220 },           { "speed:", 70, 320, "speedNo", 220 },
        { "sample rate:", 430, 320, "sampleNo", 580 },
    };

    g.setFont (sans (18.0f));
    for (const auto& r : rows)
    {
        text (g, r.label, r.x, r.y, 700, 30, juce::Justification::topLeft);
        if (r.key != nullptr)
            text (g, document[r.key].toString(), r.valueX, r.y, 700, 30, juce::Justification::topLeft);
    }
}

//==============================================================================
void MidiVersionList::moveSelection (bool up)
{
    // With versionCount 0, moving down gives jmin(1, −1) = −1, so no row is marked; moving up from
    // −1 returns to 0. With three versions, moving down from index 2 stays at 2.
    selectedIndex = up ? juce::jmax (selectedIndex - 1, 0) : juce::jmin (selectedIndex + 1, versionCount - 1);
    repaint();
}

void MidiVersionList::paint (juce::Graphics& g)
{
    // Without a "versions" array nothing is drawn, not even the selection mark.
    auto* versions = document["versions"].getArray();
    if (versions == nullptr)
        return;

    // An event's time is the first entry of its array; any other element
    // (a hand-edited file) shows no time rather than being indexed blindly.
    const auto timeTextOf = [] (const juce::var& element)
    {
        const auto* entries = element.getArray();
        return entries != nullptr && ! entries->isEmpty() ? entries->getReference (0).toString() : juce::String();
    };

    g.setColour (juce::Colours::white);
    g.setFont (mono (18.0f));
    for (int i = 0; i < versions->size(); ++i)
    {
        const auto& v = versions->getReference (i);
        // Rows are 20 pixels apart from y 15; the mark sits 2 pixels lower, so row 2 has its text
        // at y 55 and its square at y 57.
        const int y = 15 + 20 * i;
        if (i == selectedIndex)
            g.fillRect (71, 17 + 20 * i, 12, 12);
        text (g, v["mixName"].toString(), 95, y, 200, 20, juce::Justification::topLeft);

        // These are the first and last elements in stored order; MixFile::midiData stores events
        // sorted by time, so for files it wrote they are the earliest and latest events.
        if (auto* events = v["midiData"].getArray(); events != nullptr && ! events->isEmpty())
        {
            text (g, timeTextOf (events->getFirst()), 465, y, 200, 20, juce::Justification::topLeft);
            text (g, timeTextOf (events->getLast()), 615, y, 200, 20, juce::Justification::topLeft);
        }
    }
}

MidiFileVersionView::MidiFileVersionView()
{
    setUpListViewport (*this, viewport, list);
}

void MidiFileVersionView::paint (juce::Graphics& g)
{
    fillAndFrame (g);
    line (g, 50, 60, 750, 60);
    line (g, 50, 120, 750, 120);
    // The columns at x 450 and 600 line up with the from and to times the list draws at x 465 and
    // 615.
    line (g, 450, 60, 450, 400);
    line (g, 600, 60, 600, 400);

    g.setFont (mono (18.0f));
    text (g, "title: " + titleDocument["songName"].toString(), 70, 0, 700, 60, juce::Justification::centredLeft);
    text (g, "mix", 70, 60, 100, 60, juce::Justification::centredLeft);
    text (g, "from", 465, 60, 100, 60, juce::Justification::centredLeft);
    text (g, "to", 615, 60, 100, 60, juce::Justification::centredLeft);
}

//==============================================================================
TitleFileVersionView::TitleFileVersionView()
{
    setUpListViewport (*this, viewport, list);
}

void TitleFileVersionView::paint (juce::Graphics& g)
{
    fillAndFrame (g);
    line (g, 50, 60, 750, 60);
    // Without a title line above the header, these dividers start at the top of the frame.
    line (g, 450, 0, 450, 400);
    line (g, 600, 0, 600, 400);

    g.setFont (mono (18.0f));
    text (g, "Title", 70, 0, 100, 60, juce::Justification::centredLeft);
    text (g, "from", 465, 0, 100, 60, juce::Justification::centredLeft);
    text (g, "to", 615, 0, 100, 60, juce::Justification::centredLeft);
}

//==============================================================================
void MidiSetupView::paint (juce::Graphics& g)
{
    fillAndFrame (g);
    line (g, 50, 90, 750, 90);
    line (g, 50, 300, 750, 300);

    g.setFont (mono (20.0f));
    text (g, "MENU", 50, 0, 700, 90, juce::Justification::centred);

    // Eight labels: the first shows the console name, and labels 1 to 7 map to setupPeripherals 0
    // to 6.
    static const char* const labels[] = { "SSL Console", "Total Recall", "Synchroniser Controller",
                                          "Master Transport Selector", "ADR", "Effects Controller",
                                          "Programmable Equaliser", "Printer" };
    for (int k = 0; k < 8; ++k)
    {
        // 23-pixel rows starting at y 103 put the last row at y 264, between the dividers at y 90
        // and y 300.
        const int y = 103 + 23 * k;
        const auto value = k == 0 ? setupConsoleName : juce::String (setupPeripherals[(size_t) k - 1] ? "YES" : "NO");
        text (g, labels[k], 80, y, 700, 30, juce::Justification::topLeft);
        text (g, ":", 600, y, 50, 30, juce::Justification::topLeft);
        text (g, value, 650, y, 700, 30, juce::Justification::topLeft);
    }
}

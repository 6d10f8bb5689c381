/*
 * Draws the maintenance artwork in code: an arrowed folder icon, a PDF icon and four tutorial
 * sheets (a reference chart, two quick start pages and a fader quicksheet). Each accessor in
 * MaintenanceArtwork renders its picture on its first call into a function-local static and
 * returns that same image on every later call. The sheets share the Sheet helper, which owns an
 * RGB image pre-filled with the paper colour and a Graphics bound to it, and scales every measure
 * by one unit, a hundredth of the image's shorter side. Within a sheet, the header, body and
 * footer each paint over the paper fill.
 */
#include "maintenance/MaintenanceArtwork.h"

#include "common/FolderPicture.h"

namespace MaintenanceArtwork
{
namespace
{
    juce::Image drawFolder()
    {
        // The shared open folder in orange, with a downward arrow on its flap
        // in the zone's own dark colour.
        auto image = corvala::folderPicture (juce::Colour (0xffc86a08), juce::Colour (0xffff9010));
        juce::Graphics g (image);
        // The arrow is symmetric about cx: an 18 px shaft from y 68 to 96, then a head 48 px wide
        // that narrows to its point at y 126.
        const float cx = 89.0f;
        juce::Path arrow;
        arrow.startNewSubPath (cx - 9.0f, 68.0f);
        arrow.lineTo (cx + 9.0f, 68.0f);
        arrow.lineTo (cx + 9.0f, 96.0f);
        arrow.lineTo (cx + 24.0f, 96.0f);
        arrow.lineTo (cx, 126.0f);
        arrow.lineTo (cx - 24.0f, 96.0f);
        arrow.lineTo (cx - 9.0f, 96.0f);
        arrow.closeSubPath();
        g.setColour (juce::Colour (0xff111111));
        g.fillPath (arrow);
        return image;
    }
}

juce::Image folderImage()
{
    // A function-local static is initialised once, even with concurrent callers, so the folder is
    // drawn only on the first call.
    static const juce::Image image = drawFolder();
    return image;
}
}

// ---------------------------------------------------------------- tutorial viewer
namespace
{
// Shared palette for every tutorial sheet; paper is also the fill that Sheet starts from.
const juce::Colour orange { 0xfff17a26 };
const juce::Colour ink { 0xff222222 };
const juce::Colour paper { 0xfffdfaf6 };
const juce::Colour rule { 0xffd9cfc4 };

struct Sheet
{
    // The members are declared image, g, unit, and they are initialised in that order, so g binds
    // to an image that already exists; for 2551 x 1275, unit is 1275 / 100 = 12.75 px.
    Sheet (int w, int h) : image (juce::Image::RGB, w, h, true), g (image), unit ((float) juce::jmin (w, h) / 100.0f)
    {
        g.fillAll (paper);
    }

    // Converts sheet units to pixels, e.g. u (9) on a 1275-wide sheet is 9 * 12.75 = 114.75 px.
    float u (float n) const { return n * unit; }

    void header (const juce::String& title, const juce::String& subtitle)
    {
        const auto w = (float) image.getWidth();
        g.setColour (orange);
        g.fillRect (0.0f, 0.0f, w, u (9.0f));
        g.setColour (juce::Colours::white);
        g.setFont (juce::Font (u (5.0f), juce::Font::bold));
        // Title and subtitle share the same band rectangle and are only told apart by left and
        // right justification.
        g.drawText (title, juce::Rectangle<float> (u (3.0f), 0.0f, w - u (6.0f), u (9.0f)), juce::Justification::centredLeft);
        g.setFont (juce::Font (u (2.4f)));
        g.drawText (subtitle, juce::Rectangle<float> (u (3.0f), 0.0f, w - u (6.0f), u (9.0f)), juce::Justification::centredRight);
    }

    /** A numbered step: a round badge, a bold heading and wrapped text. */
    void step (int number, juce::Rectangle<float> area, const juce::String& heading, const juce::String& text)
    {
        g.setColour (rule);
        g.drawRoundedRectangle (area, u (1.0f), u (0.25f));
        const auto badge = juce::Rectangle<float> (area.getX() + u (1.5f), area.getY() + u (1.5f), u (6.0f), u (6.0f));
        g.setColour (orange);
        g.fillEllipse (badge);
        g.setColour (juce::Colours::white);
        g.setFont (juce::Font (u (3.6f), juce::Font::bold));
        g.drawText (juce::String (number), badge, juce::Justification::centred);

        // Trimming 9.5 units from the left clears the badge, which spans 1.5 to 7.5 units; the
        // heading then takes the top 4.5 units and the body starts 5 units down.
        const auto textArea = area.withTrimmedLeft (u (9.5f)).reduced (u (1.0f), u (1.5f));
        g.setColour (ink);
        g.setFont (juce::Font (u (3.0f), juce::Font::bold));
        g.drawText (heading, textArea.withHeight (u (4.5f)), juce::Justification::centredLeft);
        g.setFont (juce::Font (u (2.3f)));
        // Up to six wrapped lines, with a minimum horizontal scale of 1.0 so the body is never
        // squeezed narrower.
        g.drawFittedText (text, textArea.withTrimmedTop (u (5.0f)).toNearestInt(), juce::Justification::topLeft, 6, 1.0f);
    }

    void footer (const juce::String& text)
    {
        const auto w = (float) image.getWidth(), h = (float) image.getHeight();
        g.setColour (rule);
        // A thin rule 5 units above the bottom edge, with the footer text in the 4 units below it.
        g.fillRect (u (3.0f), h - u (5.0f), w - u (6.0f), u (0.2f));
        g.setColour (ink.withAlpha (0.7f));
        g.setFont (juce::Font (u (1.8f)));
        g.drawText (text, juce::Rectangle<float> (u (3.0f), h - u (4.5f), w - u (6.0f), u (4.0f)), juce::Justification::centredLeft);
    }

    juce::Image image;
    juce::Graphics g;
    float unit;
};

/** A fader cap on a slot, as the console shows it. */
void drawFader (juce::Graphics& g, juce::Rectangle<float> slot, float position, juce::Colour cap)
{
    g.setColour (juce::Colour (0xff3a3a3a));
    // The track is a dark strip 18% of the slot width, centred and running the full slot height.
    g.fillRoundedRectangle (slot.withSizeKeepingCentre (slot.getWidth() * 0.18f, slot.getHeight()), slot.getWidth() * 0.09f);
    const float capH = slot.getWidth() * 0.55f;
    // Position 0 rests the cap on the bottom and 1 on the top; with a slot 100 tall and a cap 20
    // tall, 0.5 puts its top at bottom - 20 - 40.
    const auto capArea = juce::Rectangle<float> (slot.getX(), slot.getBottom() - capH - (slot.getHeight() - capH) * position,
                                                 slot.getWidth(), capH);
    g.setColour (cap);
    g.fillRoundedRectangle (capArea, capH * 0.15f);
    g.setColour (juce::Colours::white);
    // A white index line across the middle of the cap, 8% of the cap height.
    g.fillRect (capArea.withSizeKeepingCentre (capArea.getWidth(), capH * 0.08f));
}

juce::Image drawReferenceChart()
{
    // At 2551 x 1275 one unit is 12.75 px.
    Sheet s (2551, 1275);
    s.header ("Reference Chart", "Corvala automation at a glance");

    struct Row { const char* mode; const char* lamp; const char* meaning; };
    const Row rows[] = {
        { "Off", "dark", "The channel is neither read nor written. The fader stays where you leave it." },
        { "Read", "green", "The fader follows the automation already written in the session." },
        { "Write", "red", "Every move is written while the transport runs, replacing what was there." },
        { "Touch", "orange", "Writes while you hold the fader, returns to reading when you let go." },
        { "Latch", "yellow", "Writes from your first touch until the transport stops." },
        { "Trim", "blue", "Moves are added to the written automation as an offset." },
    };

    auto& g = s.g;
    const float left = s.u (3.0f), top = s.u (13.0f), rowH = s.u (11.0f);
    // The last column takes what remains after the 3-unit margins and the first two columns (3 +
    // 18 + 24 + 3 = 48 units), so it ends at the right margin: 2551 - 612 = 1939 px.
    const float widths[] = { s.u (18.0f), s.u (24.0f), 2551.0f - s.u (48.0f) };
    const char* headings[] = { "Mode", "Switch lamp", "What happens" };
    g.setFont (juce::Font (s.u (3.0f), juce::Font::bold));
    float x = left;
    for (int c = 0; c < 3; ++c)
    {
        g.setColour (ink);
        g.drawText (headings[c], juce::Rectangle<float> (x + s.u (1.0f), top, widths[c], rowH * 0.6f), juce::Justification::centredLeft);
        // Column headings advance by the same widths the rows use, so headings and cells line up.
        x += widths[c];
    }

    // Indexed by row, so each lamp colour must stay in the same order as rows.
    const juce::Colour lampColours[] = { juce::Colour (0xff444444), juce::Colour (0xff2fc43a), juce::Colour (0xffd83a2e),
                                         juce::Colour (0xffffa500), juce::Colour (0xffe8d23a), juce::Colour (0xff3a7ad8) };
    for (int r = 0; r < 6; ++r)
    {
        // Rows start below the heading strip, which is 0.6 of a row tall.
        const float y = top + rowH * 0.6f + (float) r * rowH;
        // Even rows get a tinted stripe and odd rows stay paper-coloured.
        g.setColour (r % 2 == 0 ? juce::Colour (0xfff3ece4) : paper);
        g.fillRect (left, y, 2551.0f - 2.0f * left, rowH);
        g.setColour (ink);
        g.setFont (juce::Font (s.u (3.2f), juce::Font::bold));
        g.drawText (rows[r].mode, juce::Rectangle<float> (left + s.u (1.0f), y, widths[0], rowH), juce::Justification::centredLeft);
        g.setColour (lampColours[r]);
        // The lamp is half a row across and offset by a quarter row, which centres it vertically.
        g.fillEllipse (juce::Rectangle<float> (left + widths[0] + s.u (1.0f), y + rowH * 0.25f, rowH * 0.5f, rowH * 0.5f));
        g.setColour (ink);
        g.setFont (juce::Font (s.u (2.4f)));
        // The lamp name starts 7.5 units into the column, past the circle, which ends at 1 + 5.5 =
        // 6.5 units.
        g.drawText (rows[r].lamp, juce::Rectangle<float> (left + widths[0] + s.u (7.5f), y, widths[1], rowH), juce::Justification::centredLeft);
        g.drawText (rows[r].meaning, juce::Rectangle<float> (left + widths[0] + widths[1] + s.u (1.0f), y, widths[2], rowH),
                    juce::Justification::centredLeft);
    }
    s.footer ("Modes are chosen per channel on the console or on the mix page; the plug-in records what Corvala reports.");
    return s.image;
}

juce::Image drawQuickStart (int page)
{
    Sheet s (1275, 1650);
    // Any page other than 1 is labelled and filled as page 2.
    s.header ("Quick Start", page == 1 ? "Page 1 of 2" : "Page 2 of 2");

    struct Step { const char* heading; const char* text; };
    const Step first[] = {
        { "Connect the interface", "Plug the automation interface into the computer. Corvala finds its MIDI ports by itself within a second; the MIDI status page shows them selected." },
        { "Start Corvala", "Open Corvala before the session. The status page lists every channel of your console with a grey lamp." },
        { "Insert the plug-in", "Insert Arkbase on each track you want to automate and choose the console channel it follows." },
        { "Check the link", "Each channel whose plug-in has linked turns its lamp green on the status page." },
    };
    const Step second[] = {
        { "Choose a mode", "Pick Read, Write, Touch, Latch or Trim per channel on the console or on the mix page." },
        { "Play and move", "Run the transport and move the faders: the plug-in writes what the console reports." },
        { "Recall a snapshot", "Store console set-ups as snapshots and recall them from the snapshot page." },
        { "Need help?", "Open this helper from the help tab at any time; the button beside the tabs opens the sheet as a PDF." },
    };
    const auto* steps = page == 1 ? first : second;
    // Four boxes 20 units tall with 3-unit gaps, starting at 13 units, end at 13 + 80 + 9 = 102
    // units, clear of the footer rule at 132.4 units.
    const float top = s.u (13.0f), h = s.u (20.0f), gap = s.u (3.0f);
    for (int i = 0; i < 4; ++i)
        s.step ((page - 1) * 4 + i + 1, juce::Rectangle<float> (s.u (4.0f), top + (float) i * (h + gap), 1275.0f - s.u (8.0f), h),
                steps[i].heading, steps[i].text);
    s.footer ("Corvala quick start");
    return s.image;
}

juce::Image drawFaderQuicksheet()
{
    // At 1280 x 800 one unit is 8 px.
    Sheet s (1280, 800);
    s.header ("Fader Quicksheet", "Motorised faders");
    auto& g = s.g;

    const float slotTop = s.u (16.0f), slotH = s.u (62.0f), slotW = s.u (7.0f);
    // Cap positions from 0 (bottom) to 1 (top), one per fader.
    const float positions[] = { 0.15f, 0.45f, 0.75f, 0.6f, 0.3f, 0.9f, 0.5f, 0.2f };
    for (int i = 0; i < 8; ++i)
        drawFader (g, juce::Rectangle<float> (s.u (6.0f) + (float) i * s.u (10.0f), slotTop, slotW, slotH), positions[i],
                   i == 2 ? orange : juce::Colour (0xff8a8a8a));

    // The text column runs from 88 units to a 4-unit right margin: 1280 - 736 = 544 px wide.
    const auto text = juce::Rectangle<float> (s.u (88.0f), slotTop, 1280.0f - s.u (92.0f), slotH);
    g.setColour (ink);
    g.setFont (juce::Font (s.u (3.2f), juce::Font::bold));
    g.drawText ("Touch to take over", text.withHeight (s.u (5.0f)), juce::Justification::centredLeft);
    g.setFont (juce::Font (s.u (2.4f)));
    g.drawFittedText ("The faders follow the automation while a channel reads. Touch a fader cap to take over: the motor lets go "
                      "and your move is written in Touch or Latch. Calibrate the faders from the setup page when a fader "
                      "stops short of its end.",
                      text.withTrimmedTop (s.u (6.0f)).toNearestInt(), juce::Justification::topLeft, 10, 1.0f);
    s.footer ("Fader quicksheet");
    return s.image;
}

juce::Image drawPdfIcon()
{
    // A transparent ARGB square, so that only the filled shape shows.
    juce::Image image (juce::Image::ARGB, 350, 350, true);
    juce::Graphics g (image);

    // A page with a folded corner and "PDF" cut out of it, so that the shape
    // still reads when the button tints the whole icon in one colour.
    juce::Path page;
    page.startNewSubPath (55.0f, 15.0f);
    page.lineTo (225.0f, 15.0f);
    page.lineTo (295.0f, 85.0f);
    page.lineTo (295.0f, 335.0f);
    page.lineTo (55.0f, 335.0f);
    page.closeSubPath();

    juce::Path fold;
    fold.startNewSubPath (225.0f, 15.0f);
    // The fold triangle lies inside the page outline, below its cut corner.
    fold.lineTo (225.0f, 85.0f);
    fold.lineTo (295.0f, 85.0f);
    fold.closeSubPath();
    page.addPath (fold);

    juce::GlyphArrangement letters;
    // One line, fitted into the 200 x 120 box and shrunk if the glyphs at 110 px would not fit.
    letters.addFittedText (juce::Font (110.0f, juce::Font::bold), "PDF", 75.0f, 150.0f, 200.0f, 120.0f,
                           juce::Justification::centred, 1);
    juce::Path text;
    letters.createPath (text);
    page.addPath (text);
    // With even-odd filling, the fold and the letters, each covered twice, become holes in the
    // page, while the enclosed parts of letters such as P and D, covered three times, are filled
    // again.
    page.setUsingNonZeroWinding (false);

    g.setColour (juce::Colours::white);
    g.fillPath (page);
    return image;
}
} // namespace

namespace MaintenanceArtwork
{
// Each accessor renders its sheet only once, on its first call, and reuses that image afterwards.
juce::Image referenceChart()  { static const juce::Image image = drawReferenceChart(); return image; }
juce::Image quickStartPage1() { static const juce::Image image = drawQuickStart (1); return image; }
juce::Image quickStartPage2() { static const juce::Image image = drawQuickStart (2); return image; }
juce::Image faderQuicksheet() { static const juce::Image image = drawFaderQuicksheet(); return image; }
juce::Image pdfIcon()         { static const juce::Image image = drawPdfIcon(); return image; }
} // namespace MaintenanceArtwork

#include "mixview/FaderSlider.h"
#include "mixview/RepaintGatherer.h"
#include "mixview/StripDrawing.h"
#include <cmath>

namespace
{
constexpr int readMode = 3;

// The trim modes play the DAW's level back with an offset, so they show it.
bool isTrimMode (int mode) { return mode >= 5 && mode <= 7; }

// Whole percent, rounded half up after truncation to tenths.
int wholePercent (float level) { return ((int) std::trunc (level * 10.0f) + 5) / 10; }
} // namespace

FaderSlider::FaderSlider (int strip) : stripIndex (strip)
{
    setInterceptsMouseClicks (false, false);
    // Not opaque, though the body covers the widget: each opaque strip would be
    // cut out of the painting of every strip before it on the page, which costs
    // more than the black beneath.
    updateColours (0);
}

void FaderSlider::updateColours (int)
{
    static const juce::uint32 palettes[][4] = {
        { 0xFFE4E4E4, 0xFF8F8F8F, 0xFFFFFF9B, 0xFFFFFF9B },
        { 0xFF00E400, 0xFF268F26, 0xFFFFFFFF, 0xFFFFFFFF },
        { 0xFF028DFF, 0xFF0063B5, 0xFFFFFF9B, 0xFFFFFF9B },
    };
    const auto& palette = palettes[colourScheme == 0 ? 0 : (colourScheme == 3 ? 2 : 1)];
    for (int i = 0; i < 4; ++i)
        colours[i] = juce::Colour (palette[i]);
    repaint();
}

void FaderSlider::paint (juce::Graphics& g)
{
    const auto W = (float) getWidth();
    const auto H = (float) getHeight();

    // The body's outline is its own colour and lies in and beyond its edge: a plain fill draws the same.
    g.fillAll (juce::Colour (bodyColour));

    const auto bar = colours[(stripIndex & 1) != 0 ? 1 : 0];
    if (compareDisplay == 0)
        paintSingleBar (g, W, H, bar);
    else if (showBars)
        paintTwoBars (g, W, H, bar);
    else
        paintNullMarker (g, W, H, bar);
}

void FaderSlider::setLevel (float percent) { moveLevels (percent, dawLevel); }
void FaderSlider::setDawLevel (float percent) { moveLevels (level, percent); }

void FaderSlider::takeDisplaySettingsFrom (const FaderSlider& old)
{
    dawLevel = old.dawLevel;
    compareDisplay = old.compareDisplay;
    showBars = old.showBars;
    readShowsConsole = old.readShowsConsole;
    groupDisplay = old.groupDisplay;
    linkDisplay = old.linkDisplay;
    repaint();
}

void FaderSlider::moveLevels (float newLevel, float newDawLevel)
{
    if (newLevel == level && newDawLevel == dawLevel)
        return;
    const auto area = areaChangedBy (newLevel, newDawLevel);
    level = newLevel;
    dawLevel = newDawLevel;
    if (area.isEmpty())
        return;
    if (gatherer != nullptr && gatherer->isGathering())
        gatherer->add (area + getPosition());
    else
        repaint (area);
}

juce::Rectangle<int> FaderSlider::areaChangedBy (float newLevel, float newDawLevel) const
{
    if (compareDisplay != 0)
        return newLevel == level && newDawLevel == dawLevel ? juce::Rectangle<int>() : getLocalBounds();

    const auto before = singleBarHeight (level, dawLevel);
    const auto after = singleBarHeight (newLevel, newDawLevel);
    if (before == after)
        return {};

    // The bar's edge reaches a pixel beyond its top; one more row each side for rounding.
    const auto H = getHeight();
    const auto top = H - juce::jmax (before, after) - 2;
    const auto bottom = H - juce::jmin (before, after) + 2;
    return getLocalBounds().getIntersection ({ 0, top, getWidth(), bottom - top });
}

bool FaderSlider::showsDawLevel() const
{
    return isTrimMode (automationMode) || (automationMode == readMode && ! readShowsConsole);
}

int FaderSlider::singleBarHeight (float consoleLevel, float daw) const
{
    // Beyond the widget the bar looks the same however far it reaches.
    const auto H = (float) getHeight();
    const auto b = std::trunc ((showsDawLevel() ? daw : consoleLevel) * H / 100.0f);
    return (int) juce::jlimit (-1.0f, H + 1.0f, b);
}

void FaderSlider::paintSingleBar (juce::Graphics& g, float W, float H, juce::Colour bar) const
{
    const auto b = (float) singleBarHeight (level, dawLevel);
    g.setColour (bar);
    fillAndOutline (g, 0.0f, H - b, W, b);
    paintHighlight (g, W, H, 0.5f);
}

void FaderSlider::paintTwoBars (juce::Graphics& g, float W, float H, juce::Colour bar) const
{
    const auto a = std::trunc (level * H / 100.0f);
    const auto d = std::trunc (dawLevel * H / 100.0f);

    if (std::abs (level - dawLevel) > 0.9f)
    {
        g.setColour (bar);
        fillAndOutline (g, 0.45f * W, H - d, 0.35f * W, d);
        g.setColour (juce::Colour (consoleBarColour));
        fillAndOutline (g, 0.0f, H - a, 0.35f * W, a);
        return;
    }

    const auto b = isTrimMode (automationMode) ? d : a;
    g.setColour (bar);
    fillAndOutline (g, 0.0f, H - b, W, b);
    paintHighlight (g, W, H, 1.0f);
}

void FaderSlider::paintNullMarker (juce::Graphics& g, float W, float H, juce::Colour bar) const
{
    const auto A = wholePercent (level);
    const auto followsDaw = automationMode == readMode || isTrimMode (automationMode);
    const auto D = followsDaw ? wholePercent (dawLevel) : A;

    // The bar reaches the top at 97 %.
    const auto b = (float) A * H / 97.0f;
    g.setColour (bar);
    fillAndOutline (g, 0.0f, H - b, W, b);

    const auto y = H - (float) D * H / 97.0f;
    if (A == D)
    {
        g.setColour (colours[3]);
        g.setOpacity (0.75f);
        g.drawLine (0.0f, y, W, y, 4.0f);
        return;
    }

    // The triangle points at the DAW's level from the side the fader must move away from.
    const auto tip = A > D ? y - 0.5f * W : y + 0.5f * W;
    juce::Path triangle;
    triangle.addTriangle (0.5f * W, y, 0.0f, tip, W, tip);
    g.setColour (colours[2]);
    g.setOpacity (1.0f);
    fillAndOutline (g, triangle);
    g.drawLine (0.0f, y, W, y, 1.0f);
}

void FaderSlider::paintHighlight (juce::Graphics& g, float W, float H, float thickness) const
{
    if (! highlighted || (groupDisplay == 0 && linkDisplay == 0))
        return;
    g.setColour (juce::Colour (0xFFFFFFFF));
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, W, H), thickness);
}

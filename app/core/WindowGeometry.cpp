/*
 * Reads and writes the main window's four geometry elements in the settings file, and fits a
 * stored geometry onto the available displays. readFrom and storeInto both start from
 * SettingsFile::parseSettingsRoot, so a missing or foreign file gives the defaults or stays
 * untouched. storeInto only updates elements the file already holds, which keeps the file's layout
 * as it is. keptUsable works on a copy and never touches the file.
 */
#include "core/WindowGeometry.h"
#include "core/SettingsFile.h"
#include "common/SafeFileWriter.h"

namespace
{
// Pairs an element's tag with the attribute that holds its value; both are matched exactly as
// written.
struct GeometryElement { const char* element; const char* attribute; };

constexpr GeometryElement xElement      { "WINDOWXPOSITION", "windowXPosition" };
constexpr GeometryElement yElement      { "WINDOWYPOSITION", "windowYPostion" };
constexpr GeometryElement widthElement  { "WINDOWWIDTH", "windowWidth" };
constexpr GeometryElement heightElement { "WINDOWHEIGHT", "windowHeight" };

// An element that is present but lacks its attribute reads as 0, not as whenAbsent.
int readElement (const juce::XmlElement& root, GeometryElement e, int whenAbsent)
{
    if (auto* child = root.getChildByName (e.element))
        return child->getIntAttribute (e.attribute, 0);
    return whenAbsent;
}
} // namespace

WindowGeometry WindowGeometry::readFrom (const juce::File& settingsFile)
{
    auto xml = SettingsFile::parseSettingsRoot (settingsFile);
    if (xml == nullptr)
        return {};

    WindowGeometry g;
    g.x = readElement (*xml, xElement, 0);
    g.y = readElement (*xml, yElement, 0);
    g.width = readElement (*xml, widthElement, 1024);
    g.height = readElement (*xml, heightElement, 760);
    return g;
}

bool WindowGeometry::storeInto (const juce::File& settingsFile) const
{
    auto xml = SettingsFile::parseSettingsRoot (settingsFile);
    if (xml == nullptr)
        return false;

    // Missing elements are not created, so a file without window elements still has none after a
    // store.
    auto set = [&xml] (GeometryElement e, int value)
    {
        if (auto* child = xml->getChildByName (e.element))
            child->setAttribute (e.attribute, value);
    };
    set (widthElement, width);
    set (heightElement, height);
    set (xElement, x);
    set (yElement, y);
    return SafeFileWriter::writeXml (settingsFile, *xml);
}

WindowGeometry WindowGeometry::keptUsable (const juce::Array<juce::Rectangle<int>>& displayAreas,
                                           int minimumWidth, double fixedAspectRatio) const
{
    WindowGeometry g = *this;
    if (displayAreas.isEmpty())
        return g;

    // The display with the largest area decides both the fit and where an off-screen window is
    // moved.
    auto largest = displayAreas.getFirst();
    for (auto& a : displayAreas)
        if (a.getWidth() * a.getHeight() > largest.getWidth() * largest.getHeight())
            largest = a;

    const bool tooSmall = g.width < minimumWidth || g.height < 1;
    const bool tooLarge = g.width > largest.getWidth() || g.height > largest.getHeight();
    // Example: minimumWidth 800, ratio 1.6, largest display 1920x1080, stored 0x0: tooSmall, w =
    // 800, h = round(800 / 1.6) = 500, which fits.
    if (tooSmall || tooLarge)
    {
        int w = juce::jlimit (minimumWidth, juce::jmax (minimumWidth, largest.getWidth()),
                              tooSmall ? juce::jmax (minimumWidth, g.width) : g.width);
        int h = juce::roundToInt (w / fixedAspectRatio);
        // When the height from the ratio is too tall, the height is capped and the width
        // recomputed from it, though never below minimumWidth.
        if (h > largest.getHeight())
        {
            h = largest.getHeight();
            w = juce::jmax (minimumWidth, juce::roundToInt (h * fixedAspectRatio));
        }
        g.width = w;
        g.height = h;
    }

    // Any overlap with any display counts as visible, so a window partly on a smaller screen stays
    // where it is.
    bool visible = false;
    for (auto& a : displayAreas)
        if (a.intersects (g.toRectangle()))
            visible = true;

    if (! visible)
    {
        // Only the shifted position is taken; the size worked out above is kept.
        const auto moved = g.toRectangle().constrainedWithin (largest);
        g.x = moved.getX();
        g.y = moved.getY();
    }
    return g;
}

/*
 * Reads, writes and compares the controller's XML settings, where each value is one child element
 * of the root carrying one attribute from the Element table. parseSettingsRoot loads and checks
 * the file, and load turns the root into range-checked values with a result code. buildSaved and
 * buildDefaults produce roots to write, compare tells whether a stored root differs from the
 * running values, and toText serialises one.
 */
#include "core/SettingsFile.h"
#include "common/SafeFileWriter.h"
#include "common/SafeXml.h"

namespace SettingsFile
{
namespace
{
struct Element { const char* tag; const char* attribute; };

constexpr Element versionElement   { "CORVALAVERSION", "Version" };
constexpr Element sizeElement      { "SYSTEMSIZE", "Size" };
constexpr Element typeElement      { "SYSTEMTYPE", "Type" };
constexpr Element modeElement      { "SYSTEMMODE", "Mode" };
constexpr Element portElement      { "UDPTXPORT", "Port" };
constexpr Element toleranceElement { "TOLERANCE", "Tolerance" };
constexpr const char* snapTag = "SNAPLOCATION";
constexpr const char* recallSnapAttribute = "RecallSnap";
constexpr const char* mixSnapAttribute = "MixSnap";
constexpr Element highScoreElement { "SYSTEMHIGHSCORE", "Highscore" };
constexpr Element lastFaderElement { "LASTFADER", "LastFader" };
constexpr Element lastBankElement  { "LASTBANK", "LastBank" };
constexpr Element lastSectionElement { "LASTSECTION", "LastSection" };
constexpr Element widthElement     { "WINDOWWIDTH", "windowWidth" };
constexpr Element heightElement    { "WINDOWHEIGHT", "windowHeight" };
constexpr Element xElement         { "WINDOWXPOSITION", "windowXPosition" };
constexpr Element yElement         { "WINDOWYPOSITION", "windowYPostion" };

template <typename Value>
void add (juce::XmlElement& root, Element e, const Value& value)
{
    root.createNewChildElement (e.tag)->setAttribute (e.attribute, value);
}

int intOf (const juce::XmlElement& e, const char* attribute)
{
    // A missing attribute reads as 0, so a SYSTEMSIZE element without Size fails isValidSize.
    return e.getIntAttribute (attribute, 0);
}

bool isValidSize (int size) { return size >= 1 && size <= maxSystemSize; }
} // namespace

double validTolerance (double percent)
{
    // Only 0 < percent < 10.1 passes: 0, negatives and anything from 10.1 up fall back to 2.0, so
    // 12 gives 2.0 while 3 stays 3.
    return (percent > 0.0 && percent < 10.1) ? percent : 2.0;
}

int normalisedConsoleType (int value)
{
    // Any negative type becomes notConfigured; other values pass through unchanged.
    return value < 0 ? notConfigured : value;
}

std::unique_ptr<juce::XmlElement> parseSettingsRoot (const juce::File& file)
{
    // An empty path, a missing file, a parse failure (which is logged) and a different root tag
    // all give nullptr, so the caller cannot tell them apart.
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return nullptr;

    auto parsed = SafeXml::parseFile (file);
    if (parsed.root == nullptr)
    {
        juce::Logger::writeToLog (file.getFullPathName() + " refused: " + parsed.error);
        return nullptr;
    }
    if (! parsed.root->hasTagName (rootTag))
        return nullptr;
    return std::move (parsed.root);
}

std::unique_ptr<juce::XmlElement> buildSaved (const RunningValues& v, std::optional<juce::Rectangle<int>> window)
{
    auto root = std::make_unique<juce::XmlElement> (rootTag);
    add (*root, versionElement, v.version);
    add (*root, sizeElement, v.systemSize);
    add (*root, typeElement, v.consoleType);
    // Only the low byte of the mode is written, matching the 0xff mask in load and compare.
    add (*root, modeElement, v.systemMode & 0xff);
    // The port is derived from the console type rather than stored on its own.
    add (*root, portElement, portBase + v.consoleType);
    add (*root, toleranceElement, v.tolerance);
    auto* snap = root->createNewChildElement (snapTag);
    snap->setAttribute (recallSnapAttribute, v.recallSnapFolder);
    snap->setAttribute (mixSnapAttribute, v.mixSnapFolder);
    add (*root, highScoreElement, v.highScore);
    add (*root, lastFaderElement, v.lastFader);
    add (*root, lastBankElement, v.lastBank);
    add (*root, lastSectionElement, v.lastSection);

    if (window.has_value())
    {
        add (*root, widthElement, window->getWidth());
        add (*root, heightElement, window->getHeight());
        add (*root, xElement, window->getX());
        add (*root, yElement, window->getY());
    }
    return root;
}

std::unique_ptr<juce::XmlElement> buildDefaults (const juce::String& runningVersion,
                                                 std::optional<juce::Rectangle<int>> window)
{
    auto root = std::make_unique<juce::XmlElement> (rootTag);
    add (*root, versionElement, runningVersion);
    add (*root, sizeElement, juce::String (defaultSystemSize));
    add (*root, typeElement, juce::String (defaultConsoleType));
    add (*root, modeElement, juce::String (defaultSystemMode));
    // The type is already back at its default when the port is written.
    add (*root, portElement, portBase + defaultConsoleType);
    add (*root, toleranceElement, juce::String ("3"));
    auto* snap = root->createNewChildElement (snapTag);
    snap->setAttribute (recallSnapAttribute, juce::String());
    snap->setAttribute (mixSnapAttribute, juce::String());
    add (*root, highScoreElement, juce::String ("0"));

    // Defaults carry the window size but no position.
    if (window.has_value())
    {
        add (*root, widthElement, window->getWidth());
        add (*root, heightElement, window->getHeight());
    }
    return root;
}

LoadResult load (const juce::XmlElement& root, const juce::String& runningVersion)
{
    LoadResult r;
    // A version mismatch is noted first but stored only at the end, so a result of 2 from
    // invalid() replaces it.
    int flag = 0;
    if (auto* e = root.getChildByName (versionElement.tag))
        if (e->getStringAttribute (versionElement.attribute, "1") != runningVersion)
            flag = 1;

    // Result codes: 0 means all values were read, 1 means valid values under another version, and
    // 2 means an out-of-range value. On 2, fields read before the bad one keep their values and
    // later ones keep their defaults.
    auto invalid = [&r]() -> LoadResult& { r.result = 2; return r; };

    // Absent elements leave r's defaults untouched and are not an error.
    if (auto* e = root.getChildByName (sizeElement.tag))
    {
        const int size = intOf (*e, sizeElement.attribute);
        if (! isValidSize (size))
            return invalid();
        r.systemSize = size;
    }

    if (auto* e = root.getChildByName (typeElement.tag))
    {
        const int type = normalisedConsoleType (intOf (*e, typeElement.attribute));
        if (type > maxConsoleType)
            return invalid();
        r.consoleType = type;
    }

    if (auto* e = root.getChildByName (modeElement.tag))
    {
        // The mode is cut to its low byte before the range check, so 258 loads as 2 while 4 is
        // invalid.
        const int mode = intOf (*e, modeElement.attribute) & 0xff;
        if (mode > 3)
            return invalid();
        r.systemMode = mode;
    }

    if (auto* e = root.getChildByName (toleranceElement.tag))
        r.tolerance = validTolerance (SafeXml::doubleAttribute (*e, toleranceElement.attribute, 0.0));

    if (auto* e = root.getChildByName (snapTag))
    {
        r.recallSnapFolder = e->getStringAttribute (recallSnapAttribute);
        r.mixSnapFolder = e->getStringAttribute (mixSnapAttribute);
    }

    if (auto* e = root.getChildByName (highScoreElement.tag))
        r.highScore = intOf (*e, highScoreElement.attribute);

    if (auto* e = root.getChildByName (lastFaderElement.tag))
        r.lastFader = intOf (*e, lastFaderElement.attribute);

    r.result = flag;
    return r;
}

// Returns 1 when any element present differs from its running value; elements absent from the file
// never count as differences.
int compare (const juce::XmlElement& root, const RunningValues& v)
{
    bool differs = false;
    if (auto* e = root.getChildByName (versionElement.tag))
        differs |= e->getStringAttribute (versionElement.attribute, "1") != v.version;

    // A mask of -1 means the value is compared as read.
    auto compareInt = [&] (Element el, int running, int mask = -1)
    {
        if (auto* e = root.getChildByName (el.tag))
        {
            int value = intOf (*e, el.attribute);
            if (mask != -1)
                value &= mask;
            differs |= value != running;
        }
    };

    compareInt (sizeElement, v.systemSize);
    if (auto* e = root.getChildByName (typeElement.tag))
        differs |= normalisedConsoleType (intOf (*e, typeElement.attribute)) != v.consoleType;
    compareInt (modeElement, v.systemMode & 0xff, 0xff);

    if (auto* e = root.getChildByName (toleranceElement.tag))
        differs |= SafeXml::doubleAttribute (*e, toleranceElement.attribute, 0.0) != v.tolerance;

    if (auto* e = root.getChildByName (snapTag))
        differs |= e->getStringAttribute (recallSnapAttribute) != v.recallSnapFolder
                   || e->getStringAttribute (mixSnapAttribute) != v.mixSnapFolder;

    compareInt (highScoreElement, v.highScore);
    compareInt (lastFaderElement, v.lastFader);
    // LastBank and LastSection take part in the comparison too, so a change to either alone makes
    // the file differ.
    compareInt (lastBankElement, v.lastBank);
    compareInt (lastSectionElement, v.lastSection);
    return differs ? 1 : 0;
}

juce::String toText (const juce::XmlElement& xml)
{
    return SafeFileWriter::xmlText (xml);
}
} // namespace SettingsFile

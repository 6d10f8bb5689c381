/*
 * Tests for SettingsFile. toText gives the exact text layout of buildDefaults. buildSaved's
 * element order and attribute spellings are checked, and load's result codes and reported values
 * are checked over a validation table. compare is checked for each field it detects, and
 * parseSettingsRoot must reject every unusable file. doc wraps a fragment in the corvalaDataTag
 * root that load and compare expect.
 */
#include <gtest/gtest.h>
#include "core/SettingsFile.h"

using namespace SettingsFile;

namespace
{
// The running version; load returns result 1 when the file's version differs.
const juce::String version = " V2.8.2.0 Build Dec 13 2026";

std::unique_ptr<juce::XmlElement> doc (const juce::String& body)
{
    return juce::parseXML ("<corvalaDataTag>" + body + "</corvalaDataTag>");
}
} // namespace

TEST (SettingsFileText, DefaultsLayout)
{
    // nullopt means no window geometry; the expected text uses CRLF line ends and two-space
    // indentation.
    const auto text = toText (*buildDefaults (version, std::nullopt));
    const juce::String expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "\r\n"
        "<corvalaDataTag>\r\n"
        "  <CORVALAVERSION Version=\" V2.8.2.0 Build Dec 13 2026\"/>\r\n"
        "  <SYSTEMSIZE Size=\"96\"/>\r\n"
        "  <SYSTEMTYPE Type=\"0\"/>\r\n"
        "  <SYSTEMMODE Mode=\"3\"/>\r\n"
        "  <UDPTXPORT Port=\"9010\"/>\r\n"
        "  <TOLERANCE Tolerance=\"3\"/>\r\n"
        "  <SNAPLOCATION RecallSnap=\"\" MixSnap=\"\"/>\r\n"
        "  <SYSTEMHIGHSCORE Highscore=\"0\"/>\r\n"
        "</corvalaDataTag>\r\n";
    EXPECT_EQ (text, expected);
}

TEST (SettingsFileText, SavedHoldsEveryElementInOrderWithWindow)
{
    RunningValues v;
    v.version = version;
    v.systemSize = 48;
    v.consoleType = 2;
    v.systemMode = 1;
    v.tolerance = 3.0;
    v.highScore = 300;
    v.lastFader = 17; v.lastBank = 2; v.lastSection = 4;
    // Passing a rectangle appends the four window elements after LASTSECTION.
    auto xml = buildSaved (v, juce::Rectangle<int> (10, 20, 1100, 800));

    juce::StringArray tags;
    for (auto* e : xml->getChildIterator())
        tags.add (e->getTagName());
    EXPECT_EQ (tags.joinIntoString (","),
               "CORVALAVERSION,SYSTEMSIZE,SYSTEMTYPE,SYSTEMMODE,UDPTXPORT,TOLERANCE,SNAPLOCATION,SYSTEMHIGHSCORE,"
               "LASTFADER,LASTBANK,LASTSECTION,WINDOWWIDTH,WINDOWHEIGHT,WINDOWXPOSITION,WINDOWYPOSITION");
    const auto text = toText (*xml);
    // The port is not a RunningValues field: buildSaved writes 9012 here, where the defaults write
    // 9010.
    EXPECT_TRUE (text.contains ("<UDPTXPORT Port=\"9012\"/>"));
    EXPECT_TRUE (text.contains ("<TOLERANCE Tolerance=\"3.0\"/>"));
    // The y attribute is spelled windowYPostion, and the reader and storer elsewhere use that same
    // spelling.
    EXPECT_TRUE (text.contains ("<WINDOWYPOSITION windowYPostion=\"20\"/>"));
    EXPECT_EQ (compare (*xml, v), 0);

    // Without a rectangle no window element is written at all.
    auto noWindow = buildSaved (v, std::nullopt);
    EXPECT_EQ (noWindow->getChildByName ("WINDOWWIDTH"), nullptr);
}

// An expected load outcome; an empty optional means load does not report that value.
struct LoadCase
{
    const char* body;
    int result;
    std::optional<int> size, type, mode;
};

TEST (SettingsFileLoad, ValidationTable)
{
    const juce::String v = "<CORVALAVERSION Version=\"" + version + "\"/>";
    // Result 0 accepts and 2 rejects. A size of 96 passes while 0, 97 and -3 fail. Type 8 rejects
    // the file yet the size 16 read before it is still reported. Negative types come back as -1.
    // Mode 256 comes back as 0 while 4 is rejected. An element with no attribute rejects, and an
    // empty body passes.
    const LoadCase cases[] = {
        { "<SYSTEMSIZE Size=\"96\"/><SYSTEMTYPE Type=\"3\"/><SYSTEMMODE Mode=\"2\"/>", 0, 96, 3, 2 },
        { "<SYSTEMSIZE Size=\"0\"/>", 2, {}, {}, {} },
        { "<SYSTEMSIZE Size=\"97\"/>", 2, {}, {}, {} },
        { "<SYSTEMSIZE Size=\"-3\"/>", 2, {}, {}, {} },
        { "<SYSTEMSIZE Size=\"16\"/><SYSTEMTYPE Type=\"8\"/><SYSTEMMODE Mode=\"1\"/>", 2, 16, {}, {} },
        { "<SYSTEMTYPE Type=\"-1\"/>", 0, {}, -1, {} },
        { "<SYSTEMTYPE Type=\"-7\"/>", 0, {}, -1, {} },
        { "<SYSTEMMODE Mode=\"256\"/>", 0, {}, {}, 0 },
        { "<SYSTEMMODE Mode=\"4\"/>", 2, {}, {}, {} },
        { "<SYSTEMSIZE/>", 2, {}, {}, {} },
        { "", 0, {}, {}, {} },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.body);
        auto xml = doc (v + c.body);
        const auto r = load (*xml, version);
        EXPECT_EQ (r.result, c.result);
        EXPECT_EQ (r.systemSize, c.size);
        EXPECT_EQ (r.consoleType, c.type);
        EXPECT_EQ (r.systemMode, c.mode);
    }
}

TEST (SettingsFileLoad, VersionAndOptionalElements)
{
    auto other = doc ("<CORVALAVERSION Version=\" V2.8.1.0 Build Jan  1 2025\"/><LASTBANK LastBank=\"3\"/>");
    // A version mismatch gives 1 even though LASTBANK is well formed.
    EXPECT_EQ (load (*other, version).result, 1);

    auto noAttribute = doc ("<CORVALAVERSION/>");
    EXPECT_EQ (load (*noAttribute, version).result, 1); // reads as "1"

    auto fader = doc ("<LASTFADER LastFader=\"12\"/><TOLERANCE Tolerance=\"2.5\"/><SNAPLOCATION RecallSnap=\"/a\"/>");
    const auto r = load (*fader, version);
    EXPECT_EQ (r.result, 0);
    EXPECT_EQ (r.lastFader, 12);
    EXPECT_EQ (r.tolerance, 2.5);
    EXPECT_EQ (r.recallSnapFolder, juce::String ("/a"));
    // An absent MixSnap attribute loads as an empty string, and an absent SYSTEMHIGHSCORE leaves
    // highScore unset.
    EXPECT_EQ (r.mixSnapFolder, juce::String());
    EXPECT_FALSE (r.highScore.has_value());
}

TEST (SettingsFileLoad, ToleranceFollowsTheConfigurationPageRule)
{
    // Values above 0 up to 10.05 are kept; 10.1, 0, -1 and text that is not a number all fall back
    // to 2.0.
    const std::pair<const char*, double> cases[] = { { "3", 3.0 }, { "10.05", 10.05 }, { "10.1", 2.0 },
                                                      { "0", 2.0 }, { "-1", 2.0 }, { "abc", 2.0 } };
    for (auto& [text, expected] : cases)
    {
        auto xml = doc (juce::String ("<TOLERANCE Tolerance=\"") + text + "\"/>");
        EXPECT_EQ (load (*xml, version).tolerance, expected) << text;
    }
}

TEST (SettingsFileCompare, DetectsEachDifference)
{
    RunningValues v;
    v.version = version;
    v.tolerance = 2.5;
    v.highScore = 300;
    v.recallSnapFolder = "/r";
    auto base = buildSaved (v, std::nullopt);
    EXPECT_EQ (compare (*base, v), 0);

    // Copies v, changes one field and compares it against the document built from the unchanged v,
    // so a 1 shows that compare sees that single field.
    auto changed = [&] (auto mutate)
    {
        RunningValues w = v;
        mutate (w);
        return compare (*base, w);
    };
    EXPECT_EQ (changed ([] (RunningValues& w) { w.systemSize = 8; }), 1);
    EXPECT_EQ (changed ([] (RunningValues& w) { w.consoleType = -1; }), 1);
    EXPECT_EQ (changed ([] (RunningValues& w) { w.systemMode = 2; }), 1);
    EXPECT_EQ (changed ([] (RunningValues& w) { w.tolerance = 2.6; }), 1);
    EXPECT_EQ (changed ([] (RunningValues& w) { w.mixSnapFolder = "/m"; }), 1);
    EXPECT_EQ (changed ([] (RunningValues& w) { w.highScore = 1; }), 1);
    EXPECT_EQ (changed ([] (RunningValues& w) { w.lastSection = 1; }), 1);
    EXPECT_EQ (changed ([] (RunningValues& w) { w.version = "x"; }), 1);

    // Elements the file lacks are not compared.
    auto sparse = doc ("<SYSTEMSIZE Size=\"96\"/>");
    EXPECT_EQ (compare (*sparse, v), 0);
}

TEST (SettingsFileParse, UnusableFiles)
{
    // A temporary file's path is made into a folder to hold the candidate files.
    auto dir = juce::File::createTempFile ("settings");
    dir.createDirectory();
    auto f = dir.getChildFile ("corvala.cfg");
    EXPECT_EQ (parseSettingsRoot (f), nullptr);                 // missing
    f.createDirectory();
    EXPECT_EQ (parseSettingsRoot (f), nullptr);                 // a folder
    f.deleteRecursively();
    f.replaceWithText ("not xml <<");
    EXPECT_EQ (parseSettingsRoot (f), nullptr);
    f.replaceWithText ("<other/>");
    EXPECT_EQ (parseSettingsRoot (f), nullptr);
    f.replaceWithText ("<corvalaDataTag/>");
    // Any document whose root is corvalaDataTag is accepted, even one with no children.
    EXPECT_NE (parseSettingsRoot (f), nullptr);
    EXPECT_EQ (parseSettingsRoot (juce::File()), nullptr);
    dir.deleteRecursively();
}

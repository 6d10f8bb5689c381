/*
 * Tests SafeXml, which checks bytes before it builds a juce::XmlElement tree. parse and parseFile
 * return a Result holding a root that is null on refusal, plus error text, and both take an
 * optional size bound in bytes. doubleAttribute reads a number or returns the given fallback. The
 * tests cover hostile texts refused within a second, exact depth and size limits, trees equal to
 * JUCE's own on well-formed text, file bounds, and number parsing.
 */
#include <gtest/gtest.h>
#include "common/SafeXml.h"
#include "support/TestEnvironment.h"

#include <chrono>
#include <string>

namespace
{
// For example, ("<a>", "</a>", 2) gives "<a><a></a></a>".
std::string nested (const char* open, const char* close, int depth)
{
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

// The length is passed explicitly, so an embedded zero byte counts as part of the text.
SafeXml::Result parseBytes (const std::string& s) { return SafeXml::parse (s.data(), s.size()); }
} // namespace

// Texts that hang JUCE's XML parser, overflow its stack or make it read past
// the end: each is refused quickly with a reason, and no tree is built.
TEST (SafeXml, HostileTextsAreRefusedWithAReason)
{
    struct Case { const char* name; std::string text; const char* reason; };
    // An empty reason is contained in any string, so those cases check only for some error and no
    // tree.
    const Case cases[] = {
        { "empty processing instruction (the 8-byte hang)", "<g><?" "?>o", "" },
        { "invalid UTF-8", std::string ("<corvalaDataTag>") + '\xff', "UTF-8" },
        { "overlong UTF-8", std::string ("<a b=\"") + "\xc0\xaf" + "\"/>", "UTF-8" },
        { "cut UTF-8 sequence", std::string ("<a>\xe2\x82"), "UTF-8" },
        { "truncated character reference", "<a>&#x", "" },
        { "truncated reference in an attribute", "<a b=\"&#x", "" },
        { "100,000 nested elements", nested ("<a>", "</a>", 100000), "nested deeper than 64" },
        { "entity expansion", "<!DOCTYPE a [<!ENTITY x \"xx\">]><a>&x;</a>", "document type" },
        { "undefined entity", "<a>&x;</a>", "" },
        { "empty", "", "empty" },
        { "text only", "hello", "" },
        { "two roots", "<a/><b/>", "" },
        { "zero byte", std::string ("<a>\0</a>", 8), "" },
    };

    for (const auto& c : cases)
    {
        // Each case must finish within a second, which catches a parse that hangs.
        const auto started = std::chrono::steady_clock::now();
        const auto result = parseBytes (c.text);
        const auto took = std::chrono::steady_clock::now() - started;

        EXPECT_EQ (result.root, nullptr) << c.name;
        EXPECT_TRUE (result.error.isNotEmpty()) << c.name;
        EXPECT_TRUE (result.error.contains (c.reason)) << c.name << ": " << result.error;
        EXPECT_LT (took, std::chrono::seconds (1)) << c.name;
    }
}

TEST (SafeXml, DepthAndSizeBoundsAreExact)
{
    // The depth limit is inclusive: defaultMaxDepth is accepted and one more level is refused.
    EXPECT_NE (parseBytes (nested ("<a>", "</a>", SafeXml::defaultMaxDepth)).root, nullptr);
    EXPECT_EQ (parseBytes (nested ("<a>", "</a>", SafeXml::defaultMaxDepth + 1)).root, nullptr);

    const std::string text = "<a>" + std::string (100, 'x') + "</a>";
    // The text is 3 + 100 + 4 = 107 bytes; a bound of 107 accepts it and 106 refuses it.
    EXPECT_NE (SafeXml::parse (text.data(), text.size(), text.size()).root, nullptr);
    EXPECT_TRUE (SafeXml::parse (text.data(), text.size(), text.size() - 1).error.contains ("larger than"));
}

// The tree is the one JUCE's own parser gives for the files the programs write.
TEST (SafeXml, WellFormedTextGivesTheSameTreeAsJuce)
{
    juce::XmlElement written ("corvalaDataTag");
    auto* size = written.createNewChildElement ("SYSTEMSIZE");
    size->setAttribute ("Size", 48);
    auto* snap = written.createNewChildElement ("SNAPLOCATION");
    // The value holds a space, an ampersand, angle brackets, quotes and multi-byte UTF-8, so
    // escaping on write and unescaping on read are both exercised.
    snap->setAttribute ("RecallSnap", "/home/a user/Recall & <mix> \"snaps\" \xc3\xa9t\xc3\xa9");
    written.createNewChildElement ("NOTE")->addTextElement ("a text & more");
    written.createNewChildElement ("EMPTY");

    const auto text = written.toString();
    const auto result = SafeXml::parse (text);
    ASSERT_NE (result.root, nullptr) << result.error;
    // With false, attributes must also appear in the same order.
    EXPECT_TRUE (result.root->isEquivalentTo (&written, false));
    EXPECT_TRUE (result.root->isEquivalentTo (juce::parseXML (text).get(), false));

    // A byte-order mark and a declared encoding other than UTF-8 are accepted.
    const auto withBom = std::string ("\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a x=\"1\"/>");
    const auto bom = parseBytes (withBom);
    ASSERT_NE (bom.root, nullptr) << bom.error;
    EXPECT_EQ (bom.root->getIntAttribute ("x"), 1);
}

TEST (SafeXml, FilesAreReadNoFurtherThanTheBound)
{
    testsupport::ScratchFolder scratch;
    // A missing file reports exactly "missing" rather than an empty error.
    EXPECT_EQ (SafeXml::parseFile (scratch.dir.getChildFile ("none.cfg")).error, "missing");

    const auto big = scratch.dir.getChildFile ("big.cfg");
    big.replaceWithText ("<a>" + juce::String::repeatedString ("x", 5000) + "</a>");
    // 5000 characters plus the 7 tag bytes exceed 1000, so that read is refused; 10000 is enough.
    EXPECT_TRUE (SafeXml::parseFile (big, 1000).error.contains ("larger than"));
    EXPECT_NE (SafeXml::parseFile (big, 10000).root, nullptr);
}

// JUCE's conversion overflows on a long exponent: such text gives the fallback.
TEST (SafeXml, DoubleAttributeTakesOnlyPlainNumbers)
{
    struct Case { const char* text; double expected; };
    // -7 never comes from any accepted text here, so a fallback is plain to see; the 50-digit
    // integer falls back too, even though a double could hold its value.
    const Case cases[] = {
        { "3", 3.0 }, { " 2.5 ", 2.5 }, { "-1.25", -1.25 }, { "2e1", 20.0 }, { "1E-2", 0.01 },
        { "1e99999999999999999999", -7.0 }, { "1e1234", -7.0 }, { "abc", -7.0 }, { "3abc", -7.0 },
        { "", -7.0 }, { ".", -7.0 }, { "1e", -7.0 },
        { "12345678901234567890123456789012345678901234567890", -7.0 },
    };
    for (const auto& c : cases)
    {
        juce::XmlElement e ("T");
        e.setAttribute ("Tolerance", c.text);
        EXPECT_DOUBLE_EQ (SafeXml::doubleAttribute (e, "Tolerance", -7.0), c.expected) << c.text;
    }
    // An element without the attribute also gives the fallback.
    EXPECT_DOUBLE_EQ (SafeXml::doubleAttribute (juce::XmlElement ("T"), "Tolerance", -7.0), -7.0);
}

#include <gtest/gtest.h>
#include "common/BoundedJsonReader.h"
#include "support/LogCapture.h"
#include "support/TestEnvironment.h"

#include <limits>
#include <string>

namespace
{
std::string nested (int depth)
{
    return std::string ((size_t) depth, '[') + std::string ((size_t) depth, ']');
}

std::string nestedObjects (int depth)
{
    std::string s;
    for (int i = 0; i < depth; ++i) s += "{\"a\":";
    return s + "1" + std::string ((size_t) depth, '}');
}

juce::String check (const std::string& s) { return BoundedJsonReader::checkText (s.data(), s.size()); }
} // namespace

// Deep nesting overflows JUCE's recursive parser, a long number overflows its
// integer arithmetic, and broken UTF-8 makes it read past the text: all are
// refused before it sees them, with the reason.
TEST (BoundedJsonReader, TextsJuceCannotParseSafelyAreRefused)
{
    struct Case { const char* name; std::string text; const char* reason; };
    const Case cases[] = {
        { "60,000 nested arrays", nested (60000), "nested deeper than 64" },
        { "65 nested objects", nestedObjects (65), "nested deeper" },
        { "a 20-digit number", "{\"a\": 12345678901234567890}", "integer digits" },
        { "a 19-digit number", "[9999999999999999999]", "integer digits" },
        { "a 20-digit number before a fraction", "[-12345678901234567890.5]", "integer digits" },
        { "a long exponent", "[1e123456]", "exponent" },
        // JUCE reads the character after a minus as a digit, whatever it is.
        { "a minus before an array", "[-[112345678912345678]]", "minus sign" },
        { "a minus at the end", "[-", "minus sign" },
        { "invalid UTF-8", std::string ("{\"a\": \"\xff\"}"), "UTF-8" },
        { "a cut UTF-8 sequence at the end", std::string ("[\"\xe2\x82"), "UTF-8" },
    };
    for (const auto& c : cases)
        EXPECT_TRUE (check (c.text).contains (c.reason)) << c.name << ": " << check (c.text);
}

TEST (BoundedJsonReader, OrdinaryTextPassesTheCheck)
{
    const std::string cases[] = {
        nested (BoundedJsonReader::maxDepth),
        "{\"a\": 123456789012345678, \"b\": -0.30000000000000004, \"c\": 1.5e-300}",
        // Brackets and digits inside strings are text, not structure.
        "{\"a\": \"" + std::string (200, '[') + "12345678901234567890123\\\"]]\"}",
        "[\"\xc3\xa9t\xc3\xa9\"]",
        "[-1, - 2, -0.5e-3, \"-[\"]",
    };
    for (const auto& text : cases)
        EXPECT_TRUE (check (text).isEmpty()) << text.substr (0, 60) << ": " << check (text);

    EXPECT_EQ ((juce::int64) BoundedJsonReader::parseText ("[123456789012345678]")[0], 123456789012345678LL);
}

// A refused file reads as unreadable, is reported once, and stays as it was.
// Converting a double beyond an int's range to int is undefined: such numbers
// arrive clamped, everything else as written.
TEST (BoundedJsonReader, NumbersBeyondAnIntAreClamped)
{
    const auto parsed = BoundedJsonReader::parseText (
        "{\"a\": 1e300, \"b\": [-1e300, 2.5, 2147483647.0], \"c\": {\"d\": 1e9999}, \"e\": 123456789012}");
    constexpr int most = std::numeric_limits<int>::max();
    EXPECT_EQ ((int) parsed["a"], most);
    EXPECT_EQ ((int) parsed["b"][0], -most);
    EXPECT_DOUBLE_EQ ((double) parsed["b"][1], 2.5);
    EXPECT_EQ ((int) parsed["b"][2], most);
    EXPECT_EQ ((int) parsed["c"]["d"], most);
    // Whole numbers keep their 64-bit value.
    EXPECT_EQ ((juce::int64) parsed["e"], 123456789012);
}

TEST (BoundedJsonReader, RefusedFilesReadAsVoidAndAreLeftAlone)
{
    testsupport::ScratchFolder scratch;
    testsupport::LogCapture log;

    const auto deep = scratch.dir.getChildFile ("mixTarget.json");
    deep.replaceWithText (juce::String (nested (300000)));
    const auto deepBefore = deep.loadFileAsString();

    const auto longNumber = scratch.dir.getChildFile ("reel.json");
    longNumber.replaceWithText ("{\"data\": [1234567890123456789012]}");

    const auto big = scratch.dir.getChildFile ("mixConfig.json");
    big.replaceWithText ("{\"blocks\": [], \"pad\": \"" + juce::String::repeatedString ("x", 3000) + "\"}");

    EXPECT_TRUE (BoundedJsonReader::readFile (deep).isVoid());
    EXPECT_TRUE (BoundedJsonReader::readFile (longNumber).isVoid());
    EXPECT_TRUE (BoundedJsonReader::readFile (big, 1000).isVoid());
    EXPECT_TRUE (BoundedJsonReader::readObject (big).isObject());
    EXPECT_TRUE (BoundedJsonReader::readFile (scratch.dir.getChildFile ("missing.json")).isVoid());

    EXPECT_EQ (deep.loadFileAsString(), deepBefore);
    const auto text = log.text();
    EXPECT_TRUE (text.contains ("mixTarget.json refused: nested deeper")) << text;
    EXPECT_TRUE (text.contains ("reel.json refused: a number")) << text;
    EXPECT_TRUE (text.contains ("mixConfig.json refused: larger than 1000 bytes")) << text;
    EXPECT_FALSE (text.contains ("missing.json")) << text;
}

#pragma once

#include <juce_core/juce_core.h>

/** Reads the user's JSON files defensively: a missing, oversized, unreadable
    or malformed file gives a void var instead of an error, so every caller
    falls back to its defaults; the file itself is left as it is.

    The text is checked before JUCE's parser sees it, which recurses once per
    nesting level and overflows on long numbers: valid UTF-8, at most maxDepth
    nested arrays and objects, and no number with more integer digits than
    fit a 64-bit value or a longer exponent than a double has. A refused file
    (other than a missing one) is reported through juce::Logger. */
namespace BoundedJsonReader
{
    /** Largest file any reader accepts; well above every real document. */
    constexpr juce::int64 defaultMaxBytes = 32 * 1024 * 1024;

    /** Far above what any of the programs' own files needs. */
    constexpr int maxDepth = 64;

    /** Integer digits of a number (19 may already overflow a 64-bit value). */
    constexpr int maxIntegerDigits = 18;

    /** Digits of an exponent. */
    constexpr int maxExponentDigits = 4;

    juce::var readFile (const juce::File& file, juce::int64 maxBytes = defaultMaxBytes);

    /** Like readFile, but anything other than a JSON object gives a void var. */
    juce::var readObject (const juce::File& file, juce::int64 maxBytes = defaultMaxBytes);

    /** JSON text from elsewhere (a pipe, a stored property), checked the same
        way; an empty text gives a void var without a report. */
    juce::var parseText (const juce::String& text, const juce::String& whatForLog = "JSON text");

    /** Why the text would be refused, or an empty string when it may be parsed. */
    juce::String checkText (const char* data, size_t size);
}

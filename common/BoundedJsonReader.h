#pragma once

#include <juce_core/juce_core.h>

/** Reads the user's JSON files defensively: a missing, oversized, unreadable
    or malformed file gives a void var instead of an error, so every caller
    falls back to its defaults. */
namespace BoundedJsonReader
{
    /** Largest file any reader accepts; well above every real document. */
    constexpr juce::int64 defaultMaxBytes = 32 * 1024 * 1024;

    juce::var readFile (const juce::File& file, juce::int64 maxBytes = defaultMaxBytes);

    /** Like readFile, but anything other than a JSON object gives a void var. */
    juce::var readObject (const juce::File& file, juce::int64 maxBytes = defaultMaxBytes);
}

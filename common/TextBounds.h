#pragma once

#include <juce_core/juce_core.h>
#include <optional>

/** The checks every reader of outside text makes before a parser sees it:
    a size read from the file itself, never trusted, and valid UTF-8 (JUCE's
    strings assume it and read past the end of a broken sequence). */
namespace TextBounds
{
    /** The file's bytes, or nothing when it is missing, unreadable or larger
        than maxBytes (the file is read no further than maxBytes + 1). */
    std::optional<juce::MemoryBlock> readFile (const juce::File& file, juce::int64 maxBytes,
                                               juce::String* whyRefused = nullptr);

    /** Strict UTF-8: no overlong forms, surrogates, values above U+10FFFF or
        cut sequences. */
    bool isValidUtf8 (const char* data, size_t size) noexcept;

    /** The text of checked bytes (a UTF-8 byte-order mark dropped). */
    juce::String toString (const char* data, size_t size);
}

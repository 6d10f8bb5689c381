#pragma once

#include <juce_core/juce_core.h>

/** Data files are rewritten whole: the text goes to a temporary file in the
    same folder, which then replaces the target by a rename. On failure the
    previous file is left as it was and false is returned. */
namespace SafeFileWriter
{
    bool writeText (const juce::File& target, const juce::String& text);
    bool writeBytes (const juce::File& target, const void* data, size_t numBytes);

    /** JUCE's default XML text format: declaration, two-space indent, line
        wrap at 60, CR LF line ends. */
    bool writeXml (const juce::File& target, const juce::XmlElement& xml);
    juce::String xmlText (const juce::XmlElement& xml);

    /** JUCE's multi-line JSON layout, UTF-8 without a byte-order mark, CR LF. */
    juce::String jsonText (const juce::var& value);
}

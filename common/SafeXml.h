#pragma once

#include <juce_core/juce_core.h>

/** The one way outside XML (the settings file, the plug-in's state, the skin
    files) becomes a juce::XmlElement tree. The text is checked first (size,
    valid UTF-8) and then read by expat, which cannot hang or read out of
    bounds on any input; the tree is built from its events, with the nesting
    depth bounded. Document type declarations, and so entity definitions, are
    refused. JUCE's own XML parser never sees outside text.

    The tree matches what juce::parseXML gives for the same well-formed text:
    elements with their attributes, and text content that is not only white
    space as text elements. */
namespace SafeXml
{
    /** Larger than any file the programs write by far. */
    constexpr size_t defaultMaxBytes = 4 * 1024 * 1024;

    /** Every document the programs write is at most a few levels deep. */
    constexpr int defaultMaxDepth = 64;

    struct Result
    {
        std::unique_ptr<juce::XmlElement> root;
        juce::String error;    // empty when root is set

        explicit operator bool() const noexcept { return root != nullptr; }
    };

    Result parse (const char* data, size_t size,
                  size_t maxBytes = defaultMaxBytes, int maxDepth = defaultMaxDepth);

    Result parse (const juce::String& text,
                  size_t maxBytes = defaultMaxBytes, int maxDepth = defaultMaxDepth);

    /** A missing file gives the error "missing". */
    Result parseFile (const juce::File& file,
                      size_t maxBytes = defaultMaxBytes, int maxDepth = defaultMaxDepth);

    /** A numeric attribute read only when its text is a plain decimal number
        of modest length ("12", "-3.5", "2e3"); anything else, or a missing
        attribute, gives the fallback. JUCE's own conversion overflows on long
        exponents. */
    double doubleAttribute (const juce::XmlElement& element, const juce::String& name, double fallback);
}

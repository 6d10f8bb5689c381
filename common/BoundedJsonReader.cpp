#include "common/BoundedJsonReader.h"

namespace BoundedJsonReader
{
juce::var readFile (const juce::File& file, juce::int64 maxBytes)
{
    if (! file.existsAsFile() || file.getSize() > maxBytes)
        return {};

    juce::var parsed;
    if (juce::JSON::parse (file.loadFileAsString(), parsed).failed())
        return {};
    return parsed;
}

juce::var readObject (const juce::File& file, juce::int64 maxBytes)
{
    auto parsed = readFile (file, maxBytes);
    return parsed.getDynamicObject() != nullptr ? parsed : juce::var();
}
} // namespace BoundedJsonReader

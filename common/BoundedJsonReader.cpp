#include "common/BoundedJsonReader.h"
#include "common/TextBounds.h"

#include <cmath>
#include <limits>

namespace BoundedJsonReader
{
namespace
{
juce::var refused (const juce::String& what, const juce::String& why)
{
    juce::Logger::writeToLog (what + " refused: " + why);
    return {};
}

/** One pass over the text: nesting depth and number literals, outside strings. */
juce::String checkStructure (const char* data, size_t size)
{
    int depth = 0;
    bool inString = false;

    for (size_t i = 0; i < size; ++i)
    {
        const auto c = data[i];

        if (inString)
        {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }

        if (c == '"')
        {
            inString = true;
        }
        else if (c == '[' || c == '{')
        {
            if (++depth > maxDepth)
                return "nested deeper than " + juce::String (maxDepth) + " levels";
        }
        else if (c == ']' || c == '}')
        {
            --depth;
        }
        else if (c == '-')
        {
            // JUCE's parser takes whatever follows a minus (after white space)
            // as the first digit of a number, so only a digit may.
            size_t next = i + 1;
            while (next < size && (data[next] == ' ' || data[next] == '\t' || data[next] == '\r' || data[next] == '\n'))
                ++next;
            if (next >= size || data[next] < '0' || data[next] > '9')
                return "a minus sign without a number";
            i = next - 1;
        }
        else if (c >= '0' && c <= '9')
        {
            // A number: its integer digits, then fraction and exponent.
            size_t integerDigits = 0;
            while (i < size && data[i] >= '0' && data[i] <= '9') { ++integerDigits; ++i; }
            if (integerDigits > (size_t) maxIntegerDigits)
                return "a number with more than " + juce::String (maxIntegerDigits) + " integer digits";

            if (i < size && data[i] == '.')
                for (++i; i < size && data[i] >= '0' && data[i] <= '9'; ++i) {}

            if (i < size && (data[i] == 'e' || data[i] == 'E'))
            {
                ++i;
                if (i < size && (data[i] == '+' || data[i] == '-'))
                    ++i;
                size_t exponentDigits = 0;
                while (i < size && data[i] >= '0' && data[i] <= '9') { ++exponentDigits; ++i; }
                if (exponentDigits > (size_t) maxExponentDigits)
                    return "a number with an exponent of more than " + juce::String (maxExponentDigits) + " digits";
            }
            --i;
        }
    }
    return {};
}

/** Clamps every fractional or exponent number to the range of an int. Readers
    convert numbers to int or float, and converting a double beyond that range
    is undefined; no document of the programs holds such a number. The walk is
    bounded by the nesting depth checked before parsing. */
void boundNumbers (juce::var& value)
{
    if (value.isDouble())
    {
        constexpr double limit = (double) std::numeric_limits<int>::max();
        if (const double d = (double) value; ! (std::abs (d) <= limit))
            value = d > 0.0 ? limit : -limit;
    }
    else if (auto* array = value.getArray())
    {
        for (auto& element : *array)
            boundNumbers (element);
    }
    else if (auto* object = value.getDynamicObject())
    {
        auto& properties = object->getProperties();
        for (int i = 0; i < properties.size(); ++i)
            boundNumbers (*properties.getVarPointerAt (i));
    }
}

juce::var parseChecked (const char* data, size_t size, const juce::String& what)
{
    if (size == 0)
        return {};

    if (const auto why = checkText (data, size); why.isNotEmpty())
        return refused (what, why);

    juce::var parsed;
    if (const auto result = juce::JSON::parse (TextBounds::toString (data, size), parsed); result.failed())
        return refused (what, result.getErrorMessage());
    boundNumbers (parsed);
    return parsed;
}
} // namespace

juce::String checkText (const char* data, size_t size)
{
    if (! TextBounds::isValidUtf8 (data, size))
        return "not valid UTF-8";
    return checkStructure (data, size);
}

juce::var readFile (const juce::File& file, juce::int64 maxBytes)
{
    if (! file.existsAsFile())
        return {};

    juce::String why;
    const auto bytes = TextBounds::readFile (file, maxBytes, &why);
    if (! bytes.has_value())
        return refused (file.getFullPathName(), why);

    return parseChecked (static_cast<const char*> (bytes->getData()), bytes->getSize(), file.getFullPathName());
}

juce::var readObject (const juce::File& file, juce::int64 maxBytes)
{
    auto parsed = readFile (file, maxBytes);
    return parsed.getDynamicObject() != nullptr ? parsed : juce::var();
}

juce::var parseText (const juce::String& text, const juce::String& whatForLog)
{
    if (text.isEmpty())
        return {};
    return parseChecked (text.toRawUTF8(), text.getNumBytesAsUTF8(), whatForLog);
}
} // namespace BoundedJsonReader

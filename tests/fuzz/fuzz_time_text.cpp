// The mix computer's typed times: the parser of "HH:MM:SS:FF" and its short
// forms, the field reader, the clock's format, and the arithmetic on what was
// read. Every field read and every sum or difference stays within the
// magnitude that keeps the next sum from overflowing.
#include "common/TextBounds.h"
#include "mixcomputer/TimeText.h"
#include "Fuzz.h"

namespace
{
bool bounded (const TimeValue& t)
{
    for (const auto field : t)
        if (field < -TimeFields::magnitudeLimit || field > TimeFields::magnitudeLimit)
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto* bytes = reinterpret_cast<const char*> (data);
    if (! TextBounds::isValidUtf8 (bytes, size))
        return 0;

    // Two times typed one after the other, cut at the first line break.
    const auto all = juce::String::fromUTF8 (bytes, (int) size);
    const auto first = all.upToFirstOccurrenceOf ("\n", false, false);
    const auto second = all.fromFirstOccurrenceOf ("\n", false, false);

    const auto current = TimeFields::make (1, 2, 3, 4);
    const auto a = parseTimecodeText (current, first);
    const auto b = parseTimecodeText (a, second);
    TimeFields::readField (first);
    TimeFields::format (a);

    const auto sum = addTimecode (a, b);
    const auto difference = subtractTimecode (a, b);
    if (! bounded (a) || ! bounded (b) || ! bounded (sum) || ! bounded (difference))
        __builtin_trap();
    TimeFields::format (sum);
    TimeFields::format (difference);
    return 0;
}

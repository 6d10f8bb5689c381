#pragma once

#include <juce_core/juce_core.h>
#include <vector>

/** A time of the mix computer: hours, minutes, seconds and frames at 30
    frames a second, in that order. Reading an entry the list lacks gives 0;
    writing one past its end appends (so writing 0..3 in order fills it). */
using TimeValue = std::vector<int>;

namespace TimeFields
{
    enum { hours = 0, minutes = 1, seconds = 2, frames = 3, count = 4 };

    /** Every field read from text, and every result of the arithmetic, stays
        within this magnitude, so no sum or difference of two times overflows. */
    inline constexpr int magnitudeLimit = 1000000;

    int get (const TimeValue&, int index) noexcept;
    void set (TimeValue&, int index, int value);
    TimeValue make (int h, int m, int s, int f);

    /** A field read as the C library's atoi reads it (leading white space, an
        optional sign, the digits up to the first other character, 0 when there
        are none), saturated at magnitudeLimit instead of overflowing. */
    int readField (const juce::String& text) noexcept;

    /** "HH:MM:SS:FF", two digits a field ("0-5" for -5), as the clock shows it. */
    juce::String format (const TimeValue&);
}

/** Reads a typed time ("01:02:03:04", "1:2:3", "2.15", "10000000" …); a text
    that cannot be read gives a copy of currentTime. */
TimeValue parseTimecodeText (const TimeValue& currentTime, const juce::String& text);

/** a + b at 30 frames a second; the day wraps at 24 hours. */
TimeValue addTimecode (const TimeValue& a, const TimeValue& b);

/** a - b at 30 frames a second; the day wraps below 0 hours. */
TimeValue subtractTimecode (const TimeValue& a, const TimeValue& b);

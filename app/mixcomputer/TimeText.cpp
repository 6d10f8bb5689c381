/*
 * Converts and adds hours:minutes:seconds:frames times kept as int vectors. TimeFields reads
 * fields with a default of 0 for missing entries, parses atoi-style with saturation, and formats
 * with two-digit padding. parseTimecodeText turns typed text in several forms into a clamped
 * four-field time. addTimecode and subtractTimecode work from frames up to hours, carrying or
 * borrowing a single unit with the 24/60/60/30 sizes.
 */
#include "mixcomputer/TimeText.h"

namespace TimeFields
{
int get (const TimeValue& t, int index) noexcept
{
    // Any index outside the vector, negative included, reads as 0, so a short vector behaves as if
    // padded with zeros.
    return juce::isPositiveAndBelow (index, (int) t.size()) ? t[(size_t) index] : 0;
}

void set (TimeValue& t, int index, int value)
{
    // Past the end the value is appended rather than placed at the index: set (t, 3, 7) on an
    // empty vector gives { 7 }.
    if (juce::isPositiveAndBelow (index, (int) t.size()))
        t[(size_t) index] = value;
    else
        t.push_back (value);
}

TimeValue make (int h, int m, int s, int f) { return { h, m, s, f }; }

int readField (const juce::String& text) noexcept
{
    auto p = text.getCharPointer();
    while (p.isWhitespace())
        ++p;

    bool negative = false;
    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        ++p;
    }

    juce::int64 value = 0;
    while (p.isDigit())
    {
        // Capping at every digit keeps value * 10 far below int64 overflow; "99999999999" reads as
        // 1000000.
        value = juce::jmin ((juce::int64) magnitudeLimit, value * 10 + (*p - '0'));
        ++p;
    }
    return (int) (negative ? -value : value);
}

juce::String format (const TimeValue& t)
{
    juce::String text;
    for (auto v : t)
        text << (v < 10 ? "0" : "") << v << ":";
    return text.dropLastCharacters (1);
}
} // namespace TimeFields

namespace
{
int saturate (juce::int64 v) noexcept
{
    return (int) juce::jlimit ((juce::int64) -TimeFields::magnitudeLimit, (juce::int64) TimeFields::magnitudeLimit, v);
}

// Indexed by the TimeFields enumerators, so frames are at 3 and hours at 0.
constexpr int unitSizes[] = { 24, 60, 60, 30 };   // hours, minutes, seconds, frames
} // namespace

TimeValue parseTimecodeText (const TimeValue& currentTime, const juce::String& rawText)
{
    using namespace TimeFields;
    const auto text = rawText.trim();
    int h = 0, m = 0, s = 0, f = 0;

    // Colons and dots both split fields; only the last separator decides whether a dot means
    // seconds.frames.
    const auto lastSeparator = text.lastIndexOfAnyOf (":.");
    if (lastSeparator >= 0)
    {
        juce::StringArray fields;
        int start = 0;
        // Running to length inclusive emits the final field, and blank fields count as "0", so
        // "1::3" reads as 1, 0, 3.
        for (int i = 0; i <= text.length(); ++i)
        {
            if (i == text.length() || text[i] == ':' || text[i] == '.')
            {
                auto field = text.substring (start, i);
                fields.add (field.trim().isEmpty() ? juce::String ("0") : field);
                start = i + 1;
            }
        }

        // With a dot last, the fields shift toward frames: "2.15" gives 0:0:2:15 and "1:2.15"
        // gives 0:1:2:15, while "1:2" gives 0:1:2:0.
        const bool dot = text[lastSeparator] == '.';
        auto v = [&] (int i) { return readField (fields[i]); };

        switch (fields.size())
        {
            case 4: h = v (0); m = v (1); s = v (2); f = v (3); break;
            case 3: if (dot) { m = v (0); s = v (1); f = v (2); } else { h = v (0); m = v (1); s = v (2); } break;
            case 2: if (dot) { s = v (0); f = v (1); } else { m = v (0); s = v (1); } break;
            // A separator always yields at least two fields, so only five or more land here.
            default: return currentTime;
        }
    }
    else if (text.length() == 8)
    {
        h = readField (text.substring (0, 2));
        m = readField (text.substring (2, 4));
        s = readField (text.substring (4, 6));
        f = readField (text.substring (6, 8));
    }
    else
    {
        return currentTime;
    }

    // Only the upper end is clamped: 75 minutes becomes 59, while negative fields pass through.
    return make (juce::jmin (h, 23), juce::jmin (m, 59), juce::jmin (s, 59), juce::jmin (f, 29));
}

TimeValue addTimecode (const TimeValue& a, const TimeValue& b)
{
    TimeValue result (TimeFields::count, 0);
    juce::int64 carry = 0;
    // Works from frames up to hours. 10:00:59:20 plus 15 frames gives frames 35, so 5 with a
    // carry; seconds then reach 60, so 0 with a carry; the result is 10:01:00:05.
    for (int i = TimeFields::frames; i >= TimeFields::hours; --i)
    {
        auto v = (juce::int64) TimeFields::get (a, i) + TimeFields::get (b, i) + carry;
        carry = 0;
        // One unit is removed at most, so a field that already exceeds its size stays out of
        // range, and the carry out of hours is dropped (23 + 2 hours gives 1).
        if (v >= unitSizes[i])
        {
            v -= unitSizes[i];
            carry = 1;
        }
        result[(size_t) i] = saturate (v);
    }
    return result;
}

TimeValue subtractTimecode (const TimeValue& a, const TimeValue& b)
{
    TimeValue result (TimeFields::count, 0);
    juce::int64 borrow = 0;
    for (int i = TimeFields::frames; i >= TimeFields::hours; --i)
    {
        auto v = (juce::int64) TimeFields::get (a, i) - TimeFields::get (b, i) - borrow;
        borrow = 0;
        // A negative field borrows once: 0:0:0:0 minus one frame gives 23:59:59:29, and the borrow
        // out of hours is discarded.
        if (v < 0)
        {
            v += unitSizes[i];
            borrow = 1;
        }
        result[(size_t) i] = saturate (v);
    }
    return result;
}

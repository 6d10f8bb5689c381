/*
 * Checks the timecode helpers on the four TimeValue fields: hours, minutes, seconds and frames.
 * parseTimecodeText reads typed text and falls back to a current value. addTimecode and
 * subtractTimecode carry at 30 frames, 60 seconds and 60 minutes and wrap the 24-hour day.
 * TimeFields::format prints the fields. The cases also pin the limits: fields out of range are
 * clamped when read, and repeated sums stay within TimeFields::magnitudeLimit.
 */
#include <gtest/gtest.h>
#include "mixcomputer/TimeText.h"

TEST (TimeText, ReadingsOfTypedTimes)
{
    const TimeValue current { 7, 8, 9, 10 };
    // Colons fill the fields from the left (three fields start at hours, two at minutes), while
    // dots fill them from the right, ending at frames. Eight bare digits split into pairs. A text
    // with one field, five fields or seven digits yields current unchanged.
    const struct { const char* text; TimeValue expected; } cases[] = {
        { "01:02:03:04", { 1, 2, 3, 4 } },
        { "1:2:3", { 1, 2, 3, 0 } },
        { "2.3.4", { 0, 2, 3, 4 } },
        { "5:30", { 0, 5, 30, 0 } },
        { "12.15", { 0, 0, 12, 15 } },
        { "1:2:0", { 1, 2, 0, 0 } },
        { "1:2:", { 1, 2, 0, 0 } },
        { "1::3", { 1, 0, 3, 0 } },
        { "10000000", { 10, 0, 0, 0 } },
        { "99:99:99:99", { 23, 59, 59, 29 } },
        { "  01:00:00:00  ", { 1, 0, 0, 0 } },     // an argument keeps its trailing blank
        { "1:2.3", { 0, 1, 2, 3 } },                // the last separator decides
        { "-5:00", { 0, -5, 0, 0 } },               // no lower limit
        { "1x:2", { 0, 1, 2, 0 } },                 // digits up to the first other character
        { "5", current },
        { "1:2:3:4:5", current },
        { "", current },
        { "1234567", current },
        // A field far beyond int's range saturates instead of overflowing.
        { "99999999999999999999:1", { 0, 59, 1, 0 } },
        { "-99999999999999999999:1", { 0, -TimeFields::magnitudeLimit, 1, 0 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (parseTimecodeText (current, c.text), c.expected) << c.text;
}

TEST (TimeText, AddAndSubtractCarryAndWrapTheDay)
{
    // As a trace, 10:30 + 20:45 = 31:15 wraps to 07:15, and 10:30 - 20:45 borrows a day to give
    // 13:45.
    const struct { TimeValue a, b, sum, difference; } cases[] = {
        { { 0, 0, 0, 0 }, { 0, 0, 0, 1 }, { 0, 0, 0, 1 }, { 23, 59, 59, 29 } },
        { { 23, 59, 59, 29 }, { 0, 0, 0, 1 }, { 0, 0, 0, 0 }, { 23, 59, 59, 28 } },
        { { 0, 0, 59, 20 }, { 0, 0, 0, 15 }, { 0, 1, 0, 5 }, { 0, 0, 59, 5 } },
        { { 10, 0, 0, 0 }, { 1 }, { 11, 0, 0, 0 }, { 9, 0, 0, 0 } },            // missing entries count 0
        { { 10, 30, 0, 0 }, { 20, 45, 0, 0 }, { 7, 15, 0, 0 }, { 13, 45, 0, 0 } },
        { { 0, -5, 0, 0 }, { 0, 0, 0, 0 }, { 0, -5, 0, 0 }, { 23, 55, 0, 0 } },  // negatives carry only one way
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (addTimecode (c.a, c.b), c.sum);
        EXPECT_EQ (subtractTimecode (c.a, c.b), c.difference);
    }

    // The largest readable fields stay within the limit, whatever is added up.
    const auto big = TimeFields::make (0, TimeFields::magnitudeLimit, TimeFields::magnitudeLimit, TimeFields::magnitudeLimit);
    // Without a bound, 5000 additions of big would grow every field far past magnitudeLimit.
    auto t = big;
    for (int i = 0; i < 5000; ++i)
        t = addTimecode (t, big);
    for (auto v : t)
        EXPECT_LE (std::abs (v), TimeFields::magnitudeLimit);
    EXPECT_EQ (subtractTimecode ({ 0, 0, 0, 0 }, big)[1], TimeFields::magnitudeLimit * -1 + 59);
}

TEST (TimeText, FormatPadsEachFieldToTwoDigits)
{
    EXPECT_EQ (TimeFields::format ({ 1, 2, 3, 4 }), "01:02:03:04");
    EXPECT_EQ (TimeFields::format ({ 23, 59, 59, 29 }), "23:59:59:29");
    EXPECT_EQ (TimeFields::format ({ -5, 0, 10, 0 }), "0-5:00:10:00");
    EXPECT_EQ (TimeFields::format ({}), "");
}

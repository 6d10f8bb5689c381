/*
 * Tests a piecewise linear fader law, for two table variants, mapping a gain value to a fader
 * position from 0 to 1010 and back. Breakpoints indexed 0 to 14 pair a position with a gain, and
 * each segment's slope is the gain drop per position between neighbouring breakpoints. dataToDB
 * turns a gain into a position, dBToData turns a position into a gain, and levelText formats a
 * gain as a decibel string.
 */
#include <gtest/gtest.h>
#include "engine/FaderLawTable.h"

namespace
{
// Both variants are built once at namespace scope and shared by every test.
FaderLawTable table (FaderLawTable::Variant variant)
{
    FaderLawTable t;
    t.load (variant);
    return t;
}
const auto tableA = table (FaderLawTable::Variant::tableA);
const auto tableB = table (FaderLawTable::Variant::tableB);

/** A value that converts to exactly this position (searched upward from the next position's value). */
float valueFor (const FaderLawTable& t, uint16_t position)
{
    // The gain for position + 1 is the lower one, so stepping the float upward one ULP at a time
    // reaches position; after 100000 steps the value reached is returned whether or not it
    // matches.
    float v = t.dBToData ((uint16_t) (position + 1));
    for (int step = 0; step < 100000 && t.dataToDB (v) != position; ++step)
        v = std::nextafter (v, 2.0f);
    return v;
}
}

TEST (FaderLawTable, SlopesAreComputedFromTheGains)
{
    EXPECT_FLOAT_EQ (tableA.slopes[0], 0.00214f);
    EXPECT_NEAR (tableA.slopes[13], 0.0001333f, 1e-7f);
    EXPECT_FLOAT_EQ (tableB.slopes[0], 0.0011f);
    EXPECT_NEAR (tableB.slopes[13], 0.0000428571f, 1e-9f);
    EXPECT_EQ (tableB.positions[14], 1010);
    EXPECT_FLOAT_EQ (tableA.gains[14], 0.01f);
    EXPECT_FLOAT_EQ (tableB.gains[14], 0.004f);
}

TEST (FaderLawTable, ValueToPositionAtTheEnds)
{
    for (const auto* t : { &tableA, &tableB })
    {
        EXPECT_EQ (t->dataToDB (1.0f), 0);
        EXPECT_EQ (t->dataToDB (t->gains[0]), 0);
        EXPECT_EQ (t->dataToDB (t->gains[14]), 1010);
        // Anything below the last gain, including zero, NaN and negatives, reads as 915 rather
        // than 1010.
        EXPECT_EQ (t->dataToDB (std::nextafter (t->gains[14], 0.0f)), 915);
        EXPECT_EQ (t->dataToDB (0.0f), 915);
        EXPECT_EQ (t->dataToDB (std::numeric_limits<float>::quiet_NaN()), 915);
        EXPECT_EQ (t->dataToDB (-1.0f), 915);
    }
    EXPECT_EQ (tableA.dataToDB (0.97f), 0);   // above g[0] of table A
}

TEST (FaderLawTable, ValueToPositionTruncatesAtBreakpointsAndBetween)
{
    for (int i = 0; i < FaderLawTable::numBreakpoints; ++i)
        EXPECT_NEAR (tableB.dataToDB (tableB.gains[i]), tableB.positions[i], 1) << "breakpoint " << i;

    // Halfway between positions 10 and 11 of segment 0 reads as the upper one.
    const float halfway = tableB.gains[0] - 10.5f * tableB.slopes[0];
    EXPECT_EQ (tableB.dataToDB (halfway), 10);
}

TEST (FaderLawTable, PositionToValue)
{
    for (const auto* t : { &tableA, &tableB })
    {
        EXPECT_EQ (t->dBToData (0), t->gains[0]);
        EXPECT_EQ (t->dBToData (1), t->gains[0]);
        EXPECT_FLOAT_EQ (t->dBToData (2), t->gains[0] - 2.0f * t->slopes[0]);
        EXPECT_NEAR (t->dBToData (1010), t->gains[14], 1e-6f);
        // Position 1010 lies exactly 210 slopes below gains[13], the start of the last segment.
        EXPECT_EQ (t->dBToData (1010), t->gains[13] - 210.0f * t->slopes[13]);
        // Positions above 1010 up to 1023 give a gain of exactly 0.
        for (uint16_t p = 1011; p <= 1023; ++p)
            EXPECT_EQ (t->dBToData (p), 0.0f);
        EXPECT_EQ (t->dBToData (500), t->gains[10]);
    }
}

TEST (FaderLawTable, RoundTripKeepsThePositionOrTheOneAbove)
{
    for (const auto* t : { &tableA, &tableB })
    {
        for (uint16_t p = 2; p <= 1009; ++p)
        {
            const auto back = t->dataToDB (t->dBToData (p));
            EXPECT_TRUE (back == p || back == p - 1) << "position " << p << " came back as " << back;
        }
        EXPECT_EQ (t->dataToDB (t->dBToData (1)), 0);
    }
    EXPECT_EQ (tableB.dataToDB (tableB.dBToData (1010)), 1010);
    // Table A's computed gain for 1010 reads back as 915 instead of 1010, while table B's reads
    // back as 1010.
    EXPECT_EQ (tableA.dataToDB (tableA.dBToData (1010)), 915);
}

TEST (FaderLawTable, LevelTexts)
{
    // positionToDecibels maps 0 to +10 dB and 1010 to -91 dB, independent of the variant.
    EXPECT_EQ (FaderLawTable::positionToDecibels (0), 10.0f);
    EXPECT_EQ (FaderLawTable::positionToDecibels (1010), -91.0f);

    // The default fader value sits below table B's last gain: the floor.
    EXPECT_EQ (tableB.levelText (0.001f), "-81.5db");
    // Whole values print without a decimal part, as in "10db".
    EXPECT_EQ (tableB.levelText (1.0f), "10db");
    EXPECT_EQ (tableB.levelText (valueFor (tableB, 100)), "0db");
    EXPECT_EQ (tableB.levelText (valueFor (tableB, 115)), "-1.5db");
    EXPECT_EQ (tableB.levelText (valueFor (tableB, 103)), "-0.3db");
    EXPECT_EQ (tableA.levelText (tableA.gains[14]), "-91db");
}

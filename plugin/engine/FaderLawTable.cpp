/*
 * Maps normalised parameter values to console positions and back by linear interpolation between
 * breakpoints, and formats a value as level text. load copies one variant's gains and the shared
 * positions and derives each segment's slope. Both conversions and levelText read only those
 * arrays.
 */
#include "engine/FaderLawTable.h"

#include <cstdio>

namespace
{
constexpr uint16_t breakpointPositions[FaderLawTable::numBreakpoints]
    { 0, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 600, 700, 800, 1010 };

constexpr float gainsA[FaderLawTable::numBreakpoints]
    { 0.96f, 0.853f, 0.75f, 0.655f, 0.56f, 0.465f, 0.37f, 0.31f, 0.25f, 0.19f, 0.129f, 0.099f, 0.068f, 0.038f, 0.01f };

constexpr float gainsB[FaderLawTable::numBreakpoints]
    { 1.0f, 0.945f, 0.709f, 0.531f, 0.396f, 0.299f, 0.224f, 0.168f, 0.126f, 0.094f, 0.071f, 0.04f, 0.022f, 0.013f, 0.004f };
}

void FaderLawTable::load (Variant variant) noexcept
{
    const float* source = variant == Variant::tableA ? gainsA : gainsB;

    for (int i = 0; i < numBreakpoints; ++i)
    {
        gains[i] = source[i];
        positions[i] = breakpointPositions[i];
    }

    // Gains fall as positions rise in both tables, so every slope is positive and no divisor is
    // zero.
    for (int i = 0; i < numSegments; ++i)
        slopes[i] = (gains[i] - gains[i + 1]) / (float) (positions[i + 1] - positions[i]);
}

uint16_t FaderLawTable::dataToDB (float value) const noexcept
{
    if (value > gains[0])
        return positions[0];

    // The first gain at or below value picks segment i-1. For table B, 0.5f stops at i=4 with
    // slope 0.135/50 = 0.0027, so 150 + 0.031/0.0027 truncates to 161.
    for (int i = 1; i < numBreakpoints; ++i)
        if (value >= gains[i])
            return (uint16_t) (int) ((gains[i - 1] - value) / slopes[i - 1] + (float) positions[i - 1]);

    // Below the last gain, zero and NaN included.
    return floorPosition;
}

float FaderLawTable::dBToData (uint16_t position) const noexcept
{
    if (position <= positions[0] + 1)
        return gains[0];

    for (int i = 1; i < numBreakpoints; ++i)
        if (position <= positions[i])
            return gains[i - 1] - (float) (position - positions[i - 1]) * slopes[i - 1];

    return 0.0f;
}

float FaderLawTable::positionToDecibels (uint16_t position) noexcept
{
    return (100.0f - (float) position) / 10.0f;
}

juce::String FaderLawTable::levelText (float value) const
{
    char text[32];
    // Position 161 shows as (100 - 161) / 10, which gives the text -6.1db.
    std::snprintf (text, sizeof (text), "%g", (double) positionToDecibels (dataToDB (value)));
    return juce::String (text) + "db";
}

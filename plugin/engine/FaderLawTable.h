#pragma once

#include <juce_core/juce_core.h>
#include <cstdint>

/** The fader law between raw 10-bit console positions (0 at the top of the
    travel) and the normalised values of the DAW's fader and trim parameters:
    one piecewise-linear curve of 15 breakpoints, in single precision.

    Two variants share the positions and differ in gains. Table B is the one
    this plug-in ships with; table A is kept for the build option that selects
    it. The contents depend only on the variant, so a reload never changes them.
    Read-only after loading, so any thread may convert. */
class FaderLawTable
{
public:
    static constexpr int numBreakpoints = 15;
    static constexpr int numSegments = numBreakpoints - 1;

    /** What a value below the last gain converts to: the curve's floor, not
        the last breakpoint position. */
    static constexpr uint16_t floorPosition = 915;

    enum class Variant { tableA, tableB };

    FaderLawTable() { load (Variant::tableB); }

    /** Writes gains, positions and slopes of one variant in one pass. */
    void load (Variant variant) noexcept;

    /** Normalised parameter value to console position (truncated toward zero). */
    uint16_t dataToDB (float value) const noexcept;

    /** Console position to normalised parameter value. */
    float dBToData (uint16_t position) const noexcept;

    /** The level shown for a position: (100 - position) / 10 dB. */
    static float positionToDecibels (uint16_t position) noexcept;

    /** A parameter value as the text of the fader and trim parameters:
        the level in at most six significant digits followed by "db". */
    juce::String levelText (float value) const;

    float slopes[numSegments] {};
    float gains[numBreakpoints] {};
    uint16_t positions[numBreakpoints] {};
};

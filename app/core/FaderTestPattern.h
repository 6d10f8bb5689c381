#pragma once

#include <juce_core/juce_core.h>
#include <array>
#include <atomic>
#include <functional>

/** The fader test patterns of the mix page's test panel: a square wave,
    a cosine travelling along each bank ("The Wave"), the same wave in pairs
    ("Doubles"), random jumps ("Rand"), or a plain cosine on every fader.

    step() runs on the high-resolution thread; it is given up to six
    opportunities per 31-tick cycle and holds off for five after each step,
    so one step runs per cycle. The panel's switches are published whole
    from the message thread through one atomic word. */
class FaderTestPattern
{
public:
    static constexpr int numStrips = 96;
    static constexpr int bankSize = 8;
    static constexpr int holdAfterStep = 5;
    static constexpr int randEveryPhase = 15;
    static constexpr int maxPosition = 1023;
    static constexpr int squareLow = 51;
    static constexpr int squareHigh = 971;

    /** The test panel's settings in the panel's order: [0] "Fader", [1] "Cuts",
        [2] "Square wave", [3] "The Wave", [4] "Doubles", [5] "Rand", [6] "Speed". */
    enum Switch { faderSwitch = 0, cutSwitch, squareSwitch, waveSwitch, doublesSwitch, randSwitch, speedSwitch, numSwitches };

    struct Switches
    {
        std::array<bool, 6> on {};   // the six switches before the speed
        int speed = 0;

        /** From the panel's list; an entry beyond its end counts as 0. */
        static Switches fromList (const int* values, int count) noexcept;
    };

    /** A strip's move of one step; position 0..1023, cut 0/1. */
    struct Move
    {
        int strip = 0, position = 0, cut = 0;
    };

    /** Pushes a move towards the faders; false when it could not be queued. */
    using Push = std::function<bool (const Move&)>;

    /** Message thread: the panel's settings replace the previous ones whole. */
    void setSwitches (const Switches&) noexcept;
    Switches getSwitches() const noexcept;

    /** One opportunity of the high-resolution cycle. Returns true when a
        step ran (strips moved or held), false while holding off. */
    bool step (int systemSize, const Push& push);

    // Pattern state, kept across runs of the test.
    float testPhase = 0.0f;
    std::array<int, numStrips> testPrevious {};
    juce::int16 testSignal = 0;
    juce::uint16 testHold = 0;

    /** What each strip was last sent; the strip refresh shows them while the test runs. */
    std::array<std::atomic<juce::uint16>, numStrips> testLevel {};
    std::array<std::atomic<juce::uint16>, numStrips> testCut {};

private:
    static juce::uint64 pack (const Switches&) noexcept;
    static Switches unpack (juce::uint64) noexcept;

    std::atomic<juce::uint64> packedSwitches { 0 };
    std::unique_ptr<juce::Random> random;   // the timer thread's own, made on first use
};

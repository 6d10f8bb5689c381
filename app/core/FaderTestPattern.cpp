/*
 * Turns the test panel's settings into fader moves, one round of strips per step. The switches
 * travel as one 64-bit word, with speed in the low 32 bits and the six flags in bits 32 to 37.
 * That way one release store replaces them and one acquire load reads them. Each step advances the
 * phase, runs the first active pattern, masks position and cut by the Fader and Cuts switches, and
 * pushes each strip's move.
 */
#include "core/FaderTestPattern.h"
#include <cmath>

FaderTestPattern::Switches FaderTestPattern::Switches::fromList (const int* values, int count) noexcept
{
    Switches s;
    for (int i = 0; i < (int) s.on.size(); ++i)
        s.on[(size_t) i] = i < count && values[i] != 0;
    s.speed = speedSwitch < count ? values[speedSwitch] : 0;
    return s;
}

juce::uint64 FaderTestPattern::pack (const Switches& s) noexcept
{
    // The uint32 cast keeps the bits of a negative speed, and unpack's cast back to int restores
    // it: -1 goes through 0xffffffff and comes back as -1.
    juce::uint64 word = (juce::uint32) s.speed;
    for (size_t i = 0; i < s.on.size(); ++i)
        if (s.on[i])
            word |= (juce::uint64) 1 << (32 + i);
    return word;
}

FaderTestPattern::Switches FaderTestPattern::unpack (juce::uint64 word) noexcept
{
    Switches s;
    s.speed = (int) (juce::uint32) (word & 0xffffffffu);
    for (size_t i = 0; i < s.on.size(); ++i)
        s.on[i] = ((word >> (32 + i)) & 1) != 0;
    return s;
}

void FaderTestPattern::setSwitches (const Switches& s) noexcept
{
    packedSwitches.store (pack (s), std::memory_order_release);
}

FaderTestPattern::Switches FaderTestPattern::getSwitches() const noexcept
{
    return unpack (packedSwitches.load (std::memory_order_acquire));
}

bool FaderTestPattern::step (int systemSize, const Push& push)
{
    const auto switches = getSwitches();
    const float speed = (float) switches.speed * 0.25f;

    if (testHold != 0)
    {
        --testHold;
        return false;
    }

    // The phase wraps once it passes 1023: at 1024.0 with speed 2 (0.5 per step), it restarts at
    // 0.5.
    testPhase = speed + (testPhase <= 1023.0f ? testPhase : 0.0f);

    const int strips = juce::jlimit (0, numStrips, systemSize);
    const float twoPi = juce::MathConstants<float>::twoPi;
    const float quarterPi = juce::MathConstants<float>::pi / 4.0f;
    // A jump step is one whose whole phase is a multiple of 15: phase 30.7 truncates to 30 and
    // jumps, while 31.2 does not.
    const bool randJumps = (int) testPhase % randEveryPhase == 0;

    // Strips go bank position first, as 0, 8, 16 and so on, then 1, 9, 17 and so on. g also sets
    // each strip's phase offset.
    for (int g = 0; g < bankSize; ++g)
    {
        for (int i = g; i < strips; i += bankSize)
        {
            const auto n = (size_t) i;
            int signal = 0, position = 0, cut = 0;

            auto cosine = [&] (float offset)
            {
                const float a = testPhase / 1023.0f * twoPi + offset;
                signal = (int) (std::cos (a) * 1023.0f * 0.5f);
                position = signal + 511;
                cut = testPrevious[n] < signal ? 1 : 0;
            };

            if (switches.on[squareSwitch])
            {
                // Each bank position shifts the square by 1023*g/8 phase units, so g = 1 adds 127.
                // The upper half of the period sends the high position with cut on.
                const int h = (int) (testPhase + (float) ((1023 * g) >> 3)) % 1023;
                signal = 2 * h - 1023;
                position = h >= 512 ? squareHigh : squareLow;
                cut = h >= 512 ? 1 : 0;
            }
            else if (switches.on[waveSwitch])
            {
                cosine ((float) g * quarterPi);
            }
            else if (switches.on[doublesSwitch])
            {
                cosine ((float) (g >> 1) * quarterPi);
            }
            else if (switches.on[randSwitch])
            {
                // Between jumps nothing is pushed, so the fader stays put. The strip records
                // testSignal, the signal computed for whichever strip ran before it.
                if (! randJumps)
                {
                    testPrevious[n] = testSignal;
                    testHold = holdAfterStep;
                    continue;
                }

                if (random == nullptr)
                {
                    random = std::make_unique<juce::Random>();
                    random->setSeedRandomly();
                }

                // Example: speed 0 gives level 1 and spread 1023, so signal runs 0..1022. Speed 50
                // gives level about 0.511 and spread 778, so signal runs 122..899.
                const float level = (1023.0f - 10.0f * (float) switches.speed) / 1023.0f;
                const auto spread = (juce::uint16) (int) ((2.0f - level) * level * 1023.0f);
                const int r = spread > 0 ? random->nextInt ((int) spread) : 0;
                signal = r - spread / 2 + 511;
                // A speed beyond the panel's range would throw the level off the travel.
                position = juce::jlimit (0, maxPosition, signal);
                cut = testPrevious[n] < signal ? 1 : 0;
            }
            else
            {
                cosine (0.0f);
            }

            testSignal = (juce::int16) signal;

            if (! switches.on[faderSwitch])
                position = 0;
            if (! switches.on[cutSwitch])
                cut = 0;

            // Recorded whether or not the move fits into the queue; stored
            // before the push, whose redraw request announces them.
            testPrevious[n] = signal;
            testLevel[n].store ((juce::uint16) position, std::memory_order_release);
            testCut[n].store ((juce::uint16) cut, std::memory_order_release);
            push ({ i, position, cut });
            testHold = holdAfterStep;
        }
    }
    return true;
}

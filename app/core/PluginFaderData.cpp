/*
 * Turns 512-byte fader-data messages into per-channel state and motor targets. apply() reads the
 * bank mask and walks only the flagged banks. It skips records equal to the last applied words and
 * stores the new words and cut. When the conditions allow, it also queues a motor target and
 * raises the channel's level marker. The lock guards the stored words; cut, target and marker are
 * atomics that the getters read without it.
 */
#include "core/PluginFaderData.h"

std::optional<int> PluginFaderData::targetFor (int mode, int a, int t) noexcept
{
    a &= positionMask;
    t &= positionMask;

    if (mode >= 0 && mode <= 3)
        return a;

    // Worked trim case: mode 6 with a = 500 and t = 100 gives s = 600 and target 500. With t =
    // 650, s = 1150 is above 1050, so the target is 950. With a = 0 and t = 50, s = 50 is below
    // 100, so the target is 0.
    if (mode >= 5 && mode <= 7)
    {
        const int s = a + t;
        if (s > trimUpperLimit) return trimUpperTarget;
        if (s < trimLowerLimit) return 0;
        return s - trimNeutral;
    }

    return std::nullopt;
}

int PluginFaderData::bankMask (const uint8_t* m) noexcept
{
    // Byte 510 is the low mask byte and 511 the high one, and only 12 bits survive: 0x05 and 0x08
    // give 0x805, which is banks 0, 2 and 11.
    return (m[lowMaskOffset] | (m[highMaskOffset] << 8)) & ((1 << numBanks) - 1);
}

PluginFaderData::Result PluginFaderData::apply (const uint8_t* m, const Conditions& conditions, circularBuffer& motorTargets)
{
    Result result;
    if (m == nullptr)
        return result;

    const int mask = bankMask (m);
    // A zero mask means no bank changed, so the lock is not even taken.
    if (mask == 0)
        return result;

    const juce::ScopedLock sl (applyLock);
    // Words and cuts are still stored when this is false, so the stored state keeps up while the
    // motors stay still during a recall or the test pattern.
    const bool driveMotors = conditions.automationOn && conditions.recallIdle && ! conditions.testPatternRunning;

    for (int b = 0; b < numBanks; ++b)
    {
        if ((mask & (1 << b)) == 0)
            continue;

        for (int c = b * bankSize; c < (b + 1) * bankSize; ++c)
        {
            const auto i = (size_t) c;
            const auto A = (uint16_t) (m[4 * c] | (m[4 * c + 1] << 8));
            const auto B = (uint16_t) (m[4 * c + 2] | (m[4 * c + 3] << 8));

            // Unchanged records are skipped, which is why forgetting the stored words makes the
            // next message apply every record.
            if (A == wordA[i] && B == wordB[i])
                continue;

            wordA[i] = A;
            wordB[i] = B;
            const auto cutNow = (uint16_t) ((A & cutBit) != 0 ? 1 : 0);
            cut[i].store (cutNow, std::memory_order_relaxed);
            ++result.recordsApplied;

            if (! driveMotors)
                continue;

            const int mode = conditions.channelMode ? conditions.channelMode (c) : 0;
            const auto t = targetFor (mode, A, B);

            if (t.has_value())
            {
                target[i].store ((uint16_t) *t, std::memory_order_relaxed);
                // Bits 11 and 12 of word A, the level-changed and cut-changed flags, travel with
                // the target as its kind.
                const auto kind = (uint32_t) ((A >> 11) & 3);
                if (motorTargets.push ((uint32_t) c, (uint32_t) *t, cutNow, kind))
                    ++result.targetsQueued;
                else
                    ++result.targetsDropped;
            }

            // Set last with release ordering, so a reader that takes the marker also sees the cut
            // and target stored above.
            levelChanged[i].store (true, std::memory_order_release);
        }
    }

    return result;
}

void PluginFaderData::forgetPluginWords()
{
    const juce::ScopedLock sl (applyLock);
    wordA.fill (0);
    wordB.fill (0);
    for (size_t c = 0; c < (size_t) numChannels; ++c)
    {
        cut[c].store (0, std::memory_order_relaxed);
        target[c].store (0, std::memory_order_relaxed);
        levelChanged[c].store (false, std::memory_order_relaxed);
    }
}

void PluginFaderData::clearStoredWords()
{
    const juce::ScopedLock sl (applyLock);
    wordA.fill (0);
    wordB.fill (0);
}

uint16_t PluginFaderData::getWordA (int channel) const
{
    const juce::ScopedLock sl (applyLock);
    return isChannel (channel) ? wordA[(size_t) channel] : 0;
}

uint16_t PluginFaderData::getWordB (int channel) const
{
    const juce::ScopedLock sl (applyLock);
    return isChannel (channel) ? wordB[(size_t) channel] : 0;
}

bool PluginFaderData::getCut (int channel) const
{
    return isChannel (channel) && cut[(size_t) channel].load (std::memory_order_relaxed) != 0;
}

int PluginFaderData::getTarget (int channel) const
{
    return isChannel (channel) ? target[(size_t) channel].load (std::memory_order_relaxed) : 0;
}

bool PluginFaderData::takeLevelChanged (int channel)
{
    return isChannel (channel) && levelChanged[(size_t) channel].exchange (false, std::memory_order_acquire);
}

void PluginFaderData::markLevelChanged (int channel)
{
    if (isChannel (channel))
        levelChanged[(size_t) channel].store (true, std::memory_order_release);
}

bool PluginFaderData::isLevelChanged (int channel) const
{
    return isChannel (channel) && levelChanged[(size_t) channel].load (std::memory_order_acquire);
}

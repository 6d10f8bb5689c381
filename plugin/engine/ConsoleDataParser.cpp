/*
 * Applies one console-data block to the mirror section by section (channel words, link bytes,
 * automation bytes, registers), each section gated by its change-flag bit unless the whole block
 * is forced, and reports what changed in a ConsoleDataChanges for the engine to act on. Every
 * channel loop is bounded by the clamped system size, so none indexes past the mirror's arrays.
 */
#include "engine/ConsoleDataParser.h"
#include <algorithm>

namespace
{
constexpr std::uint8_t modeOff = 0, modeWrite = 1, modeTrimWrite = 5;

// A negative size gives 0 and skips every channel loop; a size above maxChannels is cut down to
// it.
int clampSystemSize (int systemSize) noexcept
{
    return std::clamp (systemSize, 0, LinkProtocol::maxChannels);
}
}

void ConsoleMirror::resetChannels() noexcept
{
    consolePosition.fill (1000);
    consoleCut.fill (0);
    consoleTouch.fill (0);
    pluginAutoMode.fill (0);
    mapFlags.fill (0);
    linkFlag.fill (0);
    cutWriteEnable.fill (0);
}

bool ConsoleMirror::isLinkedPair (int evenChannel, int systemSize) const noexcept
{
    const auto size = clampSystemSize (systemSize);
    return evenChannel >= 0 && (evenChannel % 2) == 0
           && evenChannel + 1 < size
           && linkFlag[(size_t) evenChannel] != 0;
}

ConsoleDataChanges::Channel ConsoleDataParser::applyChannelWord (int c, std::uint16_t word, ConsoleMirror& m, bool isPlaying) noexcept
{
    using F = ConsoleDataChanges;
    ConsoleDataChanges::Channel out;
    const auto i = (size_t) c;
    const auto w = ChannelWord::decode (word);
    std::uint8_t f = 0;

    // Stored before any field comparison, so parse's skip test sees this word on the next block
    // even when no decoded field differed.
    m.lastChannelWord[i] = word;

    if (w.position != m.consolePosition[i])
    {
        m.consolePosition[i] = w.position;
        out.fields |= F::positionChanged;
        // Only modes that follow the console fader pass a move on to the DAW.
        f = (w.mode == modeOff || w.mode == modeWrite || w.mode == modeTrimWrite) ? queuePosition : 0;
    }

    if (w.cut != m.consoleCut[i])
    {
        m.consoleCut[i] = w.cut;
        out.fields |= F::cutChanged;
        f |= queueCut;
    }

    // The mirror keeps touch as 0 or 1, so any nonzero touch bit counts as touched and only an
    // edge in either direction is queued.
    if (w.touch != 0 && m.consoleTouch[i] == 0)
    {
        m.consoleTouch[i] = 1;
        out.fields |= F::touchChanged;
        f |= queueTouch;
    }
    else if (w.touch == 0 && m.consoleTouch[i] != 0)
    {
        m.consoleTouch[i] = 0;
        out.fields |= F::touchChanged;
        f |= queueTouch;
    }

    if (w.channelSwitch != m.channelSwitch[i])
    {
        m.channelSwitch[i] = w.channelSwitch;
        out.fields |= F::switchChanged;

        // A switch change always updates the mirror, but it is queued for the DAW only while the
        // transport plays.
        if (isPlaying)
            f = (std::uint8_t) (f + queueSwitch);
    }

    if (w.mode != m.pluginAutoMode[i])
    {
        m.pluginAutoMode[i] = w.mode;
        out.fields |= F::modeChanged;
        // Set only when the mode changes, so a channel that stays in trim write does not take its
        // bases again.
        out.enteredTrimWrite = (w.mode == modeTrimWrite);
        f |= queueAllOnModeChange;
    }

    out.queueFlags = f;
    return out;
}

ConsoleDataChanges ConsoleDataParser::parse (const ConsoleDataBlock& block, ConsoleMirror& m, const ParseOptions& options) noexcept
{
    using namespace LinkProtocol;
    ConsoleDataChanges result;
    const auto flags = block.changeFlags();
    const auto whole = options.wholeBlock;
    const auto size = clampSystemSize (options.systemSize);
    const auto wordsEnabled = options.wordsEnabled || whole;

    // 1. Channel words; a whole block is compared field by field, not by word.
    if (((flags & flagChannelWords) != 0 || whole) && wordsEnabled)
    {
        for (int c = 0; c < size; ++c)
        {
            const auto word = block.channelWord (c);

            // In a partial block an unchanged raw word is skipped without decoding; a whole block
            // decodes every channel.
            if (! whole && word == m.lastChannelWord[(size_t) c])
                continue;

            result.channels[(size_t) c] = applyChannelWord (c, word, m, options.isPlaying);
        }
    }

    // 2. Link bytes: copied whole before the first running pass, compared bit 0 after it.
    if ((flags & flagLinkBytes) != 0 || whole)
    {
        for (int c = 0; c < size; ++c)
        {
            const auto b = block.linkByte (c);

            // Before the first running pass the byte is stored unmasked and no change is reported.
            // After it only bit 0 is compared, so a stored 3 read again as 3 becomes 1 and sets
            // mapChanged once.
            if (! wordsEnabled)
            {
                m.mapFlags[(size_t) c] = b;
            }
            else if ((b & 1) != m.mapFlags[(size_t) c])
            {
                m.mapFlags[(size_t) c] = (std::uint8_t) (b & 1);
                result.mapChanged = true;
            }
        }
    }

    // 3. Automation bytes: link flag bit 0, cut-write enable bit 1; managers rerun.
    if ((flags & flagAutomationBytes) != 0 || whole)
    {
        for (int c = 0; c < size; ++c)
        {
            const auto b = block.automationByte (c);
            const auto link = (std::uint8_t) (b & 1);
            const auto cutWrite = (std::uint8_t) ((b >> 1) & 1);
            auto& ch = result.channels[(size_t) c];

            if (link != m.linkFlag[(size_t) c])
            {
                m.linkFlag[(size_t) c] = link;
                ch.fields |= ConsoleDataChanges::linkFlagChanged;
            }

            if (cutWrite != m.cutWriteEnable[(size_t) c])
            {
                m.cutWriteEnable[(size_t) c] = cutWrite;
                ch.fields |= ConsoleDataChanges::cutWriteEnableChanged;
            }
        }

        // Set for any automation section, even when no channel's bits changed.
        result.automationBlock = true;
    }

    // 4. Registers; every register block is answered with one hello.
    if ((flags & flagRegisters) != 0 || whole)
    {
        // A whole block acts as if the selector asked for the whole image, so every image register
        // is reported.
        const int selector = whole ? wholeImageSelector : block.registerSelector();
        auto add = [&result] (int reg, std::uint8_t value)
        {
            // At most 32 writes are recorded; later ones have already updated the mirror but are
            // not reported.
            if (result.numRegisterWrites < (int) result.registerWrites.size())
                result.registerWrites[(size_t) result.numRegisterWrites++] = { (std::uint8_t) reg, value };
        };

        if (selector >= firstImageRegister && selector <= lastImageRegister + 1)
        {
            for (int r = firstImageRegister; r <= lastImageRegister; ++r)
            {
                const auto value = *block.registerByte (r);
                // Sign-extended to match registerValues, so a value byte of 0xFF is stored as -1.
                const auto stored = (int) (std::int8_t) value;

                if (selector == wholeImageSelector || stored != m.registerValues[(size_t) r])
                {
                    m.registerValues[(size_t) r] = stored;
                    add (r, value);
                }
            }
        }
        else if (selector > lastImageRegister + 1)
        {
            // A selector whose value byte would lie past the block names nothing.
            if (const auto value = block.registerByte (selector))
                add (selector, *value);
        }

        // Set for every register section whatever the selector, so even a selector that adds no
        // write gets a hello.
        result.helloNeeded = true;
    }

    return result;
}

/*
 * Builds console-data words from the per-channel atomics, leaving the bit packing to
 * ConsoleChannelWord, and runs the countdown of the announce watchdog.
 */
#include "core/ConsoleState.h"
#include "common/ConsoleChannelWord.h"

juce::uint16 ConsoleState::channelWord (int position, bool cut, int mode, bool touch, bool switchOn) noexcept
{
    return ConsoleChannelWord::encode (position, cut, mode, touch, switchOn);
}

juce::uint16 ConsoleState::channelWord (int channel) const noexcept
{
    if (! isChannel (channel))
        return 0;

    const auto c = (size_t) channel;
    return channelWord (channelPosition[c].load(), channelCut[c].load() != 0, channelMode[c].load(),
                        channelTouch[c].load() != 0, channelSwitch[c].load() != 0);
}

bool ConsoleState::expireAnnounce() noexcept
{
    // With 2 periods left, successive calls return false, false, then true, clearing the announced
    // flag; later calls return false until it is set again.
    if (const auto left = interfaceWatchdog.load(); left != 0)
    {
        interfaceWatchdog.store ((juce::uint8) (left - 1));
        return false;
    }

    if (interfaceAnnounced.load() == 0)
        return false;

    interfaceAnnounced.store (0);
    return true;
}

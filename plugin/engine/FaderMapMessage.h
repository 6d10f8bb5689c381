#pragma once

#include "engine/LinkProtocol.h"
#include <algorithm>
#include <array>
#include <cstdint>

/** The fader-map message: byte c is channel c's fader-map flag byte with bit 1
    set, for channels below the system size; later bytes keep their value. */
class FaderMapMessage
{
public:
    using Bytes = std::array<std::uint8_t, LinkProtocol::faderMapSize>;

    FaderMapMessage() noexcept { clear(); }

    void clear() noexcept { bytes.fill (0); }

    template <typename FlagArray>
    void build (const FlagArray& mapFlags, int systemSize) noexcept
    {
        const auto n = std::min ({ systemSize, (int) mapFlags.size(), LinkProtocol::maxChannels });

        for (int c = 0; c < n; ++c)
            bytes[(size_t) c] = (std::uint8_t) (mapFlags[(size_t) c] | 2);
    }

    const std::uint8_t* data() const noexcept { return bytes.data(); }
    static constexpr std::size_t size() noexcept { return LinkProtocol::faderMapSize; }

    Bytes bytes;
};

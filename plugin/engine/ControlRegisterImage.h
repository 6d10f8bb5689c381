#pragma once

#include "engine/LinkProtocol.h"
#include <array>
#include <cstdint>

/** The persistent control-register image sent to Corvala: byte 0 names the
    register r, byte r holds its value; every other byte keeps what earlier
    sends left. Register 0 is the hello: byte 1 = 0, byte 15 = the link state,
    byte 127 = 1. */
class ControlRegisterImage
{
public:
    using Bytes = std::array<std::uint8_t, LinkProtocol::controlRegisterSize>;

    ControlRegisterImage() noexcept { clear(); }

    void clear() noexcept { bytes.fill (0); }

    /** Writes one register into the image, ready to send. */
    void write (std::uint8_t reg, std::uint8_t value, int connectionState) noexcept;

    const std::uint8_t* data() const noexcept { return bytes.data(); }
    static constexpr std::size_t size() noexcept { return LinkProtocol::controlRegisterSize; }

    Bytes bytes;
};

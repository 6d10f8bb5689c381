#include "engine/ControlRegisterImage.h"

void ControlRegisterImage::write (std::uint8_t reg, std::uint8_t value, int connectionState) noexcept
{
    if (reg == LinkProtocol::registerHello)
    {
        bytes[1] = 0;
        bytes[LinkProtocol::helloLinkStateByte] = (std::uint8_t) (connectionState & 0xff);
        bytes[LinkProtocol::helloMarkerByte] = 1;
    }
    else
    {
        bytes[reg] = value;   // reg is a byte, always inside the 512-byte image
    }

    bytes[0] = reg;
}

#pragma once

#include <cstdlib>

namespace games
{
/** A serve's speed across its main direction, from the C library's
    generator: 300 equally likely values from 11.00 to 13.99 pixels a frame. */
inline float serveSpeed()
{
    return 11.0f + (float) (std::rand() % 300) / 100.0f;
}

/** A serve's direction from a second draw: -1 when odd, +1 when even. */
inline float serveSign()
{
    return (std::rand() % 2) != 0 ? -1.0f : 1.0f;
}
} // namespace games

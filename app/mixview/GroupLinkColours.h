#pragma once

#include <juce_graphics/juce_graphics.h>

/** Colour of group or link number 1..8, shared by both indicators; any
    other number is navy. */
inline juce::Colour groupLinkColour (int number)
{
    static const juce::uint32 colours[] = { 0xFFFFD900, 0xFFFFA21F, 0xFFFF790D, 0xFFFF5205,
                                            0xFFFF0000, 0xFFEB0063, 0xFFA9006F, 0xFF78007A };
    return number >= 1 && number <= 8 ? juce::Colour (colours[number - 1]) : juce::Colour (0xFF000080);
}

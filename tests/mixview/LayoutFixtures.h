#pragma once

#include <juce_core/juce_core.h>
#include <vector>

namespace testsupport
{
/** One block of a hand-written "mixConfig.json": its grid cell, whether it
    spans both rows, and the kinds of its faders (none: out of use). */
struct LayoutBlock
{
    int position = 0;
    bool isLong = false;
    std::vector<int> types;
    int firstTitle = 1;
    juce::String shortLabel = "Input (I)";
};

/** The layout text as the layout editor writes it, CR LF and all. */
inline juce::String layoutJson (const std::vector<LayoutBlock>& blocks)
{
    juce::String text = "{\r\n  \"description\": \"Mix fader config file\",\r\n  \"date\": \"7 Mar 2026\",\r\n  \"blocks\": [";
    for (size_t n = 0; n < blocks.size(); ++n)
    {
        const auto& b = blocks[n];
        text << (n ? "," : "") << "\r\n    {\r\n      \"index\": " << (int) n << ",\r\n      \"position\": " << b.position
             << ",\r\n      \"isLong\": " << (b.isLong ? "true" : "false") << ",\r\n      \"faders\": [";
        for (size_t i = 0; i < b.types.size(); ++i)
            text << (i ? "," : "") << "\r\n        {\r\n          \"title\": " << (b.firstTitle + (int) i)
                 << ",\r\n          \"type\": " << b.types[i] << ",\r\n          \"short\": \"" << b.shortLabel << "\"\r\n        }";
        text << (b.types.empty() ? "]" : "\r\n      ]") << "\r\n    }";
    }
    return text + "\r\n  ]\r\n}";
}

inline std::vector<int> eight (int type) { return std::vector<int> (8, type); }
} // namespace testsupport

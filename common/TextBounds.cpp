/*
 * Reads a file's bytes under a size limit, checks bytes as strict UTF-8 by decoding each
 * multi-byte sequence in full, and turns checked bytes into a string without a leading byte-order
 * mark.
 */
#include "common/TextBounds.h"

namespace TextBounds
{
std::optional<juce::MemoryBlock> readFile (const juce::File& file, juce::int64 maxBytes, juce::String* whyRefused)
{
    auto refuse = [&] (const juce::String& why) -> std::optional<juce::MemoryBlock>
    {
        // The caller may pass no place for the reason, in which case it is only dropped.
        if (whyRefused != nullptr)
            *whyRefused = why;
        return std::nullopt;
    };

    if (! file.existsAsFile())
        return refuse ("missing");

    juce::FileInputStream in (file);
    if (! in.openedOk())
        return refuse ("cannot be opened");

    // The size may change between the check and the read: read one byte past
    // the bound and refuse anything that reaches it.
    juce::MemoryBlock bytes;
    // The limit is clamped to zero so the size_t conversion cannot wrap. With maxBytes 0 an empty
    // file reads as an empty block, and a file with any byte in it is refused.
    const auto limit = (size_t) juce::jmax ((juce::int64) 0, maxBytes);
    if (file.getSize() > maxBytes || in.readIntoMemoryBlock (bytes, (ssize_t) limit + 1) > limit)
        return refuse ("larger than " + juce::String (maxBytes) + " bytes");

    return bytes;
}

bool isValidUtf8 (const char* data, size_t size) noexcept
{
    const auto* p = reinterpret_cast<const unsigned char*> (data);
    size_t i = 0;

    while (i < size)
    {
        const auto c = p[i];
        if (c < 0x80) { ++i; continue; }

        size_t extra = 0;
        uint32_t value = 0, minimum = 0;
        if ((c & 0xe0) == 0xc0)      { extra = 1; value = c & 0x1fu; minimum = 0x80; }
        else if ((c & 0xf0) == 0xe0) { extra = 2; value = c & 0x0fu; minimum = 0x800; }
        else if ((c & 0xf8) == 0xf0) { extra = 3; value = c & 0x07u; minimum = 0x10000; }
        else return false;

        // A lead byte needs extra continuation bytes after it. For a three-byte lead (extra 2)
        // with only itself and one byte left, size - i is 2, so the cut sequence fails.
        if (size - i <= extra)
            return false;

        for (size_t k = 1; k <= extra; ++k)
        {
            if ((p[i + k] & 0xc0) != 0x80)
                return false;
            value = (value << 6) | (p[i + k] & 0x3fu);
        }

        // Overlong forms fail the minimum check: 0xC0 0x80 decodes to 0, which is below 0x80.
        if (value < minimum || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff))
            return false;

        i += extra + 1;
    }
    return true;
}

juce::String toString (const char* data, size_t size)
{
    if (size >= 3 && (unsigned char) data[0] == 0xef && (unsigned char) data[1] == 0xbb && (unsigned char) data[2] == 0xbf)
    {
        data += 3;
        size -= 3;
    }
    return juce::String::fromUTF8 (data, (int) size);
}
} // namespace TextBounds

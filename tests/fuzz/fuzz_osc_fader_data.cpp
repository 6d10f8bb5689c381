// Fader data over OSC: messages of any argument list at "/arkbaseDataOsc",
// packed into the 512-byte block. Each argument is a type byte and 4 bytes.
#include "core/OscFaderData.h"
#include "Fuzz.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    juce::OSCMessage message (OscFaderData::address);

    for (size_t at = 0; at + 5 <= size; at += 5)
    {
        const auto value = (juce::int32) ((uint32_t) data[at + 1] | (uint32_t) data[at + 2] << 8
                                          | (uint32_t) data[at + 3] << 16 | (uint32_t) data[at + 4] << 24);
        switch (data[at] % 4)
        {
            case 0:  message.addInt32 (value); break;
            case 1:  { float f; std::memcpy (&f, &value, 4); message.addFloat32 (f); break; }
            case 2:  message.addString (juce::String (value)); break;
            default: message.addBlob (juce::MemoryBlock (data + at + 1, 4)); break;
        }
    }

    const auto block = OscFaderData::pack (message);
    if (block.getSize() != (size_t) OscFaderData::blockSize)
        __builtin_trap();
    return 0;
}

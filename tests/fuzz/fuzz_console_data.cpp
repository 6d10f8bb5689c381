// The console data Corvala sends the plug-in: any message becomes a block,
// parsed into the mirror block after block with options from the input.
#include "engine/ConsoleDataParser.h"
#include "Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;

    ConsoleMirror mirror;
    ParseOptions options;
    options.systemSize = data[0] & 0x7f;
    options.wordsEnabled = (data[0] & 0x80) != 0;
    ++data;
    --size;

    // Each message is the stretch up to the next 512 bytes; odd sizes included.
    for (int pass = 0; size > 0; ++pass)
    {
        const size_t n = size < 512 ? size : 512;
        if (const auto block = ConsoleDataBlock::fromMessage (data, n))
        {
            options.wholeBlock = pass == 0;
            options.isPlaying = (pass & 1) != 0;
            ConsoleDataParser::parse (*block, mirror, options);
        }
        data += n;
        size -= n;
    }
    return 0;
}

// Corvala's inbound pipes: the byte stream split into 512-byte frames, fed
// in pieces whose sizes come from the input itself.
#include "core/PipeFrameParser.h"
#include "Fuzz.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    PipeFrameParser parser;
    size_t delivered = 0;
    size_t at = 0;

    while (at < size)
    {
        const size_t piece = fuzz::nextPiece (data, size, at);
        parser.feed (data + at, piece, [&] (const uint8_t* payload, size_t n) {
            if (n != PipeFrameParser::payloadSize)
                __builtin_trap();
            uint8_t copy[PipeFrameParser::payloadSize];
            std::memcpy (copy, payload, n);
            ++delivered;
        });
        at += piece;
    }

    if (delivered != parser.getFramesDelivered())
        __builtin_trap();
    return 0;
}

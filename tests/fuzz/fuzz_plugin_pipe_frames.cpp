// The plug-in's inbound pipes: framed messages of any length up to the bound,
// the stream fed in pieces whose sizes come from the input itself.
#include "engine/PipeFrameDecoder.h"
#include "Fuzz.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    PipeFrameDecoder decoder (4096);
    std::vector<uint8_t> copy;

    for (size_t at = 0; at < size;)
    {
        const size_t piece = fuzz::nextPiece (data, size, at);
        decoder.feed (data + at, piece, [&] (const uint8_t* message, size_t n) {
            if (n > 4096)
                __builtin_trap();
            copy.assign (message, message + n);
        });
        if (decoder.bufferedBytes() > 4096 + LinkProtocol::frameHeaderSize)
            __builtin_trap();
        at += piece;
    }
    return 0;
}

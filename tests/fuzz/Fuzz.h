#pragma once

#include <cstddef>
#include <cstdint>

/** libFuzzer's entry point, one per harness. */
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);
/** libFuzzer's optional start, once before the first input. */
extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);

namespace fuzz
{
/** How many bytes of the input to hand over next: taken from the input
    itself, so the fuzzer explores pipes and ports that deliver a stream in
    pieces of every size (1 to 600 bytes). */
inline size_t nextPiece (const uint8_t* data, size_t size, size_t at)
{
    const size_t wanted = 1 + (size_t) data[at] * 600 / 256;
    return wanted < size - at ? wanted : size - at;
}
} // namespace fuzz

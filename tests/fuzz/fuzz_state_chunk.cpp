// The block of bytes a host hands the plug-in to restore: any bytes, read
// into the view settings of systems of every size.
#include "engine/StateChunk.h"
#include "Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size < 1 || size > (size_t) std::numeric_limits<int>::max())
        return 0;

    StateChunk::ViewSettings settings;
    const int systemSize = 8 * (1 + data[0] % 12);
    StateChunk::restore (data + 1, (int) size - 1, systemSize, settings);

    // Whatever was read can be written again.
    StateChunk::write (settings);
    return 0;
}

// The JSON documents: the bounded reader's check and JUCE's parser behind
// it, then the readers of the mix layout in both programs.
#include "common/BoundedJsonReader.h"
#include "engine/ConsoleConfiguration.h"
#include "mixview/MixLayoutFile.h"
#include "Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto* text = reinterpret_cast<const char*> (data);
    if (BoundedJsonReader::checkText (text, size).isNotEmpty())
        return 0;

    const auto parsed = BoundedJsonReader::parseText (juce::String::fromUTF8 (text, (int) size));
    MixLayoutFile::parseRoot (parsed);

    ConsoleConfiguration config;
    config.readLayoutRoot (parsed);

    juce::JSON::toString (parsed, true);
    return 0;
}

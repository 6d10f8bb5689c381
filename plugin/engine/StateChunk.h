#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <cstdint>

/** The block of bytes the host keeps with its project: the plug-in's own view
    and switch settings and the channel titles, no parameter values.

    Layout: the magic "VC2!" (0x21324356 little-endian), the little-endian
    length L of the XML text, L bytes of XML on one line, one zero byte.
    The element is "QUONArkbasePlugin". */
namespace StateChunk
{
    inline constexpr const char* elementName = "QUONArkbasePlugin";
    inline constexpr int maxPluginSize = 462;
    inline constexpr int maxTitles = 96;

    /** What the chunk carries, named as the processor's members. */
    struct ViewSettings
    {
        uint8_t globalRwAutoState = 15;
        uint8_t bank = 0;
        uint8_t viewSize = 8;
        uint8_t readVolSwitch = 1, readCutSwitch = 1, writeVolSwitch = 1, writeCutSwitch = 1, readTrimSwitch = 1;
        int pluginSize = 0;
        juce::StringArray labelTitles;
        juce::StringArray panelLabels;
    };

    /** The chunk's bytes for these settings. */
    juce::MemoryBlock write (const ViewSettings& settings);

    /** The text of the title list as it sits in "LABELTITLES". */
    juce::String titlesToXml (const juce::StringArray& titles);

    /** Reads a chunk into settings. A chunk it does not recognise (too short,
        wrong magic, no length, not XML, another element) returns false and
        leaves settings untouched. The view size is held to the system size
        and the bank reset to 0 whenever bank * 8 + view size would pass it;
        at most 96 titles are taken, and the panel labels are replaced. */
    bool restore (const void* data, int sizeInBytes, int systemSize, ViewSettings& settings);
}

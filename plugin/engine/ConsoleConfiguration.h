#pragma once

#include <juce_core/juce_core.h>
#include "common/SafeXml.h"
#include <cstdint>

/** What the plug-in learns from Corvala's files when it is created: the
    system size and console type from the settings file "corvala.cfg", and the
    type and title of every fader from the mix layout "mixConfig.json".

    Both are read through the bounded readers. Reading never writes either file. A missing or bad settings file leaves the
    plug-in not configured: console type 0xFF and eight channels. */
struct ConsoleConfiguration
{
    static constexpr int maxChannels = 96;
    static constexpr uint8_t notConfiguredType = 0xFF;
    static constexpr uint8_t notConfiguredSize = 8;

    uint8_t systemSize = notConfiguredSize;
    uint8_t consoleType = notConfiguredType;
    juce::Array<int> faderTypes, faderTitles;

    bool isConfigured() const noexcept { return consoleType != notConfiguredType; }

    /** Fader type and title of a channel; a channel past the layout's end
        counts as type 0, title 0. */
    int faderType (int channel) const noexcept { return faderTypes[channel]; }
    int faderTitle (int channel) const noexcept { return faderTitles[channel]; }

    /** Reads the size and type from the settings XML text. A size outside
        1..96, a type of -1 (or outside a byte) or a foreign root element
        leaves the configuration not configured. */
    void readSettings (const juce::String& xmlText);
    void readSettings (const SafeXml::Result& parsed);
    void readSettingsFile (const juce::File& file);

    /** Appends the faders of every positioned block of the layout JSON text.
        Only the first 96 faders can name a channel; the rest are ignored. */
    void readLayout (const juce::String& jsonText);
    void readLayoutRoot (const juce::var& root);
    void readLayoutFile (const juce::File& file);

    /** The fixed configuration every parameter ID comes from: 96 channels of
        console type 7, titled by their channel numbers 1 to 96. The LV2
        bundle's parameter list is generated from it. */
    static ConsoleConfiguration superset();

    void setNotConfigured() noexcept
    {
        systemSize = notConfiguredSize;
        consoleType = notConfiguredType;
    }
};

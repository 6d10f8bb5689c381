#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include "engine/ConsoleConfiguration.h"

/** The plug-in's parameter list: per channel a fader level "V", cut "C",
    trim "T" and the non-automatable mode "A", then the global switches and,
    on console type 7, the small faders and the master. */
namespace ArkbaseParameters
{
    /** IDs of the global parameters; the per-channel IDs are a prefix and
        the 0-based channel number. */
    namespace ID
    {
        inline constexpr const char* volume = "V";
        inline constexpr const char* cut = "C";
        inline constexpr const char* trim = "T";
        inline constexpr const char* autoMode = "A";
        inline constexpr const char* smallVolume = "sV";
        inline constexpr const char* smallCut = "sC";
        inline constexpr const char* smallTrim = "sT";
        inline constexpr const char* smallAutoMode = "sA";
        inline constexpr const char* faderReadSwitch = "RWS1";
        inline constexpr const char* faderWriteSwitch = "RWS2";
        inline constexpr const char* cutReadSwitch = "RWS3";
        inline constexpr const char* cutWriteSwitch = "RWS4";
        inline constexpr const char* mixOnOff = "MIXONOFFSTATE";
        inline constexpr const char* transport = "TRANSPORTSTATE";
        inline constexpr const char* statusPreset = "STATUSPRESET";
        inline constexpr const char* configRegister = "CONFIGREGISTER";
        inline constexpr const char* masterVolume = "MstV";
        inline constexpr const char* masterCut = "MstC";
        inline constexpr const char* masterTrim = "MstT";
    }

    inline juce::String channelID (const char* prefix, int channel) { return juce::String (prefix) + juce::String (channel); }

    /** Defaults of the level parameters (normalised). */
    inline constexpr float defaultVolume = 0.001f;
    inline constexpr float defaultTrim = 0.75f;

    /** The fader-name prefix for a console type and a layout fader type
        (2 group, 3 master, 4 PVCA). */
    juce::String getTypeName (int consoleType, int faderType);

    /** The number of parameters a configuration publishes. */
    int expectedCount (const ConsoleConfiguration& config);

    /** Builds the list in its fixed order. levelText gives the text of the
        V, T, sV and sT parameters. */
    juce::AudioProcessorValueTreeState::ParameterLayout
        createLayout (const ConsoleConfiguration& config, std::function<juce::String (float)> levelText);
}

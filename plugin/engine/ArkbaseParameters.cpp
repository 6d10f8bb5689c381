/*
 * Builds the plug-in's parameter layout from a console configuration, in a fixed order. Four
 * per-channel blocks of levels, cuts, trims and modes come first, then eight global switches.
 * Console type 7 adds the small-fader blocks and three master parameters. expectedCount computes
 * the same total by formula, so it has to change whenever createLayout does. Per-channel
 * parameters use the 1-based channel as their ID version hint, and the rest use 1.
 */
#include "engine/ArkbaseParameters.h"

namespace ArkbaseParameters
{
namespace
{
using Parameter = juce::AudioProcessorValueTreeState::Parameter;
using Attributes = juce::AudioProcessorValueTreeStateParameterAttributes;

// Types 0, 1 and 7 call the cut "CUT" and name faders in the VCA style, while other types use
// "MUTE" and "GRP".
bool namesCutAsCut (int consoleType) { return consoleType == 0 || consoleType == 1 || consoleType == 7; }

std::unique_ptr<Parameter> makeParameter (const juce::String& id, int versionHint, const juce::String& name,
                                          juce::NormalisableRange<float> range, float defaultValue,
                                          bool automatable, const juce::String& label = {},
                                          std::function<juce::String (float)> text = {})
{
    auto attributes = Attributes().withLabel (label).withAutomatable (automatable);

    // A text function is wrapped only when one is given, and the wrapper ignores the
    // maximum-length argument.
    if (text != nullptr)
        attributes = attributes.withStringFromValueFunction ([text] (float value, int) { return text (value); });

    return std::make_unique<Parameter> (juce::ParameterID { id, versionHint }, name, range, defaultValue, attributes);
}

// Levels step by 0.001 across 0..1, and cuts step by 0.1.
const juce::NormalisableRange<float> levelRange { 0.0f, 1.0f, 0.001f };
const juce::NormalisableRange<float> cutRange { 0.0f, 1.0f, 0.1f };
const juce::NormalisableRange<float> unitRange { 0.0f, 1.0f };
const juce::NormalisableRange<float> modeRange { 0.0f, 8.0f };
}

juce::String getTypeName (int consoleType, int faderType)
{
    const bool vcaFamily = namesCutAsCut (consoleType);

    switch (faderType)
    {
        // For fader types 2 and 4 the prefix depends on the family, and unknown types get no
        // prefix.
        case 4:  return vcaFamily ? "PVC " : "";
        case 3:  return "MST ";
        case 2:  return vcaFamily ? "VCA " : "GRP ";
        default: return {};
    }
}

int expectedCount (const ConsoleConfiguration& config)
{
    const int n = config.systemSize;
    // Four per channel plus eight global switches: type 0 with 16 channels gives 72.
    int count = 4 * n + 8;

    if (config.consoleType == 7)
    {
        // Adds three master parameters, plus 32 for each block of eight channels except the last.
        // Type 7 with 16 channels gives 72 + 3 + 32 = 107.
        count += 3;
        if (n >= 16)
            count += 32 * (n / 8 - 1);
    }

    return count;
}

juce::AudioProcessorValueTreeState::ParameterLayout
    createLayout (const ConsoleConfiguration& config, std::function<juce::String (float)> levelText)
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    const int n = config.systemSize;
    const int type = config.consoleType;

    // A full name is the kind, the type prefix and the channel title, for example "FADER " + "VCA
    // " + title.
    auto name = [&config, type] (const char* kind, int channel)
    {
        return juce::String (kind) + getTypeName (type, config.faderType (channel)) + juce::String (config.faderTitle (channel));
    };

    for (int i = 0; i < n; ++i)
        layout.add (makeParameter (channelID (ID::volume, i), i + 1, name ("FADER ", i), levelRange,
                                   defaultVolume, true, "db", levelText));

    for (int i = 0; i < n; ++i)
        layout.add (makeParameter (channelID (ID::cut, i), i + 1, name (namesCutAsCut (type) ? "CUT " : "MUTE ", i),
                                   cutRange, 0.0f, true));

    for (int i = 0; i < n; ++i)
        layout.add (makeParameter (channelID (ID::trim, i), i + 1, name ("TRIM ", i), levelRange,
                                   defaultTrim, true, {}, levelText));

    // Mode parameters use their ID as their name and cannot be automated.
    for (int i = 0; i < n; ++i)
        layout.add (makeParameter (channelID (ID::autoMode, i), i + 1, channelID (ID::autoMode, i), modeRange, 0.0f, false));

    layout.add (makeParameter (ID::faderReadSwitch, 1, "FaderReadSwt", unitRange, 1.0f, false),
                makeParameter (ID::cutReadSwitch, 1, "CutReadSwt", unitRange, 1.0f, false),
                makeParameter (ID::faderWriteSwitch, 1, "FaderWriteSwt", unitRange, 1.0f, false),
                makeParameter (ID::cutWriteSwitch, 1, "CutWriteSwt", unitRange, 1.0f, false),
                makeParameter (ID::mixOnOff, 1, "MixOnOffState", unitRange, 0.0f, false),
                makeParameter (ID::transport, 1, "transportState", unitRange, 0.0f, false),
                makeParameter (ID::statusPreset, 1, "statusPreset", { 0.0f, 7.0f, 1.0f }, 0.0f, false),
                makeParameter (ID::configRegister, 1, "configRegister", { 0.0f, 256.0f, 1.0f }, 0.0f, false));

    if (type != 7)
        return layout;

    if (n >= 16)
    {
        // Makes n/8 − 1 blocks. With 24 channels, channels 0–15 get small faders. With 20, only
        // channels 0–7 do, because the integer division drops the remainder.
        for (int block = 0; block < n / 8 - 1; ++block)
        {
            const int first = 8 * block;
            // Small-fader names have no type prefix.
            auto title = [&config] (const char* kind, int k) { return juce::String (kind) + juce::String (config.faderTitle (k)); };

            for (int k = first; k < first + 8; ++k)
                layout.add (makeParameter (channelID (ID::smallVolume, k), k + 1, title ("SMALL FADER ", k), levelRange,
                                           defaultVolume, true, "db", levelText));
            for (int k = first; k < first + 8; ++k)
                layout.add (makeParameter (channelID (ID::smallCut, k), k + 1, title ("SMALL CUT ", k), unitRange, 0.0f, true));
            for (int k = first; k < first + 8; ++k)
                layout.add (makeParameter (channelID (ID::smallTrim, k), k + 1, title ("SMALL TRIM ", k), levelRange,
                                           defaultTrim, true, {}, levelText));
            for (int k = first; k < first + 8; ++k)
                layout.add (makeParameter (channelID (ID::smallAutoMode, k), k + 1, channelID (ID::smallAutoMode, k),
                                           modeRange, 0.0f, false));
        }
    }

    // The masters are not automatable and default to 1.
    layout.add (makeParameter (ID::masterVolume, 1, "MasterFader", unitRange, 1.0f, false),
                makeParameter (ID::masterCut, 1, "MasterCut", unitRange, 1.0f, false),
                makeParameter (ID::masterTrim, 1, "MasterTrim", unitRange, 1.0f, false));

    return layout;
}
}

#pragma once

#include <juce_core/juce_core.h>
#include <optional>

/** The settings file "corvala.cfg": its XML layout, the defaults, the
    validation of a loaded file and the comparison with the running values.
    Pure functions; the controller owns when they run and what they touch. */
namespace SettingsFile
{
    inline constexpr const char* fileName = "corvala.cfg";
    inline constexpr const char* rootTag = "corvalaDataTag";

    /** The root of a usable settings file, or nullptr when the file is
        missing, a folder, not XML, or has a foreign root element. */
    std::unique_ptr<juce::XmlElement> parseSettingsRoot (const juce::File& file);
}

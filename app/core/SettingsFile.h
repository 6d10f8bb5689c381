#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <optional>

/** The settings file "corvala.cfg": its XML layout, the defaults, the
    validation of a loaded file and the comparison with the running values.
    Pure functions; the controller decides when they run and applies what a
    load returns. */
namespace SettingsFile
{
    inline constexpr const char* fileName = "corvala.cfg";
    inline constexpr const char* rootTag = "corvalaDataTag";

    inline constexpr int defaultSystemSize = 96;
    inline constexpr int defaultConsoleType = 0;
    inline constexpr int defaultSystemMode = 3;
    inline constexpr double defaultTolerance = 3.0;
    inline constexpr int portBase = 9010;
    inline constexpr int maxSystemSize = 96;
    inline constexpr int maxConsoleType = 7;
    inline constexpr int notConfigured = -1;

    /** The running values that the file mirrors. */
    struct RunningValues
    {
        juce::String version;
        int systemSize = defaultSystemSize;
        int consoleType = defaultConsoleType;
        int systemMode = defaultSystemMode;   // 8 bits
        double tolerance = defaultTolerance;  // the configuration page's value
        juce::String recallSnapFolder, mixSnapFolder;
        int highScore = 0;
        int lastFader = 0, lastBank = 0, lastSection = 0;
    };

    /** What a load found, in file order; values after an invalid one are absent. */
    struct LoadResult
    {
        int result = 2; // 0 loaded, 1 loaded from another version, 2 unusable or invalid
        std::optional<int> systemSize, consoleType, systemMode;
        std::optional<double> tolerance;
        std::optional<juce::String> recallSnapFolder, mixSnapFolder;
        std::optional<int> highScore, lastFader;
    };

    /** The root of a usable settings file, or nullptr when the file is
        missing, a folder, not XML, or has a foreign root element. */
    std::unique_ptr<juce::XmlElement> parseSettingsRoot (const juce::File& file);

    /** Every setting, in file order; the window elements only when a window is given. */
    std::unique_ptr<juce::XmlElement> buildSaved (const RunningValues&, std::optional<juce::Rectangle<int>> window);

    /** The default settings; only the window's size is written, and only when given. */
    std::unique_ptr<juce::XmlElement> buildDefaults (const juce::String& runningVersion,
                                                     std::optional<juce::Rectangle<int>> window);

    /** Validates and reads a settings document in load mode. */
    LoadResult load (const juce::XmlElement& root, const juce::String& runningVersion);

    /** Compare mode: 0 when the file matches the running values, 1 when any
        compared value (or the version) differs. */
    int compare (const juce::XmlElement& root, const RunningValues&);

    /** The recall tolerance rule: 0 < value < 10.1, else 2.0. */
    double validTolerance (double percent);

    /** A console type read from the file: any negative value means not configured. */
    int normalisedConsoleType (int value);

    /** The file's text as written: JUCE's default XML format (CR LF, wrap at 60). */
    juce::String toText (const juce::XmlElement&);
}

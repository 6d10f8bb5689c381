#pragma once

#include <juce_core/juce_core.h>

/** The log-file writer of both deliverables.

    One instance per file in the Corvala data folder. The file is emptied when
    opened, every message becomes one "HH:MM:SS.mmm: text" line flushed at
    once, and clear() starts the file again. No lock: every caller is on the
    message thread. */
class DebugLogger
{
public:
    explicit DebugLogger (const juce::String& fileName);
    ~DebugLogger();

    void logMessage (const juce::String& message);
    void clear();

    /** True when the stream is open on the file (false after a failed open). */
    bool isOpen() const;

    /** The line written for a message at a given time (milliseconds since the epoch). */
    static juce::String formatLine (juce::int64 millisecondsSinceEpoch, const juce::String& message);

    juce::File logFile;
    std::unique_ptr<juce::FileOutputStream> logStream;

private:
    static constexpr size_t bufferSize = 16384;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DebugLogger)
};

#pragma once

#include <juce_core/juce_core.h>

/** Notices changes of Corvala's settings file by its modification time:
    each change is reported exactly once, however long ago or far in the
    future the new time lies. A missing file reports nothing, and a file
    that appears again counts as a change. */
class SettingsFileWatch
{
public:
    /** Watches this file from now on; its present state is the baseline.
        Watching the same file again keeps the baseline. */
    void watch (const juce::File& file);

    /** True once for every new modification time seen. */
    bool hasChanged();

    const juce::File& file() const noexcept { return watched; }

private:
    static constexpr juce::int64 missing = std::numeric_limits<juce::int64>::min();

    juce::int64 currentTime() const;

    juce::File watched;
    juce::int64 lastSeen = missing;
};

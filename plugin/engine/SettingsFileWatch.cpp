/*
 * Compares the watched file's modification time in milliseconds with the last one seen, where an
 * unset or missing file maps to the sentinel and resets the baseline, so a file that reappears
 * counts as a change.
 */
#include "engine/SettingsFileWatch.h"

juce::int64 SettingsFileWatch::currentTime() const
{
    if (watched == juce::File() || ! watched.existsAsFile())
        return missing;

    return watched.getLastModificationTime().toMilliseconds();
}

void SettingsFileWatch::watch (const juce::File& file)
{
    if (file == watched)
        return;

    watched = file;
    lastSeen = currentTime();
}

bool SettingsFileWatch::hasChanged()
{
    const auto now = currentTime();

    if (now == missing)
    {
        lastSeen = missing;
        return false;
    }

    if (now == lastSeen)
        return false;

    lastSeen = now;
    return true;
}

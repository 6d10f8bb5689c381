#pragma once

#include <juce_core/juce_core.h>
#include <optional>

/** The fixed map from OSC command name ("NEW_MIX_CMD", ...) to the
    interface register and value it stands for. */
class CommandTable
{
public:
    struct Entry
    {
        int controller = 0;
        int value = 0;
    };

    /** Fills the 75 entries; an insertion whose name is present is ignored. */
    void fill();

    std::optional<Entry> find (const juce::String& name) const;

    /** Stores a new value for a name that exists. */
    void set (const juce::String& name, Entry);

    int size() const { return (int) names.size(); }

    static constexpr int mixOnOffController = 32;

private:
    void insert (const char* name, int controller, int value);

    // Held as decimal texts, as the pairs travel through the pages as text.
    juce::StringArray names;
    juce::StringArray controllers;
    juce::StringArray values;
};

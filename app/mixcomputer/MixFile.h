#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <optional>

/** One MIDI message of a strip as stored in a mix version: an array of
    [time text, strip, channel, data word, fourth byte]. */
struct MidiDataEvent
{
    static constexpr int numStrips = 96;

    /** Whole seconds, a full stop, then the remainder in frames at 30 a
        second (12.5 s gives "12.15"); not a decimal number of seconds. */
    static juce::String timeText (double seconds);
    static juce::var toVar (const juce::MidiMessage&, int strip);

    /** Rebuilds the message of a stored element; false (and nothing set)
        for anything that is not five in-range values. */
    static bool fromVar (const juce::var& element, int& strip, juce::MidiMessage& message);
};

/** One mix: its name, when it was written and every strip's events. */
struct MixVersionEntry
{
    static juce::var make (const juce::String& mixName, const juce::var& creationTime, const juce::var& midiData);
};

/** The mix file: the reel label (ten header values), the time of the last
    version written and the list of versions. Writers replace the whole file
    (UTF-8, CR LF, no byte-order mark); a file that holds text but cannot be
    read as a JSON object is never overwritten, so a hand-editing slip does
    not cost its versions. */
class MixFile
{
public:
    static constexpr int numHeaderFields = 10;
    static constexpr juce::int64 maxBytes = 64 * 1024 * 1024;
    using Sequences = std::array<juce::MidiMessageSequence, MidiDataEvent::numStrips>;
    /** Header values from memory; an empty slot keeps the stored value. */
    using HeaderOverrides = std::array<std::optional<juce::String>, numHeaderFields>;
    using Log = std::function<void (const juce::String&)>;

    /** The header members in file order. */
    static const std::array<const char*, numHeaderFields>& headerKeys();

    /** The document, or void for an absent, empty, unreadable or invalid file. */
    static juce::var read (const juce::File&);
    /** True when writers may replace the file: it is absent, empty or a JSON object. */
    static bool mayRewrite (const juce::File&, const Log&);

    /** "3 Dec 2026 9:05pm": the local time as every "creationTime" holds it. */
    static juce::String timeStamp (juce::Time = juce::Time::getCurrentTime());

    /** The stored header and "creationTime" as a new root without "versions". */
    static juce::var buildRoot (const juce::var& document);
    /** Every strip's events sorted by time. */
    static juce::var midiData (const Sequences&);

    /** Appends a version named mixName; the header from the overrides where
        set, else as stored. */
    static bool save (const juce::File&, const HeaderOverrides&, const juce::String& mixName,
                      const Sequences&, const Log&);
    static bool deleteAllVersions (const juce::File&, const Log&);
    /** Drops versions whose upper-cased, trimmed name is the trimmed name;
        writes nothing when none matched. */
    static bool deleteVersions (const juce::File&, const juce::String& name, const Log&);
    /** Argument: old name, a blank, new name; written even when nothing matched. */
    static bool renameVersions (const juce::File&, const juce::String& argument, const Log&);
    static bool clearHeader (const juce::File&, const Log&);

    /** The name a new version gets: "1*" for an empty one, numbered while it
        is taken. */
    static juce::String uniqueMixName (const juce::String& typed, const juce::StringArray& existing);

    /** Empties the 96 sequences and fills them from a version's "midiData";
        elements out of range are skipped. Returns the number taken. */
    static int importVersion (const juce::var& version, Sequences&);

private:
    static bool write (const juce::File&, const juce::var& root, const Log&);
};

/*
 * Reads and rewrites the mix file, a JSON object with ten header strings, a creationTime and a
 * "versions" array whose entries each hold a mixName, a creationTime and a midiData list of
 * events. Every rewriting command first asks mayRewrite whether the file is absent, empty, blank
 * or a readable object, then reads the document, builds a fresh root and writes it whole through
 * write. MidiDataEvent converts between a MidiMessage on a strip and a five-element array: a
 * seconds-and-frames time text at 30 frames per second, the strip, the channel, bytes 1 and 2 as
 * one word, and byte 3. importVersion goes the other way, clearing the sequences and refilling
 * them in time order.
 */
#include "mixcomputer/MixFile.h"
#include "common/BoundedJsonReader.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr double framesPerSecond = 30.0;

/** A JSON number holding a whole value within lo..hi. */
bool wholeInRange (const juce::var& v, juce::int64 lo, juce::int64 hi, juce::int64& out)
{
    if (! (v.isInt() || v.isInt64() || v.isDouble()))
        return false;
    const double d = v;
    if (! std::isfinite (d) || d != std::floor (d) || d < (double) lo || d > (double) hi)
        return false;
    out = (juce::int64) d;
    return true;
}

/** "seconds.frames" with whole seconds and frames below 30 (which may keep a fraction). */
bool parseTimeText (const juce::var& v, double& seconds)
{
    // Example: "12.15" splits at index 2 into "12" and "15", giving 12 + 15 / 30 = 12.5 seconds.
    // "12.7.5" is also accepted, with 7.5 frames, giving 12.25.
    if (! v.isString())
        return false;
    const auto text = v.toString();
    const int dot = text.indexOfChar ('.');
    // A dot at index 0 or absent (−1) is refused, and at most nine digits of seconds keep
    // getIntValue within an int.
    if (dot <= 0 || dot > 9)
        return false;
    const auto whole = text.substring (0, dot);
    const auto frames = text.substring (dot + 1);
    if (! whole.containsOnly ("0123456789") || frames.isEmpty() || frames.length() > 20
        || ! frames.containsOnly ("0123456789.") || frames.indexOfChar ('.') != frames.lastIndexOfChar ('.')
        || frames.startsWithChar ('.') || frames.endsWithChar ('.'))
        return false;
    const double f = frames.getDoubleValue();
    // Frames must stay below one second's worth, so "3.30" is refused.
    if (f >= framesPerSecond)
        return false;
    seconds = whole.getIntValue() + f / framesPerSecond;
    return true;
}

juce::Array<juce::var>* versionsOf (const juce::var& document)
{
    return document["versions"].getArray();
}
} // namespace

//==============================================================================
juce::String MidiDataEvent::timeText (double seconds)
{
    // Splits the time into whole seconds and a frame count, which may keep a fraction; 12.5
    // seconds gives 12 and 15 frames.
    const double whole = std::floor (seconds);
    return juce::String (whole) + "." + juce::String ((seconds - whole) * framesPerSecond);
}

juce::var MidiDataEvent::toVar (const juce::MidiMessage& m, int strip)
{
    const auto* raw = m.getRawData();
    const int size = m.getRawDataSize();
    // Bytes past the message's length read as 0, so a three-byte controller message stores 0 as
    // its fourth value.
    const auto byte = [&] (int i) { return i < size ? (int) raw[i] : 0; };

    const int first = byte (0);
    // A channel status gives its channel 1 to 16 (0xB3 gives 4); a system status (0xF0 and above)
    // gives 0. The status type itself is not stored.
    const int channel = first < 0xf0 ? (first & 0x0f) + 1 : 0;
    // Bytes 1 and 2 become one word: controller 7 with value 100 gives 7 × 256 + 100 = 1892.
    return juce::Array<juce::var> { timeText (m.getTimeStamp()), strip, channel, byte (1) * 256 + byte (2), byte (3) };
}

bool MidiDataEvent::fromVar (const juce::var& element, int& strip, juce::MidiMessage& message)
{
    const auto* values = element.getArray();
    // Fewer than five elements are refused; any elements after the fifth are ignored.
    if (values == nullptr || values->size() < 5)
        return false;

    double seconds = 0;
    juce::int64 s, channel, word, fourth;
    if (! parseTimeText (values->getReference (0), seconds)
        || ! wholeInRange (values->getReference (1), 0, numStrips - 1, s)
        || ! wholeInRange (values->getReference (2), 0, 16, channel)
        || ! wholeInRange (values->getReference (3), 0, 65535, word)
        || ! wholeInRange (values->getReference (4), 0, 255, fourth))
        return false;

    // Only the channel of the status survives storage: a controller status
    // stands for a channel message, a system status for channel 0, so the
    // message is written back as the same element.
    const juce::uint8 bytes[] = { (juce::uint8) (channel == 0 ? 0xf0 : 0xb0 + channel - 1),
                                  (juce::uint8) (word >> 8), (juce::uint8) (word & 0xff), (juce::uint8) fourth };
    // Always rebuilt as four bytes, so channel 4 with word 1892 becomes 0xB3, 7, 100, then the
    // fourth value.
    message = juce::MidiMessage (bytes, 4, seconds);
    strip = (int) s;
    return true;
}

juce::var MixVersionEntry::make (const juce::String& mixName, const juce::var& creationTime, const juce::var& midiData)
{
    auto* entry = new juce::DynamicObject();
    entry->setProperty ("mixName", mixName);
    entry->setProperty ("creationTime", creationTime);
    entry->setProperty ("midiData", midiData);
    return entry;
}

//==============================================================================
const std::array<const char*, MixFile::numHeaderFields>& MixFile::headerKeys()
{
    // The order matters: index i here is index i of the HeaderOverrides that save applies.
    static const std::array<const char*, numHeaderFields> keys { "studioName", "artistName", "clientName",
                                                                 "producerName", "engineerName", "assistantName",
                                                                 "eqNo", "nrNo", "speedNo", "sampleNo" };
    return keys;
}

juce::var MixFile::read (const juce::File& file)
{
    // Files larger than maxBytes are not parsed in full; callers test the result with isObject
    // before trusting it.
    return BoundedJsonReader::readObject (file, maxBytes);
}

bool MixFile::mayRewrite (const juce::File& file, const Log& log)
{
    if (file.getFullPathName().isEmpty())
    {
        log ("No mix file is chosen; nothing was written");
        return false;
    }
    // A missing path or a zero-length file has nothing to lose, so it may be overwritten.
    if (! file.exists() || (file.existsAsFile() && file.getSize() == 0))
        return true;
    // The size check comes first, so a file above maxBytes is never loaded whole just to test for
    // blank text.
    if (file.existsAsFile() && file.getSize() <= maxBytes && file.loadFileAsString().trim().isEmpty())
        return true;
    if (read (file).isObject())
        return true;

    log ("Mix file " + file.getFullPathName() + " cannot be read as a mix file; left unchanged");
    return false;
}

juce::String MixFile::timeStamp (juce::Time t)
{
    // Date and time, without seconds, in the 12-hour form.
    return t.toString (true, true, false, false);
}

juce::var MixFile::buildRoot (const juce::var& document)
{
    // Copies only the header fields and creationTime, with no "versions"; callers add a versions
    // list or, as deleteAllVersions does, leave it out.
    auto* root = new juce::DynamicObject();
    for (auto* key : headerKeys())
        root->setProperty (key, document[key]);
    root->setProperty ("creationTime", document["creationTime"]);
    return root;
}

juce::var MixFile::midiData (const Sequences& sequences)
{
    struct Stamped { double time; int strip; const juce::MidiMessage* message; };
    std::vector<Stamped> all;
    for (int strip = 0; strip < (int) sequences.size(); ++strip)
        for (const auto* holder : sequences[(size_t) strip])
            all.push_back ({ holder->message.getTimeStamp(), strip, &holder->message });

    // The stable sort keeps strip order for equal stamps, so events at 1.0 s on strips 0 and 3 are
    // stored with strip 0 first.
    std::stable_sort (all.begin(), all.end(), [] (const Stamped& a, const Stamped& b) { return a.time < b.time; });

    juce::Array<juce::var> events;
    events.ensureStorageAllocated ((int) all.size());
    for (const auto& e : all)
        events.add (MidiDataEvent::toVar (*e.message, e.strip));
    return events;
}

bool MixFile::write (const juce::File& file, const juce::var& root, const Log& log)
{
    // Written as non-Unicode text with no byte-order header and with CRLF line ends, replacing the
    // whole file.
    if (file.replaceWithText (juce::JSON::toString (root), false, false, "\r\n"))
        return true;
    log ("Failed to write the mix file " + file.getFullPathName());
    return false;
}

bool MixFile::save (const juce::File& file, const HeaderOverrides& header, const juce::String& mixName,
                    const Sequences& sequences, const Log& log)
{
    if (! mayRewrite (file, log))
        return false;

    // Read again after mayRewrite has passed; earlier versions are kept in their order and the new
    // one is appended last.
    const auto document = read (file);
    auto* oldList = versionsOf (document);

    auto* root = new juce::DynamicObject();
    juce::var rootVar (root);
    for (size_t i = 0; i < headerKeys().size(); ++i)
    {
        const auto* key = headerKeys()[i];
        // Each header field comes from an override if one is given, otherwise from the file,
        // otherwise it is an empty string.
        root->setProperty (key, header[i].has_value() ? juce::var (*header[i])
                                                      : document.hasProperty (key) ? document[key] : juce::var (""));
    }
    root->setProperty ("creationTime", timeStamp());

    juce::Array<juce::var> versions;
    if (oldList != nullptr && ! oldList->isEmpty())
        versions = *oldList;
    versions.add (MixVersionEntry::make (mixName, timeStamp(), midiData (sequences)));
    root->setProperty ("versions", versions);

    return write (file, rootVar, log);
}

bool MixFile::deleteAllVersions (const juce::File& file, const Log& log)
{
    return mayRewrite (file, log) && write (file, buildRoot (read (file)), log);
}

bool MixFile::deleteVersions (const juce::File& file, const juce::String& name, const Log& log)
{
    if (! mayRewrite (file, log))
        return false;

    const auto document = read (file);
    // Only trimmed here, while stored names are upper-cased before comparing, so " Mix a " in the
    // file matches only "MIX A".
    const auto wanted = name.trim();
    juce::Array<juce::var> kept;
    bool dropped = false;
    if (auto* versions = versionsOf (document))
        for (const auto& v : *versions)
        {
            if (v["mixName"].toString().toUpperCase().trim() == wanted)
                dropped = true;
            else
                kept.add (v);
        }

    // When nothing matches, nothing is written and nothing is logged; every matching version is
    // dropped, duplicates included.
    if (! dropped)
        return false;

    auto root = buildRoot (document);
    // With no versions left, the property is set to a void var rather than to an empty array.
    root.getDynamicObject()->setProperty ("versions", kept.isEmpty() ? juce::var() : juce::var (kept));
    return write (file, root, log);
}

bool MixFile::renameVersions (const juce::File& file, const juce::String& argument, const Log& log)
{
    if (! mayRewrite (file, log))
        return false;

    // Splits at the first blank: "OLD NEW NAME" renames OLD to "NEW NAME", and with no blank the
    // new name is empty.
    const int blank = argument.indexOfChar (' ');
    const auto oldName = (blank < 0 ? argument : argument.substring (0, blank)).trim();
    const auto newName = blank < 0 ? juce::String() : argument.substring (blank + 1).trim();

    const auto document = read (file);
    juce::var versions;
    if (auto* list = versionsOf (document))
    {
        juce::Array<juce::var> renamed;
        for (const auto& v : *list)
            renamed.add (v["mixName"].toString().toUpperCase().trim() == oldName
                             ? MixVersionEntry::make (newName, v["creationTime"], v["midiData"])
                             : v);
        versions = renamed;
    }

    auto root = buildRoot (document);
    root.getDynamicObject()->setProperty ("versions", versions);
    return write (file, root, log);
}

bool MixFile::clearHeader (const juce::File& file, const Log& log)
{
    if (! mayRewrite (file, log))
        return false;

    const auto document = read (file);
    // Blanks every header field but keeps creationTime and the versions exactly as read.
    auto* root = new juce::DynamicObject();
    juce::var rootVar (root);
    for (auto* key : headerKeys())
        root->setProperty (key, "");
    root->setProperty ("creationTime", document["creationTime"]);
    root->setProperty ("versions", document["versions"]);
    return write (file, rootVar, log);
}

juce::String MixFile::uniqueMixName (const juce::String& typed, const juce::StringArray& existing)
{
    // Examples: typing "A" when "A" exists gives "A1*", and if that exists too, "A" then "A2*". An
    // empty name tries "1*", then "" plus 1 (still "1*"), then "2*".
    auto name = typed.isEmpty() ? juce::String ("1*") : typed;
    for (int n = 1; existing.contains (name); ++n)
    {
        if (name.endsWithChar ('*'))
            name = name.length() < 3 ? juce::String() : name.substring (0, name.length() - 2);
        name << n << "*";
    }
    return name;
}

int MixFile::importVersion (const juce::var& version, Sequences& sequences)
{
    // Every strip is emptied first, so a version without midiData leaves all strips empty and
    // returns 0.
    for (auto& s : sequences)
        s.clear();

    struct Taken { int strip; juce::MidiMessage message; };
    std::vector<Taken> taken;
    if (auto* events = version["midiData"].getArray())
    {
        taken.reserve ((size_t) events->size());
        for (const auto& element : *events)
        {
            Taken t { 0, {} };
            // Elements that fromVar refuses are dropped silently; the returned count covers only
            // the imported events.
            if (MidiDataEvent::fromVar (element, t.strip, t.message))
                taken.push_back (std::move (t));
        }
    }

    // addEvent looks for its place from the end, so events added in time
    // order cost nothing to place; stable, so equal stamps keep file order,
    // as adding them one by one does.
    std::stable_sort (taken.begin(), taken.end(), [] (const Taken& a, const Taken& b)
                      { return a.message.getTimeStamp() < b.message.getTimeStamp(); });
    for (const auto& t : taken)
        sequences[(size_t) t.strip].addEvent (t.message);
    return (int) taken.size();
}

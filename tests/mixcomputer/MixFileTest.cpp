/*
 * Checks the mix file functions against a JSON file in a scratch folder. Saving appends one
 * version, while delete, rename and clear-header edit the stored document in place. midiData turns
 * per-strip MIDI sequences into time-sorted event arrays, and importVersion turns such arrays back
 * into sequences. Each accepted write is checked for its written form: CR LF line ends, no
 * byte-order mark and root members in a fixed order. Each refused write is checked for leaving the
 * file's bytes as they were. Fixture helpers read the file back as bytes, as parsed JSON or as
 * member and version names, and the log callback collects messages in logLines.
 */
#include <gtest/gtest.h>
#include "mixcomputer/MixFile.h"
#include "support/SanitizerTime.h"
#include "support/TestEnvironment.h"

namespace
{
// These header members carry a numeric sampleNo and a fixed creationTime. They are spliced into
// the stored files below, so tests can see which values a write keeps.
const char* const headerText =
    R"("studioName": "STUDIO ", "artistName": "ART ", "clientName": "", "producerName": "", "engineerName": "",
       "assistantName": "", "eqNo": "", "nrNo": "", "speedNo": "", "sampleNo": 48, "creationTime": "1 Jan 2026 1:00am")";

struct MixFileFixture : public ::testing::Test
{
    juce::File file() const { return scratch.dir.getChildFile ("reel.json"); }
    void store (const juce::String& text) { ASSERT_TRUE (file().replaceWithText (text)); }
    // Parses the file as it is now, so each call sees the latest write.
    juce::var document() const { return juce::JSON::parse (file().loadFileAsString()); }

    juce::MemoryBlock bytes() const
    {
        juce::MemoryBlock b;
        file().loadFileAsData (b);
        return b;
    }

    // Returns member names in stored order. Any value that is not an object gives an empty list.
    static juce::StringArray memberNames (const juce::var& object)
    {
        juce::StringArray names;
        if (auto* o = object.getDynamicObject())
            for (const auto& p : o->getProperties())
                names.add (p.name.toString());
        return names;
    }

    /** The written form: CR LF only, no byte-order mark, root members in order. */
    void expectWrittenForm (bool withVersions)
    {
        // The first byte must be '{', which rules out a byte-order mark.
        const auto b = bytes();
        ASSERT_GT (b.getSize(), 0u);
        EXPECT_EQ (static_cast<const char*> (b.getData())[0], '{');
        const auto text = file().loadFileAsString();
        // Removing every CR LF must leave no LF, so no line ends with a bare LF.
        EXPECT_TRUE (text.contains ("\r\n"));
        EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));

        // The root order is the eleven header members, followed by versions when the caller
        // expects them.
        juce::StringArray expected { "studioName", "artistName", "clientName", "producerName", "engineerName",
                                     "assistantName", "eqNo", "nrNo", "speedNo", "sampleNo", "creationTime" };
        if (withVersions)
            expected.add ("versions");
        EXPECT_EQ (memberNames (document()), expected);
    }

    juce::StringArray versionNames() const
    {
        juce::StringArray names;
        const auto doc = document();
        if (auto* v = doc["versions"].getArray())
            for (const auto& e : *v)
                names.add (e["mixName"].toString());
        return names;
    }

    /** A note-on at 12.5 s on the last strip, a clock byte at 0.51 s and
        two controllers stamped 3 s on strips 0 and 1. */
    void fillExampleSequences()
    {
        const juce::uint8 clock[] = { 0xf8 };
        // 0x92 is a note-on on channel 3, 0xbf is a controller on channel 16, and 0xf8 carries no
        // channel.
        sequences[95].addEvent (juce::MidiMessage (0x92, 60, 100, 12.5));
        sequences[3].addEvent (juce::MidiMessage (clock, 1, 0.51));
        sequences[0].addEvent (juce::MidiMessage (0xb0, 7, 127, 3.0));
        sequences[1].addEvent (juce::MidiMessage (0xbf, 1, 2, 3.0));
    }

    testsupport::ScratchFolder scratch;
    MixFile::Sequences sequences;
    juce::StringArray logLines;
    MixFile::Log log = [this] (const juce::String& m) { logLines.add (m); };
};
} // namespace

TEST_F (MixFileFixture, SaveAppendsOneVersionWhateverTheStoredList)
{
    // Each case starts from a different stored state, and save must end with that list plus one
    // version.
    struct Case { const char* name; juce::String text; int versionsAfter; };
    const Case cases[] {
        { "absent file", {}, 1 },
        { "empty file", "", 1 },
        { "no versions member", juce::String ("{") + headerText + "}", 1 },
        { "versions null", juce::String ("{") + headerText + ", \"versions\": null}", 1 },
        { "versions empty", juce::String ("{") + headerText + ", \"versions\": []}", 1 },
        { "versions filled", juce::String ("{") + headerText + R"(, "versions": [{"mixName": "OLD ", "creationTime": "x", "midiData": [["1.0", 2, 3, 4, 5]]}]})", 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The file is deleted first, and only the empty-file case writes an empty text back, so
        // the absent case really has no file.
        file().deleteFile();
        if (c.text.isNotEmpty() || juce::String (c.name) == "empty file")
            store (c.text);

        // With no events in the sequences, the added version's midiData is an empty array. Its
        // members come in the order mixName, creationTime, midiData.
        ASSERT_TRUE (MixFile::save (file(), {}, "NEW ", sequences, log));
        expectWrittenForm (true);

        const auto doc = document();
        auto* versions = doc["versions"].getArray();
        ASSERT_NE (versions, nullptr);
        ASSERT_EQ (versions->size(), c.versionsAfter);
        const auto& added = versions->getLast();
        EXPECT_EQ (memberNames (added), (juce::StringArray { "mixName", "creationTime", "midiData" }));
        EXPECT_EQ (added["mixName"].toString(), "NEW ");
        ASSERT_NE (added["midiData"].getArray(), nullptr);
        EXPECT_TRUE (added["midiData"].getArray()->isEmpty());
        // Save rewrites the root creationTime with the current time text.
        EXPECT_EQ (doc["creationTime"].toString(), MixFile::timeStamp());

        // The stored version stays first, with its event intact.
        if (c.versionsAfter == 2)
        {
            EXPECT_EQ (versions->getFirst()["mixName"].toString(), "OLD ");
            EXPECT_EQ (versions->getFirst()["midiData"][0][4], juce::var (5));
        }
        // Stored header values stay; a file without them writes "".
        const bool hadHeader = c.text.contains ("studioName");
        EXPECT_EQ (doc["studioName"].toString(), hadHeader ? "STUDIO " : "");
        EXPECT_EQ (doc["sampleNo"], hadHeader ? juce::var (48) : juce::var (""));
    }
}

TEST_F (MixFileFixture, HeaderOverridesReplaceOnlyTheirFields)
{
    store (juce::String ("{") + headerText + "}");
    MixFile::HeaderOverrides header;
    // Index 2 of the overrides maps to clientName, the third header member. Unset entries keep
    // their stored values.
    header[2] = "CLIENT ";
    ASSERT_TRUE (MixFile::save (file(), header, "A ", sequences, log));
    const auto doc = document();
    EXPECT_EQ (doc["clientName"].toString(), "CLIENT ");
    EXPECT_EQ (doc["studioName"].toString(), "STUDIO ");
    EXPECT_EQ (doc["artistName"].toString(), "ART ");
}

TEST (MixFileTime, CreationTimeFormat)
{
    // juce::Time months count from 0, so 11 is December. Hours print on a 12-hour clock without a
    // leading zero, so 0:30 gives 12:30am and 12:00 gives 12:00pm.
    EXPECT_EQ (MixFile::timeStamp (juce::Time (2026, 11, 3, 21, 5)), "3 Dec 2026 9:05pm");
    EXPECT_EQ (MixFile::timeStamp (juce::Time (2026, 0, 14, 0, 30)), "14 Jan 2026 12:30am");
    EXPECT_EQ (MixFile::timeStamp (juce::Time (2026, 0, 14, 12, 0)), "14 Jan 2026 12:00pm");
}

TEST_F (MixFileFixture, EventsOfEveryStripSortedByTime)
{
    fillExampleSequences();
    // A four-byte system message at 20 s on strip 2 exercises the fifth element, which holds the
    // third data byte.
    const juce::uint8 four[] = { 0xf4, 1, 2, 3 };
    sequences[2].addEvent (juce::MidiMessage (four, 4, 20.0));

    const auto data = MixFile::midiData (sequences);
    ASSERT_EQ (data.size(), 5);
    // Each element reads time, strip, channel (0 for system messages), first data byte × 256 +
    // second, and third data byte. Time is seconds.frames at 30 frames a second, with a sub-frame
    // part: 0.51 s is 15.3 frames, giving "0.15.3".
    EXPECT_EQ (juce::JSON::toString (data[0], true), R"(["0.15.3", 3, 0, 0, 0])");
    // Equal time stamps on two strips: both, in either order.
    const auto a = juce::JSON::toString (data[1], true), b = juce::JSON::toString (data[2], true);
    const juce::StringArray equalStamps { a, b };
    // The data words are 7 × 256 + 127 = 1919 on channel 1 and 1 × 256 + 2 = 258 on channel 16.
    EXPECT_TRUE (equalStamps.contains (R"(["3.0", 0, 1, 1919, 0])"));
    EXPECT_TRUE (equalStamps.contains (R"(["3.0", 1, 16, 258, 0])"));
    // 12.5 s is 12 s and 15 frames, and the note gives 60 × 256 + 100 = 15460 on channel 3 from
    // status 0x92.
    EXPECT_EQ (juce::JSON::toString (data[3], true), R"(["12.15", 95, 3, 15460, 0])");
    // For 0xf4 1 2 3, the data word is 1 × 256 + 2 = 258 and the last element is 3.
    EXPECT_EQ (juce::JSON::toString (data[4], true), R"(["20.0", 2, 0, 258, 3])");
}

TEST_F (MixFileFixture, DeleteByNameDownToNoneThenSaveStartsANewList)
{
    store (juce::String ("{") + headerText
           + R"(, "versions": [{"mixName": "mix a "}, {"mixName": "MIX B"}, {"mixName": " Mix A"}]})");

    // Names match without regard to case or surrounding spaces, so "MIX A " removes both "mix a "
    // and " Mix A". Deleting keeps the root creationTime as stored.
    EXPECT_TRUE (MixFile::deleteVersions (file(), "MIX A ", log));
    EXPECT_EQ (versionNames(), juce::StringArray { "MIX B" });
    expectWrittenForm (true);
    EXPECT_EQ (document()["creationTime"].toString(), "1 Jan 2026 1:00am");

    // Removing the last version writes versions as a literal null, not as an empty array or a
    // missing member.
    EXPECT_TRUE (MixFile::deleteVersions (file(), "MIX B ", log));
    EXPECT_TRUE (document()["versions"].isVoid());
    EXPECT_TRUE (file().loadFileAsString().contains ("\"versions\": null"));

    // Save then starts a fresh list holding only the new version.
    ASSERT_TRUE (MixFile::save (file(), {}, "C ", sequences, log));
    EXPECT_EQ (versionNames(), juce::StringArray { "C " });
}

TEST_F (MixFileFixture, RenameKeepsTimeAndEvents)
{
    store (juce::String ("{") + headerText
           + R"(, "versions": [{"mixName": "take ", "creationTime": "T1", "midiData": [["1.0", 2, 3, 4, 5]]},
                               {"mixName": "OTHER", "creationTime": "T2", "midiData": []}]})");

    // The first word names the versions to rename, matched without regard to case, so "TAKE" finds
    // "take ". The rest, with spaces trimmed, becomes the new name. creationTime, events and
    // member order stay as they were.
    EXPECT_TRUE (MixFile::renameVersions (file(), "TAKE  BEST ONE ", log));
    auto doc = document();
    EXPECT_EQ (versionNames(), (juce::StringArray { "BEST ONE", "OTHER" }));
    EXPECT_EQ (doc["versions"][0]["creationTime"].toString(), "T1");
    EXPECT_EQ (juce::JSON::toString (doc["versions"][0]["midiData"], true), R"([["1.0", 2, 3, 4, 5]])");
    EXPECT_EQ (memberNames (doc["versions"][0]), (juce::StringArray { "mixName", "creationTime", "midiData" }));
    expectWrittenForm (true);

    // One word: the matching versions lose their name.
    EXPECT_TRUE (MixFile::renameVersions (file(), "OTHER ", log));
    EXPECT_EQ (versionNames(), (juce::StringArray { "BEST ONE", "" }));
}

TEST_F (MixFileFixture, DeleteAllAndClearHeader)
{
    store (juce::String ("{") + headerText + R"(, "versions": [{"mixName": "A"}]})");

    // clearHeader sets every header key to an empty text and leaves creationTime and the versions
    // as stored.
    EXPECT_TRUE (MixFile::clearHeader (file(), log));
    auto doc = document();
    for (auto* key : MixFile::headerKeys())
        EXPECT_EQ (doc[key], juce::var ("")) << key;
    EXPECT_EQ (doc["creationTime"].toString(), "1 Jan 2026 1:00am");
    EXPECT_EQ (versionNames(), juce::StringArray { "A" });
    expectWrittenForm (true);

    // deleteAllVersions drops the versions member entirely and keeps creationTime.
    EXPECT_TRUE (MixFile::deleteAllVersions (file(), log));
    expectWrittenForm (false);
    EXPECT_EQ (document()["creationTime"].toString(), "1 Jan 2026 1:00am");

    // A file without header members gets them back as null.
    store (R"({"versions": []})");
    EXPECT_TRUE (MixFile::deleteAllVersions (file(), log));
    expectWrittenForm (false);
    EXPECT_TRUE (document()["studioName"].isVoid());
}

TEST_F (MixFileFixture, UnmatchedDeleteOrUnreadableFileLeavesBytesAlone)
{
    // Each case stores some text, runs one write and expects false with the file's bytes
    // unchanged. Unreadable files must also log "left unchanged".
    struct Case { const char* name; juce::String text; std::function<bool()> write; };
    const auto valid = juce::String ("{") + headerText + R"(, "versions": [{"mixName": "A"}]})";
    // The unreadable texts are cut-off JSON, non-JSON, an array root, a syntax error and a text
    // root. The first case is valid but names no stored version.
    const Case cases[] {
        { "nothing matched", valid, [&] { return MixFile::deleteVersions (file(), "B ", log); } },
        { "invalid: save", "{\"versions\": [", [&] { return MixFile::save (file(), {}, "X", sequences, log); } },
        { "invalid: delete all", "not json", [&] { return MixFile::deleteAllVersions (file(), log); } },
        { "invalid: delete", "[1, 2]", [&] { return MixFile::deleteVersions (file(), "A", log); } },
        { "invalid: rename", "{\"a\": }", [&] { return MixFile::renameVersions (file(), "A B", log); } },
        { "invalid: clear header", "\"text\"", [&] { return MixFile::clearHeader (file(), log); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        store (c.text);
        const auto before = bytes();
        logLines.clear();
        EXPECT_FALSE (c.write());
        EXPECT_EQ (bytes(), before);
        if (juce::String (c.name).startsWith ("invalid"))
            EXPECT_TRUE (logLines.joinIntoString ("|").contains ("left unchanged"));
    }

    // No chosen file: nothing written, and said so.
    logLines.clear();
    // A default juce::File means no file is chosen: save returns false and logs exactly one line.
    EXPECT_FALSE (MixFile::save (juce::File(), {}, "X", sequences, log));
    EXPECT_EQ (logLines.size(), 1);
}

TEST (MixFileNames, NumberingWhileTaken)
{
    struct Case { const char* typed; juce::StringArray existing; const char* expected; };
    // An empty typed name is numbered from 1 with a star, skipping numbers already taken. A taken
    // name gets the lowest free number and a star, so "MIX " becomes "MIX 1*" and then "MIX 2*".
    const Case cases[] {
        { "", {}, "1*" },
        { "", { "1*", "2*" }, "3*" },
        { "MIX ", { "MIX " }, "MIX 1*" },
        { "MIX ", { "MIX ", "MIX 1*" }, "MIX 2*" },
        { "mix ", { "MIX " }, "mix " },   // exact comparison
        { "A*", { "A*" }, "1*" },         // too short to cut: the name is replaced
        { "AB*", { "AB*" }, "A1*" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (MixFile::uniqueMixName (c.typed, c.existing), c.expected) << c.typed;
}

TEST_F (MixFileFixture, ImportRoundTripsAndSkipsBadElements)
{
    fillExampleSequences();
    // A second controller at 3 s on strip 0, added after the first, gives two events with one
    // stamp and five events in all.
    sequences[0].addEvent (juce::MidiMessage (0xb0, 8, 1, 3.0));
    const auto written = MixFile::midiData (sequences);

    MixFile::Sequences imported;
    imported[50].addEvent (juce::MidiMessage (0x90, 1, 1, 1.0));   // emptied first
    // importVersion returns the number of events taken in and clears every strip first, so the
    // event on strip 50 is gone.
    EXPECT_EQ (MixFile::importVersion (MixVersionEntry::make ("A", "t", written), imported), 5);
    EXPECT_EQ (imported[50].getNumEvents(), 0);
    EXPECT_EQ (imported[0].getNumEvents(), 2);
    // Strip 0 keeps controller 7 before controller 8, as they were written, and midiData of the
    // result matches what was exported.
    EXPECT_EQ (imported[0].getEventPointer (0)->message.getRawData()[1], 7);   // equal stamps keep their order
    EXPECT_EQ (juce::JSON::toString (MixFile::midiData (imported)), juce::JSON::toString (written));

    // Each element but the last breaks one rule and is skipped: too few entries, not an array,
    // strip 96 or -1, channel 17, data word over 65535, last byte over 255, fractional channel,
    // time without frames, 30 frames, non-digit seconds, numeric time, empty frames or text strip.
    // The last sits at every upper limit, has an extra entry, and is taken in.
    const auto bad = juce::JSON::parse (R"([
        ["1.0", 2, 3, 4],
        "1.0",
        ["1.0", 96, 1, 0, 0],
        ["1.0", -1, 1, 0, 0],
        ["1.0", 2, 17, 0, 0],
        ["1.0", 2, 1, 65536, 0],
        ["1.0", 2, 1, 0, 256],
        ["1.5", 2, 1.5, 0, 0],
        ["12", 2, 1, 0, 0],
        ["1.30", 2, 1, 0, 0],
        ["a.1", 2, 1, 0, 0],
        [1.5, 2, 1, 0, 0],
        ["2.", 2, 1, 0, 0],
        ["1.2", "2", 1, 0, 0],
        ["7.29.5", 4, 16, 65535, 255, "extra"]
    ])");
    // Only that one event comes in, and the earlier import is cleared.
    EXPECT_EQ (MixFile::importVersion (MixVersionEntry::make ("B", "t", bad), imported), 1);
    ASSERT_EQ (imported[4].getNumEvents(), 1);
    const auto& m = imported[4].getEventPointer (0)->message;
    // "7.29.5" is 7 s plus 29.5 frames, so 7 + 29.5 / 30 s.
    EXPECT_NEAR (m.getTimeStamp(), 7.0 + 29.5 / 30.0, 1e-9);
    EXPECT_EQ (juce::JSON::toString (MixFile::midiData (imported), true), R"([["7.29.5", 4, 16, 65535, 255]])");
}

// A long version stored against time order (150,000 events, a 4 MB file):
// taken in well within a second, every strip in time order and events with
// the same stamp in the order the file gives them.
TEST (MixFileImport, LongVersionAgainstTimeOrderIsQuickAndStable)
{
    constexpr int count = 150000;
    juce::Array<juce::var> events;
    events.ensureStorageAllocated (count);
    for (int k = 0; k < count; ++k)
    {
        // Falling stamps, two events per stamp on one strip (the first or
        // the last); the data word tells the first of a pair (0) from the
        // second (1).
        const int frame = (count - 1 - k) / 2;
        // Pairs alternate between strip 0 and the last strip. k 0 and 1 share frame 74999,
        // "2499.29", on strip 0, while k 2 and 3 share frame 74998, "2499.28", on the last strip.
        const int strip = (k / 2) % 2 == 0 ? 0 : MidiDataEvent::numStrips - 1;
        events.add (juce::Array<juce::var> { juce::String (frame / 30) + "." + juce::String (frame % 30), strip, 1, k % 2, 0 });
    }
    const auto version = MixVersionEntry::make ("LONG", "t", events);

    MixFile::Sequences imported;
    const auto start = juce::Time::getMillisecondCounterHiRes();
    EXPECT_EQ (MixFile::importVersion (version, imported), count);
    // The one-second limit is stretched by the sanitizer slowdown factor.
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 1000.0 * testsupport::sanitizerSlowdown);

    int total = 0;
    for (int strip = 0; strip < MidiDataEvent::numStrips; ++strip)
    {
        const auto& s = imported[(size_t) strip];
        total += s.getNumEvents();
        // Each strip must be in time order, and within a shared stamp the event with data word 0,
        // which comes first in the file, must precede the event with 1.
        for (int i = 1; i < s.getNumEvents(); ++i)
        {
            const auto& before = s.getEventPointer (i - 1)->message;
            const auto& after = s.getEventPointer (i)->message;
            ASSERT_LE (before.getTimeStamp(), after.getTimeStamp()) << "strip " << strip << " event " << i;
            if (before.getTimeStamp() == after.getTimeStamp())
                ASSERT_TRUE (before.getRawData()[2] == 0 && after.getRawData()[2] == 1) << "strip " << strip << " event " << i;
        }
    }
    // The strip counts add up to every event imported.
    EXPECT_EQ (total, count);
}

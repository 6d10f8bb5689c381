/*
 * Runs the Corvala binary in throwaway folders, waits for command (70, 0) in its output as the
 * sign the interface is open, then types lines on the interface keyboard and polls reel.json after
 * each one. Reel rereads and reparses the file on every call, so each waitUntil sees the latest
 * rewrite. expectWrittenForm checks the raw bytes and the member order, not just the values. The
 * session is one ordered sequence, and each step relies on the versions the earlier steps left
 * behind.
 */
#include <gtest/gtest.h>
#include "support/AppFolders.h"
#include "support/ChildApp.h"

#include <csignal>

// The running Corvala writing its mix file: lines keyed on the interface
// keyboard (register 23) leave "reel.json" as each command says.
namespace
{
using Message = testsupport::AppFolders::Message;

// Four messages matched against the app's output: 99 is fixed at 32, c rides in the 98 message and
// v rides in the 38 message.
std::vector<Message> command (int c, int v)
{
    return { { 0xb1, 99, 32 }, { 0xb1, 98, (uint8_t) c }, { 0xb1, 6, 0 }, { 0xb1, 38, (uint8_t) v } };
}

// The key code spans the 6 and 38 data bytes as code / 2 and code % 2, so 164 becomes 82 and 0.
std::vector<Message> key (int code)
{
    return { { 0xb1, 99, 23 }, { 0xb1, 6, (uint8_t) (code / 2) }, { 0xb1, 38, (uint8_t) (code % 2) } };
}

/** A line typed character by character, then EXECUTE. */
std::vector<Message> line (const char* text)
{
    // Each character is keyed by its char value, and EXECUTE (164) ends the line, so "ALTER"
    // becomes six keys, which is eighteen messages.
    std::vector<Message> result;
    for (auto* c = text; *c != 0; ++c)
        for (auto& m : key (*c))
            result.push_back (m);
    for (auto& m : key (164))
        result.push_back (m);
    return result;
}

struct Reel
{
    juce::File file;

    // A missing file or broken JSON parses to a void var, so lookups yield void and versionCount
    // gives -1.
    juce::var document() const { return juce::JSON::parse (file.loadFileAsString()); }

    int versionCount() const
    {
        const auto doc = document();
        auto* v = doc["versions"].getArray();
        // -1 keeps a missing versions member distinct from an empty array.
        return v != nullptr ? v->size() : -1;
    }

    // Lists each mixName in stored order; an unnamed version contributes an empty string.
    juce::StringArray names() const
    {
        juce::StringArray result;
        const auto doc = document();
        if (auto* v = doc["versions"].getArray())
            for (const auto& e : *v)
                result.add (e["mixName"].toString());
        return result;
    }

    /** CR LF, no byte-order mark, the root's members in order. */
    void expectWrittenForm (bool withVersions) const
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        // Asserted first so reading byte 0 is defined; a leading '{' then excludes a byte-order
        // mark, and no LF may survive removing every CR LF pair.
        ASSERT_GT (bytes.getSize(), 0u);
        EXPECT_EQ (static_cast<const char*> (bytes.getData())[0], '{');
        const auto text = file.loadFileAsString();
        EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));

        // Order matters: versions is expected last, and only when withVersions is set.
        juce::StringArray expected { "studioName", "artistName", "clientName", "producerName", "engineerName",
                                     "assistantName", "eqNo", "nrNo", "speedNo", "sampleNo", "creationTime" };
        if (withVersions)
            expected.add ("versions");
        juce::StringArray members;
        const auto doc = document();
        if (auto* o = doc.getDynamicObject())
            for (const auto& p : o->getProperties())
                members.add (p.name.toString());
        EXPECT_EQ (members, expected);
    }
};
} // namespace

TEST (CorvalaMixFile, KeyedSessionWritesTheReelLineByLine)
{
    testsupport::AppFolders f (true);
    Reel reel { f.shared.getChildFile ("Corvala/Default files/reel.json") };
    reel.file.getParentDirectory().createDirectory();
    ASSERT_TRUE (reel.file.replaceWithText ("{\r\n  \"studioName\": \"ROOM 2 \"\r\n}"));

    testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    // Fails if the child never started or command (70, 0) never appears within 30 s, and prints
    // the child's stderr.
    ASSERT_TRUE (app.started()
                 && testsupport::waitUntil ([&] { return f.find (command (70, 0)) >= 0; }, 30000))
        << f.stderrFile ("stderr.txt").loadFileAsString();
    juce::Thread::sleep (1000);

    // A failed ASSERT_TRUE inside this lambda returns only from the lambda, so the test goes on.
    const auto send = [&] (const std::vector<Message>& m) { ASSERT_TRUE (f.toInterfaceInput (m)); };
    const auto waitFor = [] (auto condition) { return testsupport::waitUntil (condition, 10000); };

    // A header word appends a version and keeps the stored studio.
    send (line ("ART SOMEONE"));
    ASSERT_TRUE (waitFor ([&] { return reel.versionCount() == 1; }));
    reel.expectWrittenForm (true);
    EXPECT_EQ (reel.document()["artistName"].toString(), "SOMEONE ");
    EXPECT_EQ (reel.document()["studioName"].toString(), "ROOM 2 ");

    // A pass, ended by the END key and named.
    send (line ("PLAY"));
    send (key (159));
    send (line ("TAKE"));
    ASSERT_TRUE (waitFor ([&] { return reel.versionCount() == 2; }));
    EXPECT_EQ (reel.names(), (juce::StringArray { "", "TAKE " }));

    // An empty name at the next prompt.
    send (line ("PLAY"));
    send (key (159));
    send (key (164));
    ASSERT_TRUE (waitFor ([&] { return reel.versionCount() == 3; }));
    // An empty name at the prompt is stored as "1*" rather than as an empty string.
    EXPECT_EQ (reel.names()[2], "1*");
    reel.expectWrittenForm (true);
    const auto takeTime = reel.document()["versions"][1]["creationTime"].toString();

    send (line ("MIX NAME TAKE BEST"));
    // names()[1] is an empty string while out of range, so polling works before the rename lands.
    ASSERT_TRUE (waitFor ([&] { return reel.names()[1] == "BEST"; }));
    const auto renamed = reel.document()["versions"][1];
    EXPECT_EQ (renamed["creationTime"].toString(), takeTime);
    ASSERT_NE (renamed["midiData"].getArray(), nullptr);
    reel.expectWrittenForm (true);

    send (line ("DELETE MIX BEST"));
    ASSERT_TRUE (waitFor ([&] { return reel.versionCount() == 2; }));
    EXPECT_EQ (reel.names(), (juce::StringArray { "", "1*" }));

    const auto creationTime = reel.document()["creationTime"].toString();
    send (line ("DELETE ALL MIX"));
    // The versions member is removed entirely rather than emptied, so the written form is checked
    // without it.
    ASSERT_TRUE (waitFor ([&] { return ! reel.document().hasProperty ("versions"); }));
    reel.expectWrittenForm (false);

    send (line ("ALTER"));
    ASSERT_TRUE (waitFor ([&] { return reel.document()["studioName"] == juce::var (""); }));
    for (auto* k : { "studioName", "artistName", "clientName", "producerName", "engineerName", "assistantName",
                     "eqNo", "nrNo", "speedNo", "sampleNo" })
        EXPECT_EQ (reel.document()[k], juce::var ("")) << k;
    EXPECT_EQ (reel.document()["creationTime"].toString(), creationTime);

    // A reel that is not a JSON object is never overwritten.
    ASSERT_TRUE (reel.file.replaceWithText ("{ \"studioName\": \"half edited"));
    juce::MemoryBlock before;
    reel.file.loadFileAsData (before);
    send (line ("ST ANOTHER"));
    send (line ("PLAY"));
    send (key (159));
    send (line ("LOST"));
    juce::Thread::sleep (2000);
    juce::MemoryBlock after;
    reel.file.loadFileAsData (after);
    EXPECT_TRUE (after == before);

    EXPECT_TRUE (app.isRunning());
    app.signal (SIGTERM);
    EXPECT_TRUE (app.waitForExit (30000));
}

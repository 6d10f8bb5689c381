/*
 * Starts the Corvala binary as a child process in throwaway folders and drives it through two
 * inputs: the AppFolders interface input, fed with controller sequences built by command, key and
 * typed, and a private timecode FIFO written directly by toTimecodeBus. Each test first waits with
 * interfaceOpened for the app's opening message. It then compares f.midiOut() from a recorded mark
 * onward, or the bytes and JSON of reel.json, with what the input should or should not cause. Reel
 * rereads and reparses the file on every call, so waitUntil polls see each rewrite, and every test
 * ends by signalling the child and waiting up to 30 s for its exit.
 */
#include <gtest/gtest.h>
#include "support/AppFolders.h"
#include "support/ChildApp.h"

#include <atomic>
#include <csignal>
#include <sys/stat.h>
#include <thread>

// The running Corvala with the timecode bus of the MIDI loopback: timecode
// written into <dir>/mtc reaches the mix computer's clocks only, and keys of
// the interface keyboard drive the mix computer without touching the
// interface or the reel file.
namespace
{
using Message = testsupport::AppFolders::Message;

// Four messages with status 0xb1 that the tests search for in the app's output: 99 is fixed at 32,
// c rides in the 98 message, 6 stays 0 and v rides in the 38 message.
std::vector<Message> command (int c, int v)
{
    return { { 0xb1, 99, 32 }, { 0xb1, 98, (uint8_t) c }, { 0xb1, 6, 0 }, { 0xb1, 38, (uint8_t) v } };
}

// Sent both on the timecode bus and on the interface input, so the same bytes show that the source
// alone decides whether the app answers.
const std::vector<Message> announce { { 0xb1, 99, 127 }, { 0xb1, 6, 0 } };

/** The interface keyboard (register 23): a key code as its two data bytes. */
std::vector<Message> key (int code)
{
    // The code is split over two data bytes as code / 2 and code % 2, so no byte exceeds 7 bits:
    // 164 (EXECUTE) becomes 82 and 0, and the character '1' (49) becomes 24 and 1.
    return { { 0xb1, 99, 23 }, { 0xb1, 6, (uint8_t) (code / 2) }, { 0xb1, 38, (uint8_t) (code % 2) } };
}

// Each character is keyed by its char value up to the terminating zero, so "12" yields six
// messages, 24/1 for '1' and then 25/0 for '2'.
std::vector<Message> typed (const char* text)
{
    std::vector<Message> result;
    for (auto* c = text; *c != 0; ++c)
        for (auto& m : key (*c))
            result.push_back (m);
    return result;
}

/** Writes raw bytes into the timecode FIFO. Opened for reading and writing,
    so the write never raises SIGPIPE once Corvala has gone. */
bool toTimecodeBus (const testsupport::AppFolders& f, const std::vector<uint8_t>& bytes)
{
    // O_NONBLOCK keeps both the open and a write into a full FIFO from hanging the test; a failed
    // open or a short write reports false.
    const int fd = ::open (f.midi.getChildFile ("mtc").getFullPathName().toRawUTF8(), O_RDWR | O_NONBLOCK);
    if (fd < 0)
        return false;
    const bool ok = ::write (fd, bytes.data(), bytes.size()) == (ssize_t) bytes.size();
    ::close (fd);
    return ok;
}

// Flattens the messages into one byte stream in order, because the FIFO takes raw bytes rather
// than Message records.
std::vector<uint8_t> bytesOf (const std::vector<Message>& messages)
{
    std::vector<uint8_t> bytes;
    for (auto& m : messages)
        bytes.insert (bytes.end(), m.begin(), m.end());
    return bytes;
}

// True once the child has started and command (70, 0) shows up in its output within 30 s; nothing
// is sent before that.
bool interfaceOpened (testsupport::AppFolders& f, testsupport::ChildApp& app)
{
    return app.started()
        && testsupport::waitUntil ([&] { return f.find (command (70, 0)) >= 0; }, 30000);
}

// Searches only the output recorded after mark, so an answer to an earlier announce cannot satisfy
// it.
bool announceAnswered (testsupport::AppFolders& f, int mark)
{
    return testsupport::waitUntil ([&] { return f.find (command (94, 0), mark) >= 0; }, 5000);
}
} // namespace

TEST (CorvalaTimecodeBus, PrivateFifoThatNeverReachesTheInterface)
{
    testsupport::AppFolders f (true);
    testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    // On failure the child's stderr is printed with the assertion.
    ASSERT_TRUE (interfaceOpened (f, app)) << f.stderrFile ("stderr.txt").loadFileAsString();

    // The FIFO must be a real named pipe (lstat does not follow a symlink), owned by the user
    // running the test, with read and write permission for that user only.
    struct stat st {};
    ASSERT_EQ (::lstat (f.midi.getChildFile ("mtc").getFullPathName().toRawUTF8(), &st), 0);
    EXPECT_TRUE (S_ISFIFO (st.st_mode));
    EXPECT_EQ (st.st_uid, ::getuid());
    EXPECT_EQ (st.st_mode & 0777, 0600u);

    // The announce on the timecode bus is no interface traffic …
    int mark = (int) f.midiOut().size();
    ASSERT_TRUE (toTimecodeBus (f, bytesOf (announce)));
    // The absence of an answer can only be judged after a delay, so the test waits 1.5 s before
    // checking.
    juce::Thread::sleep (1500);
    // find returns a negative index when the sequence is absent after mark, so neither command
    // (94, 0) nor command (90, 0) may follow the FIFO announce.
    EXPECT_LT (f.find (command (94, 0), mark), 0);
    EXPECT_LT (f.find (command (90, 0), mark), 0);

    // … while the same bytes from the interface are answered.
    mark = (int) f.midiOut().size();
    ASSERT_TRUE (f.toInterfaceInput (announce));
    EXPECT_TRUE (announceAnswered (f, mark));

    app.signal (SIGTERM);
    EXPECT_TRUE (app.waitForExit (30000));
}

TEST (CorvalaTimecodeBus, StreamOfTimecodeAndGarbageWhileRunningAndQuitting)
{
    testsupport::AppFolders f (true);
    testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    ASSERT_TRUE (interfaceOpened (f, app)) << f.stderrFile ("stderr.txt").loadFileAsString();

    // writing stops the writer thread, and rounds lets the main thread wait until enough traffic
    // has gone out.
    std::atomic<bool> writing { true };
    std::atomic<int> rounds { 0 };
    std::thread writer ([&] {
        // The fixed seed makes the random tail of each round the same on every run.
        juce::Random random (22);
        for (int frame = 0; writing; ++frame)
        {
            std::vector<uint8_t> bytes;
            // Each round holds eight 0xf1 pairs, with the piece number in the high nibble and
            // (frame + piece) & 15 in the low nibble, then a 0xf0 … 0xf7 message whose frame byte
            // cycles through 0 to 29, then 16 random bytes.
            for (int piece = 0; piece < 8; ++piece)
                bytes.insert (bytes.end(), { 0xf1, (uint8_t) ((piece << 4) | ((frame + piece) & 15)) });
            bytes.insert (bytes.end(), { 0xf0, 0x7f, 0x7f, 0x01, 0x01, 0x21, 0x02, 0x03, (uint8_t) (frame % 30), 0xf7 });
            for (int i = 0; i < 16; ++i)
                bytes.push_back ((uint8_t) random.nextInt (256));
            // The result is ignored, so a full FIFO or an app that has already quit simply drops
            // the round.
            toTimecodeBus (f, bytes);
            ++rounds;
            juce::Thread::sleep (2);
        }
    });

    // 200 rounds, each at least 2 ms apart, must pass before the app's health and its announce
    // answer are checked.
    while (rounds < 200)
        juce::Thread::sleep (5);
    EXPECT_TRUE (app.isRunning());
    const int mark = (int) f.midiOut().size();
    ASSERT_TRUE (f.toInterfaceInput (announce));
    EXPECT_TRUE (announceAnswered (f, mark));

    // SIGINT arrives while the writer is still running, so shutdown happens under traffic; the
    // writer is stopped only after the exit wait.
    app.signal (SIGINT);
    const bool exited = app.waitForExit (30000);
    writing = false;
    writer.join();
    // Asserted only after join, so a failed exit never leaves a joinable std::thread to be
    // destroyed, which would terminate the process.
    ASSERT_TRUE (exited);
    EXPECT_TRUE (app.exitedNormallyWithZero());
    // After a normal exit, the pipes folder must hold no file and no directory.
    EXPECT_EQ (f.pipes.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST (CorvalaTimecodeBus, KeyedSessionSendsNothingAndKeepsTheReel)
{
    testsupport::AppFolders f (true);
    const auto reel = f.shared.getChildFile ("Corvala/Default files/reel.json");
    reel.getParentDirectory().createDirectory();
    // The reel is written with CR LF line ends before launch, and its exact bytes are kept so
    // reelUnchanged compares byte for byte, not by parsed content.
    const juce::String reelText ("{\r\n  \"studioName\": \"ROOM 2\",\r\n  \"versions\": []\r\n}");
    ASSERT_TRUE (reel.replaceWithText (reelText));
    juce::MemoryBlock reelBytes;
    reel.loadFileAsData (reelBytes);
    auto reelUnchanged = [&] { juce::MemoryBlock now; reel.loadFileAsData (now); return now == reelBytes; };

    testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    ASSERT_TRUE (interfaceOpened (f, app)) << f.stderrFile ("stderr.txt").loadFileAsString();
    juce::Thread::sleep (1000);

    std::vector<Message> session;
    auto add = [&] (const std::vector<Message>& m) { session.insert (session.end(), m.begin(), m.end()); };
    add (key (139)); add (typed ("01:00:00:00")); add (key (164));   // GOTO 01:00:00:00
    add (key (161)); add (key (164));                                 // HERE
    add (typed ("+")); add (key (139)); add (typed ("00:00:01:00")); add (key (164));   // + GOTO
    add (key (140)); add (key (164));                                 // PLAY
    add (key (159));                                                  // END
    add (key (137)); add (key (121));                                 // CANCEL, then y
    add (key (144));                                                  // REPEAT
    add (typed ("12")); add (key (158));                              // RUB

    // Output is snapshotted before and after the session, and only the messages appended after the
    // first snapshot are checked.
    const auto before = f.midiOut();
    ASSERT_TRUE (f.toInterfaceInput (session));
    juce::Thread::sleep (2000);
    const auto after = f.midiOut();

    // Only the controller's periodic keep-alive goes out meanwhile.
    const Message keepAlive { 0xb1, 99, 127 };
    // Asserted first, because if the output shrank the iterator below would start past the end.
    ASSERT_GE (after.size(), before.size());
    // Every new message must equal keepAlive; any other message fails with its three bytes printed
    // in hex.
    for (auto it = after.begin() + (long) before.size(); it != after.end(); ++it)
        EXPECT_EQ (*it, keepAlive) << std::hex << (int) (*it)[0] << " " << (int) (*it)[1] << " " << (int) (*it)[2];

    EXPECT_TRUE (app.isRunning());
    // Checked both while the app runs and after its exit, so neither the keyed session nor
    // shutdown may rewrite the reel.
    EXPECT_TRUE (reelUnchanged());

    app.signal (SIGTERM);
    EXPECT_TRUE (app.waitForExit (30000));
    EXPECT_TRUE (reelUnchanged());
}

namespace
{
/** A line typed character by character, then EXECUTE. */
std::vector<Message> line (const char* text)
{
    // EXECUTE is appended after the text, so "PLAY" becomes five keys, which is fifteen messages.
    auto result = typed (text);
    for (auto& m : key (164))
        result.push_back (m);
    return result;
}

struct Reel
{
    juce::File file;

    // A missing file or invalid JSON parses to a void var, so every lookup on the result yields
    // void.
    juce::var document() const { return juce::JSON::parse (file.loadFileAsString()); }

    int versionCount() const
    {
        const auto doc = document();
        auto* v = doc["versions"].getArray();
        // -1 when versions is missing or is not an array, so that case stays distinct from an
        // empty array.
        return v != nullptr ? v->size() : -1;
    }

    // Lists mixName for each version in stored order; a version without one contributes an empty
    // string, as the version appended by a header word does below.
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
        // Asserted first, so byte 0 is never read from an empty file.
        ASSERT_GT (bytes.getSize(), 0u);
        // A '{' as the very first byte rules out a byte-order mark.
        EXPECT_EQ (static_cast<const char*> (bytes.getData())[0], '{');
        const auto text = file.loadFileAsString();
        // Removing every CR LF pair must leave no LF, so each line ends in CR LF.
        EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));

        // Member names must match this list exactly and in order; versions is expected last, and
        // only when withVersions is set.
        juce::StringArray expected { "studioName", "artistName", "clientName", "producerName", "engineerName",
                                     "assistantName", "eqNo", "nrNo", "speedNo", "sampleNo", "creationTime" };
        if (withVersions)
            expected.add ("versions");
        juce::StringArray members;
        const auto doc = document();
        // A root that is not an object yields no members, so the comparison below then fails.
        if (auto* o = doc.getDynamicObject())
            for (const auto& p : o->getProperties())
                members.add (p.name.toString());
        EXPECT_EQ (members, expected);
    }
};
} // namespace

// The mix file written by a keyed session: "reel.json" as each command says.
TEST (CorvalaMixFile, KeyedSessionWritesTheReelLineByLine)
{
    testsupport::AppFolders f (true);
    Reel reel { f.shared.getChildFile ("Corvala/Default files/reel.json") };
    reel.file.getParentDirectory().createDirectory();
    // The starting reel holds only studioName, with a trailing space, which the first header write
    // must keep.
    ASSERT_TRUE (reel.file.replaceWithText ("{\r\n  \"studioName\": \"ROOM 2 \"\r\n}"));

    testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    ASSERT_TRUE (interfaceOpened (f, app)) << f.stderrFile ("stderr.txt").loadFileAsString();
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
    EXPECT_EQ (reel.names()[2], "1*");
    reel.expectWrittenForm (true);
    // Kept so the rename below can be shown to leave the version's creation time alone.
    const auto takeTime = reel.document()["versions"][1]["creationTime"].toString();

    send (line ("MIX NAME TAKE BEST"));
    // StringArray gives an empty string for an out-of-range index, so polling names()[1] is fine
    // before the rename lands.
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
    // After DELETE ALL MIX the versions member is removed entirely rather than emptied, and the
    // written form is checked without it.
    ASSERT_TRUE (waitFor ([&] { return ! reel.document().hasProperty ("versions"); }));
    reel.expectWrittenForm (false);

    send (line ("ALTER"));
    // ALTER blanks every header text field, but the root creationTime captured earlier must
    // survive.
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

/*
 * Runs the built program as a child process in folders set up by AppFolders and checks what it
 * leaves on disk: default files, the tutorials and models folders, the log, the settings XML and
 * the pipes. Progress is judged by polling for files with waitUntil and a timeout in milliseconds.
 * Each test then stops the program with a signal and reads what the quit path wrote. The tests
 * cover a first start and quit, a second instance started while one runs, and stored window
 * geometry that has to be clamped.
 */
#include <gtest/gtest.h>
#include "support/ChildApp.h"
#include "support/AppFolders.h"

#include <sys/stat.h>

namespace
{
using AppFolders = testsupport::AppFolders;

// Returns false while the log does not exist yet, so it can be polled from waitUntil before the
// program has made the file.
bool logContains (const juce::File& log, const juce::String& text)
{
    return log.existsAsFile() && log.loadFileAsString().contains (text);
}
} // namespace

TEST (CorvalaApp, FirstStartWritesDefaultsAndQuitSavesEverything)
{
    AppFolders f;
    testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    // started() only shows that the child was launched; readiness is judged from the files checked
    // below.
    ASSERT_TRUE (app.started());

    // The models folder is made after every default file: once it is there
    // the start-up has written them all.
    ASSERT_TRUE (testsupport::waitUntil ([&] { return f.shared.getChildFile ("Corvala/models").isDirectory(); }, 30000))
        << f.stderrFile ("stderr.txt").loadFileAsString();
    // The "opened" line is checked again after the quit, where it must be the log's first line.
    EXPECT_TRUE (logContains (f.log(), "corvala.log opened"));
    EXPECT_TRUE (f.settings().existsAsFile());
    for (auto name : { "config.json", "mixConfig.json", "electricalConfig.json", "target.json", "mixTarget.json",
                       "vFirmware.json", "background.png", "reel.json", "groupLoads.json" })
        EXPECT_TRUE (f.shared.getChildFile ("Corvala/Default files").getChildFile (name).existsAsFile()) << name;
    EXPECT_TRUE (f.shared.getChildFile ("Corvala/Tutorials").isDirectory());
    EXPECT_TRUE (f.shared.getChildFile ("Corvala/models").isDirectory());

    // The server pipes exist while it runs, private to the user.
    for (auto name : { "FromArkbaseToCorvalaFaderDataPipe_in", "FromCorvalaToArkbaseFaderDataPipe_out",
                       "FromCorvalaToArkbaseFaderMapPipe_in", "CorvalaLocalPipe_out" })
    {
        // lstat looks at the path itself, so a symlink placed there is not counted as the FIFO it
        // points to; masking st_mode with 0777 keeps only the permission bits, and 0600 means
        // owner read and write only.
        struct stat st {};
        ASSERT_EQ (::lstat (f.pipes.getChildFile (name).getFullPathName().toRawUTF8(), &st), 0) << name;
        EXPECT_TRUE (S_ISFIFO (st.st_mode)) << name;
        EXPECT_EQ (st.st_mode & 0777, 0600u) << name;
    }

    juce::Thread::sleep (500);
    // The program must still be alive after the pause, so an early crash is not taken for a clean
    // exit.
    ASSERT_TRUE (app.isRunning());
    app.signal (SIGTERM);
    ASSERT_TRUE (app.waitForExit (30000));
    // A zero exit after SIGTERM shows the signal went through the program's own shutdown path,
    // which writes the settings read below.
    EXPECT_TRUE (app.exitedNormallyWithZero());

    auto xml = juce::parseXML (f.settings());
    ASSERT_NE (xml, nullptr);
    juce::StringArray tags;
    for (auto* e : xml->getChildIterator())
        tags.add (e->getTagName());
    // The tags are joined in file order, so this pins their order as well as their set.
    EXPECT_EQ (tags.joinIntoString (","),
               "CORVALAVERSION,SYSTEMSIZE,SYSTEMTYPE,SYSTEMMODE,UDPTXPORT,TOLERANCE,SNAPLOCATION,SYSTEMHIGHSCORE,"
               "LASTFADER,LASTBANK,LASTSECTION,WINDOWWIDTH,WINDOWHEIGHT,WINDOWXPOSITION,WINDOWYPOSITION");
    // 96 is the size a first start writes when no settings exist.
    EXPECT_EQ (xml->getChildByName ("SYSTEMSIZE")->getIntAttribute ("Size"), 96);
    // The attribute name is matched letter for letter as the program writes it.
    EXPECT_TRUE (xml->getChildByName ("WINDOWYPOSITION")->hasAttribute ("windowYPostion"));
    EXPECT_GT (xml->getChildByName ("WINDOWWIDTH")->getIntAttribute ("windowWidth"), 0);

    juce::StringArray lines;
    lines.addLines (f.log().loadFileAsString());
    lines.removeEmptyStrings();
    ASSERT_GE (lines.size(), 2);
    EXPECT_TRUE (lines[0].endsWith (": corvala.log opened"));
    // The last non-empty line must be the quit's entry, so nothing is logged after it.
    EXPECT_TRUE (lines[lines.size() - 1].endsWith (": Close Corvala"));

    // Nothing of the link is left behind in the pipe folder.
    EXPECT_EQ (f.pipes.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST (CorvalaApp, SecondInstanceExitsAndFirstKeepsRunning)
{
    AppFolders f;
    testsupport::ChildApp first (CORVALA_BINARY, f.stderrFile ("first.txt"));
    ASSERT_TRUE (testsupport::waitUntil ([&] { return logContains (f.log(), "corvala.log opened"); }, 30000));

    // Started while the first copy runs, this one is expected to end by itself within 15 seconds.
    testsupport::ChildApp second (CORVALA_BINARY, f.stderrFile ("second.txt"));
    ASSERT_TRUE (second.started());
    EXPECT_TRUE (second.waitForExit (15000));
    juce::Thread::sleep (300);
    EXPECT_TRUE (first.isRunning());

    first.signal (SIGTERM);
    EXPECT_TRUE (first.waitForExit (30000));
}

TEST (CorvalaApp, StoredGeometryIsUsedAndAbsurdSizesClamped)
{
    AppFolders f;
    f.settings().getParentDirectory().createDirectory();
    // The stored width and height are 0 and the size is 16; the quit must keep the size and write
    // a clamped geometry.
    f.settings().replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<corvalaDataTag>"
                                  "<SYSTEMSIZE Size=\"16\"/><WINDOWWIDTH windowWidth=\"0\"/>"
                                  "<WINDOWHEIGHT windowHeight=\"0\"/><WINDOWXPOSITION windowXPosition=\"100\"/>"
                                  "<WINDOWYPOSITION windowYPostion=\"120\"/></corvalaDataTag>");
    testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    ASSERT_TRUE (testsupport::waitUntil ([&] { return logContains (f.log(), "corvala.log opened"); }, 30000));
    juce::Thread::sleep (500);
    // SIGINT here must also reach the save, or the width read below would still be 0.
    app.signal (SIGINT);
    ASSERT_TRUE (app.waitForExit (30000));

    auto xml = juce::parseXML (f.settings());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getChildByName ("SYSTEMSIZE")->getIntAttribute ("Size"), 16);
    EXPECT_GE (xml->getChildByName ("WINDOWWIDTH")->getIntAttribute ("windowWidth"), 256);
    EXPECT_GT (xml->getChildByName ("WINDOWHEIGHT")->getIntAttribute ("windowHeight"), 0);
}

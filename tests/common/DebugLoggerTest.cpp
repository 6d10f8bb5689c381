/*
 * Tests DebugLogger's line format, what it does when its folder is missing, and that opening it
 * empties an earlier log. SharedFolder points CORVALA_SHARED_DIR at a scratch folder for one test
 * and puts the earlier value back when it is destroyed, so log files land in scratch/Corvala. Each
 * logger lives in an inner block and is destroyed before its file is read.
 */
#include <gtest/gtest.h>
#include "common/DebugLogger.h"
#include "common/PlatformPaths.h"
#include "support/TestEnvironment.h"

namespace
{
/** Points the shared folder at a fresh place for one test. */
struct SharedFolder
{
    SharedFolder()
    {
        // The earlier value is read first so the destructor can restore it.
        previous = PlatformPaths::environment ("CORVALA_SHARED_DIR");
        setenv ("CORVALA_SHARED_DIR", scratch.dir.getFullPathName().toRawUTF8(), 1);
    }
    ~SharedFolder() { setenv ("CORVALA_SHARED_DIR", previous.toRawUTF8(), 1); }

    // The folder is not created here; tests that need it create it themselves.
    juce::File corvala() const { return scratch.dir.getChildFile ("Corvala"); }

    testsupport::ScratchFolder scratch;
    juce::String previous;
};

juce::StringArray linesOf (const juce::File& f)
{
    juce::StringArray lines;
    lines.addLines (f.loadFileAsString());
    lines.removeEmptyStrings();
    return lines;
}
} // namespace

TEST (DebugLoggerFormat, LineLayout)
{
    // juce::Time months count from zero, so 0 is January; 7 ms prints as ".007".
    const auto t = juce::Time (2026, 0, 5, 9, 5, 3, 7).toMilliseconds();
    // A lone "\r" is dropped and "\r\n" becomes "\n"; an empty message still gets the stamp and a
    // newline.
    EXPECT_EQ (DebugLogger::formatLine (t, "hello\r"), "09:05:03.007: hello\n");
    EXPECT_EQ (DebugLogger::formatLine (t, ""), "09:05:03.007: \n");
    EXPECT_EQ (DebugLogger::formatLine (t, "a\r\nb"), "09:05:03.007: a\nb\n");
}

TEST (DebugLogger, MissingFolderThenClearBringsTheLogToLife)
{
    SharedFolder s;
    {
        // No Corvala folder exists, so the open fails and messages are dropped until clear() makes
        // the file.
        DebugLogger logger ("console.log");
        EXPECT_FALSE (logger.isOpen());
        logger.logMessage ("dropped");
        EXPECT_FALSE (s.corvala().exists());   // nothing created by the failed open

        logger.clear();
        EXPECT_TRUE (logger.isOpen());
        logger.logMessage ("kept");
    }
    const auto lines = linesOf (s.corvala().getChildFile ("console.log"));
    ASSERT_EQ (lines.size(), 2);
    EXPECT_TRUE (lines[0].endsWith (": Log cleared."));
    EXPECT_TRUE (lines[1].endsWith (": kept"));
}

TEST (DebugLogger, OpeningTruncatesAnEarlierRun)
{
    SharedFolder s;
    s.corvala().createDirectory();
    s.corvala().getChildFile ("timing.log").replaceWithText ("old line 1\nold line 2\nold line 3\n");
    {
        DebugLogger logger ("timing.log");
    }
    const auto lines = linesOf (s.corvala().getChildFile ("timing.log"));
    ASSERT_EQ (lines.size(), 1);
    EXPECT_TRUE (lines[0].endsWith (": timing.log opened"));
    // "HH:MM:SS.mmm" has the same length as a real stamp, so this pins the stamp's width.
    EXPECT_EQ (lines[0].length(), juce::String ("HH:MM:SS.mmm: timing.log opened").length());
}

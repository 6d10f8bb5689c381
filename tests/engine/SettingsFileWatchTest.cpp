/*
 * Checks that a settings-file watch reports each change of the file's modification time once,
 * stays quiet for a missing, absent or folder path, and that the engine reinitialises once per
 * change. A temporary folder holds the file, and moving its modification time by hand stands for a
 * change. The rig's trace of engine operations shows how many times initAll ran.
 */
#include <gtest/gtest.h>
#include "engine/support/AutomationRig.h"

namespace
{
struct SettingsFolder
{
    juce::TemporaryFile folder;
    juce::File file;

    SettingsFolder()
    {
        // The temporary file's path is used as a folder, and the settings file is made inside it.
        folder.getFile().createDirectory();
        file = folder.getFile().getChildFile ("corvala.cfg");
        file.replaceWithText ("<SETTINGS/>");
        // Dating the file a minute back means a later touch (0) is a real change of time.
        touch (-60000);
    }

    ~SettingsFolder() { folder.getFile().deleteRecursively(); }

    /** Sets the modification time relative to now. */
    void touch (juce::int64 offsetMs)
    {
        file.setLastModificationTime (juce::Time (juce::Time::currentTimeMillis() + offsetMs));
    }
};

// Counts how often the engine called initAll, going by the rig's recorded trace.
int initAllCalls (const RecordingEngineOps& ops)
{
    return (int) std::count (ops.trace.begin(), ops.trace.end(), "initAll");
}
} // namespace

TEST (SettingsFileWatch, EachChangeReportsOnce)
{
    SettingsFolder settings;
    SettingsFileWatch watch;
    watch.watch (settings.file);
    EXPECT_FALSE (watch.hasChanged()) << "the file as it was when watching began";

    settings.touch (0);
    EXPECT_TRUE (watch.hasChanged());
    EXPECT_FALSE (watch.hasChanged());

    // A time in the future is one change, not one per look until it has passed.
    settings.touch (3600 * 1000);
    // An hour ahead is reported once; looking again before that hour has passed reports nothing
    // more.
    EXPECT_TRUE (watch.hasChanged());
    EXPECT_FALSE (watch.hasChanged());

    // Gone: nothing; back again: a change.
    settings.file.deleteFile();
    EXPECT_FALSE (watch.hasChanged());
    settings.file.replaceWithText ("<SETTINGS/>");
    // Writing the file again gives it a new modification time, which counts as a change.
    EXPECT_TRUE (watch.hasChanged());

    watch.watch (settings.file);
    // After the change above has been reported, watching the same file again must not report it a
    // second time.
    EXPECT_FALSE (watch.hasChanged()) << "watching the same file again keeps the baseline";
}

TEST (SettingsFileWatch, MissingOrEmptyPathNeverReports)
{
    SettingsFileWatch none;
    EXPECT_FALSE (none.hasChanged());

    SettingsFolder settings;
    SettingsFileWatch missing;
    missing.watch (settings.folder.getFile().getChildFile ("absent.cfg"));
    EXPECT_FALSE (missing.hasChanged());
    missing.watch (settings.folder.getFile());   // a folder is not a settings file
    EXPECT_FALSE (missing.hasChanged());
}

TEST (SettingsFileWatch, TimerReinitialisesOncePerChange)
{
    SettingsFolder settings;
    AutomationRig rig (3);
    rig.engine.watchSettingsFile (settings.file);

    rig.mainPasses (5, false);
    EXPECT_EQ (initAllCalls (rig.ops), 0);

    // One touch followed by ten passes must lead to a single initAll, not one per pass.
    settings.touch (0);
    rig.mainPasses (10, false);
    EXPECT_EQ (initAllCalls (rig.ops), 1);

    // Ten minutes ahead counts as a second change, so the count goes to 2.
    settings.touch (10 * 60 * 1000);
    rig.mainPasses (10, false);
    EXPECT_EQ (initAllCalls (rig.ops), 2);
}

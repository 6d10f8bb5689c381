#include "common/DebugLogger.h"
#include "common/PlatformPaths.h"

#include <iostream>

DebugLogger::DebugLogger (const juce::String& fileName)
    : logFile (PlatformPaths::corvalaFolder().getChildFile (fileName))
{
    // Missing folders are deliberately not created here: the owner decides
    // whether the data folder exists (clear() brings it to life).
    if (logFile.getParentDirectory().isDirectory())
        logStream = std::make_unique<juce::FileOutputStream> (logFile, bufferSize);

    if (logStream == nullptr || ! logStream->openedOk())
    {
        // Keep a (dead) stream so that clear() can still recreate the file later.
        if (logStream == nullptr)
            logStream = std::make_unique<juce::FileOutputStream> (juce::File(), bufferSize);

        std::cerr << "Failed to open log file: " << fileName << "\n";
        std::cerr.flush();
        return;
    }

    logStream->setPosition (0);
    logStream->truncate();
    logMessage (fileName + " opened");
}

DebugLogger::~DebugLogger()
{
    if (logStream != nullptr)
        logStream->flush();
    logStream.reset();
}

bool DebugLogger::isOpen() const
{
    return logStream != nullptr && logStream->openedOk();
}

juce::String DebugLogger::formatLine (juce::int64 millisecondsSinceEpoch, const juce::String& message)
{
    const juce::Time time (millisecondsSinceEpoch);
    const auto millis = (int) (((millisecondsSinceEpoch % 1000) + 1000) % 1000);
    return time.formatted ("%H:%M:%S") + "." + juce::String (millis).paddedLeft ('0', 3)
           + ": " + message.removeCharacters ("\r") + "\n";
}

void DebugLogger::logMessage (const juce::String& message)
{
    if (logStream == nullptr || ! logStream->openedOk())
        return;

    logStream->writeText (formatLine (juce::Time::currentTimeMillis(), message), false, false, "\n");
    logStream->flush();
}

void DebugLogger::clear()
{
    if (logStream == nullptr)
        return;

    logStream->flush();
    logStream.reset();

    logFile.deleteFile();
    logFile.create(); // creates missing parent folders too; failure is not reported

    logStream = std::make_unique<juce::FileOutputStream> (logFile, bufferSize);
    logMessage ("Log cleared.");
}

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include "support/TestEnvironment.h"

// Every test binary runs with a JUCE message manager on the main thread and
// with its own temporary shared-documents and pipe folders.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juceInit;
    testsupport::TemporaryDataRoots roots;
    const int result = RUN_ALL_TESTS();
    juce::DeletedAtShutdown::deleteAll();
    return result;
}

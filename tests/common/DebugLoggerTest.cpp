#include <gtest/gtest.h>
#include "common/DebugLogger.h"

TEST (DebugLoggerFormat, LineLayout)
{
    const auto t = juce::Time (2026, 0, 5, 9, 5, 3, 7).toMilliseconds();
    EXPECT_EQ (DebugLogger::formatLine (t, "hello\r"), "09:05:03.007: hello\n");
    EXPECT_EQ (DebugLogger::formatLine (t, ""), "09:05:03.007: \n");
}

/*
 * Counts open activities in two process-wide atomics; tokens count up from 1, and end() decrements
 * only for a positive token.
 */
#include "core/ProcessActivity.h"

namespace
{
std::atomic<int> nextToken { 1 };
std::atomic<int> openCount { 0 };
} // namespace

ProcessActivity::Token ProcessActivity::begin (juce::uint64, const juce::String&)
{
    ++openCount;
    return nextToken++;
}

void ProcessActivity::end (Token token)
{
    if (token > 0)
        --openCount;
}

int ProcessActivity::openActivities() { return openCount.load(); }

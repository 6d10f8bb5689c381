#include <gtest/gtest.h>
#include "mixview/RepaintGatherer.h"

#include <vector>

namespace
{
using Rects = std::vector<juce::Rectangle<int>>;

bool covers (const Rects& merged, const juce::Rectangle<int>& area)
{
    juce::RectangleList<int> left (area);
    for (const auto& r : merged)
        left.subtract (r);
    return left.isEmpty();
}
} // namespace

// Neighbouring bar edges become one rectangle where it adds few pixels;
// edges far apart, in height or across the page, stay apart; every area is
// still repainted.
TEST (RepaintGatherer, NeighboursMergeWhereItAddsFewPixels)
{
    struct Case
    {
        const char* name;
        Rects areas;
        Rects expected;
    };

    const std::vector<Case> cases {
        { "neighbouring strips, edges at about the same height",
          { { 0, 100, 18, 9 }, { 20, 104, 18, 9 }, { 40, 110, 18, 9 } },
          { { 0, 100, 58, 19 } } },
        { "an edge far lower starts a new rectangle",
          { { 0, 100, 18, 9 }, { 20, 104, 18, 9 }, { 40, 400, 18, 9 } },
          { { 0, 100, 38, 13 }, { 40, 400, 18, 9 } } },
        { "strips across the page stay apart",
          { { 0, 100, 18, 9 }, { 1500, 100, 18, 9 } },
          { { 0, 100, 18, 9 }, { 1500, 100, 18, 9 } } },
        { "one area", { { 5, 5, 10, 10 } }, { { 5, 5, 10, 10 } } },
        { "nothing", {}, {} },
    };

    for (const auto& c : cases)
    {
        auto merged = c.areas;
        RepaintGatherer::merge (merged, RepaintGatherer::slackPixels);
        EXPECT_EQ (merged, c.expected) << c.name;
        for (const auto& a : c.areas)
            EXPECT_TRUE (covers (merged, a)) << c.name;
    }

    // A whole row of moving strips, each edge a little lower than the last:
    // far fewer rectangles than strips, none of them much larger than needed.
    Rects row;
    long long covered = 0;
    for (int k = 0; k < 96; ++k)
    {
        row.push_back ({ 20 * k, 100 + 3 * k, 18, 9 });
        covered += 18 * 9;
    }
    auto merged = row;
    RepaintGatherer::merge (merged, RepaintGatherer::slackPixels);
    EXPECT_LT (merged.size(), row.size() / 4);
    long long painted = 0;
    for (const auto& r : merged)
        painted += (long long) r.getWidth() * r.getHeight();
    EXPECT_LE (painted, covered + (long long) merged.size() * RepaintGatherer::slackPixels);
    for (const auto& a : row)
        EXPECT_TRUE (covers (merged, a));
}

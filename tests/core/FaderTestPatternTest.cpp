#include <gtest/gtest.h>
#include "core/FaderTestPattern.h"
#include <map>
#include <vector>

namespace
{
using Move = FaderTestPattern::Move;

/** The switches as the test panel lists them. */
FaderTestPattern::Switches switches (std::vector<int> list)
{
    return FaderTestPattern::Switches::fromList (list.data(), (int) list.size());
}

/** Gives the pattern opportunities until one step runs; the moves of that step by strip. */
std::map<int, Move> nextStep (FaderTestPattern& p, int systemSize = 16)
{
    std::map<int, Move> moves;
    for (int i = 0; i < 10; ++i)
        if (p.step (systemSize, [&] (const Move& m) { moves[m.strip] = m; return true; }))
            return moves;
    ADD_FAILURE() << "no step ran";
    return moves;
}

std::vector<int> bankPositions (const std::map<int, Move>& moves, int bank)
{
    std::vector<int> v;
    for (int g = 0; g < 8; ++g)
        v.push_back (moves.at (bank * 8 + g).position);
    return v;
}
} // namespace

TEST (FaderTestPattern, FirstStepAtPhaseZeroByPattern)
{
    // Speed 0 keeps the phase at 0, so each pattern shows its starting shape.
    struct Case { const char* name; std::vector<int> list; std::vector<int> positions; std::vector<int> cuts; };
    const Case cases[] = {
        { "square", { 1, 1, 1, 0, 0, 0, 0 }, { 51, 51, 51, 51, 51, 971, 971, 971 }, { 0, 0, 0, 0, 0, 1, 1, 1 } },
        { "cosine", { 1, 1, 0, 0, 0, 0, 0 }, { 1022, 1022, 1022, 1022, 1022, 1022, 1022, 1022 }, { 1, 1, 1, 1, 1, 1, 1, 1 } },
        { "wave", { 1, 1, 0, 1, 0, 0, 0 }, { 1022, 872, 511, 150, 0, 150, 511, 872 }, { 1, 1, 0, 0, 0, 0, 0, 1 } },
        { "doubles", { 1, 1, 0, 0, 1, 0, 0 }, { 1022, 1022, 872, 872, 511, 511, 150, 150 }, { 1, 1, 1, 1, 0, 0, 0, 0 } },
        { "square wins over the others", { 1, 1, 1, 1, 1, 1, 0 }, { 51, 51, 51, 51, 51, 971, 971, 971 }, { 0, 0, 0, 0, 0, 1, 1, 1 } },
        { "faders and cuts off", { 0, 0, 1, 0, 0, 0, 0 }, { 0, 0, 0, 0, 0, 0, 0, 0 }, { 0, 0, 0, 0, 0, 0, 0, 0 } },
    };

    for (const auto& k : cases)
    {
        FaderTestPattern p;
        p.setSwitches (switches (k.list));
        const auto moves = nextStep (p);
        ASSERT_EQ (moves.size(), 16u) << k.name;   // every strip gets an entry, both banks alike
        EXPECT_EQ (bankPositions (moves, 0), k.positions) << k.name;
        EXPECT_EQ (bankPositions (moves, 1), k.positions) << k.name;
        for (int g = 0; g < 8; ++g)
        {
            EXPECT_EQ (moves.at (g).cut, k.cuts[(size_t) g]) << k.name << " fader " << g;
            EXPECT_EQ (p.testLevel[(size_t) g].load(), k.positions[(size_t) g]) << k.name;
        }
    }
}

TEST (FaderTestPattern, OneStepThenFiveHeldOpportunities)
{
    FaderTestPattern p;
    p.setSwitches (switches ({ 1, 1, 0, 0, 0, 0, 4 }));   // speed 4: the phase advances 1 a step
    std::vector<bool> ran;
    for (int i = 0; i < 12; ++i)
        ran.push_back (p.step (8, [] (const Move&) { return true; }));
    EXPECT_EQ (ran, (std::vector<bool> { true, false, false, false, false, false, true, false, false, false, false, false }));
    EXPECT_FLOAT_EQ (p.testPhase, 2.0f);
}

TEST (FaderTestPattern, CosineRisesWithACutAndFallsWithout)
{
    FaderTestPattern p;
    p.setSwitches (switches ({ 1, 1, 0, 0, 0, 0, 90 }));   // 22.5 a step
    const auto first = nextStep (p, 8);
    EXPECT_EQ (first.at (0).cut, 1);                       // from 0 up to the top signal
    const auto second = nextStep (p, 8);
    EXPECT_LT (second.at (0).position, first.at (0).position);
    EXPECT_EQ (second.at (0).cut, 0);                      // falling

    // Half a period from phase 0 the faders reach the bottom.
    FaderTestPattern half;
    half.testPhase = 511.5f;
    half.setSwitches (switches ({ 1, 1, 0, 0, 0, 0, 0 }));
    EXPECT_EQ (nextStep (half, 8).at (3).position, 0);
}

TEST (FaderTestPattern, RandJumpsEveryFourthStepAtSpeedFifteen)
{
    FaderTestPattern p;
    p.setSwitches (switches ({ 1, 1, 0, 0, 0, 1, 15 }));
    p.testSignal = 77;

    for (int s = 1; s <= 8; ++s)
    {
        const auto moves = nextStep (p);
        if (s % 4 != 0)
        {
            EXPECT_TRUE (moves.empty()) << "step " << s;
            // Between jumps every strip takes the one last signal.
            const int shared = p.testSignal;
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ (p.testPrevious[(size_t) i], shared);
            continue;
        }
        ASSERT_EQ (moves.size(), 16u) << "step " << s;
        for (const auto& [strip, m] : moves)
        {
            EXPECT_GE (m.position, 11);
            EXPECT_LE (m.position, 1011);
        }
    }
}

TEST (FaderTestPattern, AShortSettingsListMeansSpeedZeroAndTheSamePositions)
{
    FaderTestPattern p;
    p.setSwitches (switches ({ 1, 1, 0, 1, 0, 0 }));   // no seventh entry
    EXPECT_EQ (p.getSwitches().speed, 0);
    const auto first = nextStep (p, 8);
    const auto second = nextStep (p, 8);
    EXPECT_EQ (bankPositions (first, 0), bankPositions (second, 0));
    EXPECT_EQ (p.testPhase, 0.0f);

    // Nothing set yet (the panel never changed): the plain cosine with nothing driven.
    FaderTestPattern fresh;
    const auto moves = nextStep (fresh, 8);
    EXPECT_EQ (moves.at (0).position, 0);
    EXPECT_EQ (moves.at (0).cut, 0);
}

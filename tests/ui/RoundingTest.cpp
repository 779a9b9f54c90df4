/*
 * Holds Round to its rules: ties go to the even neighbour, the processor's rounding mode neither
 * affects the result nor is altered, and values too big for 64 bits stop at the limits. The last
 * test then compares Round with RoundToWhole on hand-picked edge values and a seeded random set.
 */
#include "ui/core/Rounding.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

TEST(Round, HalvesGoToEven) {
    const struct {
        double x;
        std::int64_t rounded;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-7.6, -8}};
    for (const auto& c : cases) EXPECT_EQ(Round(c.x), c.rounded) << c.x;
}

TEST(Round, StaysToNearestWhateverTheCurrentMode) {
    // The mode stays set for the thread, so the last line restores it. Rounding upward would turn
    // 2.2 into 3.
    std::fesetround(FE_UPWARD);
    EXPECT_EQ(Round(2.5), 2);
    EXPECT_EQ(Round(2.2), 2);
    EXPECT_EQ(std::fegetround(), FE_UPWARD);
    std::fesetround(FE_TONEAREST);
}

TEST(Round, ValuesBeyondTheRangeAreHeldAtItsEnds) {
    EXPECT_EQ(Round(1e300), INT64_MAX);
    EXPECT_EQ(Round(-1e300), INT64_MIN);
    EXPECT_EQ(Round(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(RoundToWhole(1e300), 1e300);
}

TEST(Round, AgreesWithRoundingTheWholeValueEverywhere) {
    // Round takes a shorter way below 2^52; RoundToWhole is the rule itself.
    const double edge = 4503599627370496.0;
    // 0.49999999999999994 is the largest double below 0.5; adding 0.5 and taking the floor would
    // wrongly give 1.
    std::vector<double> values = {0.0,        -0.0,        0.49999999999999994, -0.49999999999999994,
                                  edge - 0.5, -edge + 0.5, edge - 1.5,          -edge + 1.5,
                                  edge,       -edge,       edge + 2,            2 * edge + 2,
                                  1e17,       -1e17,       9.2e18,              -9.2e18};
    std::mt19937_64 random(51);
    std::uniform_real_distribution<double> small(-1e6, 1e6), large(-1e16, 1e16);
    for (int i = 0; i < 100000; ++i) {
        values.push_back(small(random));
        values.push_back(large(random));
        values.push_back(std::floor(small(random)) + 0.5);
        // The neighbour of a tie, one step nearer zero, must no longer round as a tie.
        values.push_back(std::nextafter(std::floor(small(random)) + 0.5, 0.0));
    }
    for (double x : values) ASSERT_EQ(Round(x), static_cast<std::int64_t>(RoundToWhole(x))) << std::hexfloat << x;
}

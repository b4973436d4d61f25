// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>

#include "game/random_generator.h"

namespace tamblo {
namespace {

TEST(RandomGenerator, AdvancesAsALinearCongruentialGenerator)
{
    RandomGenerator random;
    random.Seed(1);
    random.Below(4);
    EXPECT_EQ(random.State(), 134775814u);
    random.Seed(0xFFFFFFFFu);  // wraps modulo 2^32
    random.Below(4);
    EXPECT_EQ(random.State(), 4160191484u);
}

TEST(RandomGenerator, TakesTheUpperHalfOfTheNewSeedTimesN)
{
    struct Case {
        std::uint32_t seed;  // chosen so that the next seed is `next`
        std::uint32_t next;
        std::int32_t below4;
    };
    const Case cases[] = {
        {2796574515u, 0x80000000u, 2},
        {3870316339u, 0xC0000000u, 3},
        {2371923558u, 0x3FFFFFFFu, 0},
    };
    for (const Case& c : cases) {
        RandomGenerator random;
        random.Seed(c.seed);
        EXPECT_EQ(random.Below(4), c.below4) << c.seed;
        EXPECT_EQ(random.State(), c.next);
    }
}

TEST(RandomGenerator, DrawsEveryValueBelowNAboutEquallyOften)
{
    RandomGenerator random;
    random.Seed(1);
    std::array<int, 4> seen{};
    for (int i = 0; i < 40000; ++i) {
        const std::int32_t value = random.Below(4);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 4);
        ++seen[static_cast<std::size_t>(value)];
    }
    for (int count : seen)
        EXPECT_NEAR(count, 10000, 400);
}

// The sequence from seed 12345, worked out independently of the generator
// (the first step by hand: 12345 * 134775813 + 1 = 1663807411486, which is
// 387 * 2^32 + 1655067934; the rest with Python's unbounded integers): the
// seed after each draw, and the draw below 4 and below 100 it gives.
TEST(RandomGenerator, FollowsTheKnownSequenceFromASeed)
{
    struct Step {
        std::uint32_t seed;
        std::int32_t below4, below100;
    };
    const Step steps[] = {
        {1655067934u, 1, 38}, {1242767767u, 1, 28}, {342459380u, 0, 7},   {2377737157u, 2, 55},
        {2721613530u, 2, 63}, {1467157059u, 1, 34}, {1889648464u, 1, 43}, {340655249u, 0, 7},
        {138982102u, 0, 3},   {3964786223u, 3, 92}, {4186008300u, 3, 97}, {1376306845u, 1, 32},
    };
    RandomGenerator random;
    random.Seed(12345);
    for (const Step& step : steps) {
        const std::uint32_t before = random.State();
        EXPECT_EQ(random.Below(4), step.below4) << "after " << before;
        EXPECT_EQ(random.State(), step.seed);
        RandomGenerator same;
        same.Seed(before);
        EXPECT_EQ(same.Below(100), step.below100) << "after " << before;
    }
}

}  // namespace
}  // namespace tamblo

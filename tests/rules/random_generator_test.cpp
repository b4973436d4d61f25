// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>

#include "random_generator.h"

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

TEST(RandomGenerator, SameSeedSameSequence)
{
    RandomGenerator a, b;
    a.Seed(12345);
    b.Seed(12345);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.Below(4), b.Below(4));
}

}  // namespace
}  // namespace tamblo

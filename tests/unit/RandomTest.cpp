// The random source gives the same numbers for a seed wherever the game runs:
// they come from the Mersenne Twister's raw output (whose sequence the C++
// standard fixes), not from a standard library's own distributions.

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <set>

#include "engine/Random.h"

namespace {

TEST(RandomTest, NumbersComeFromTheGeneratorsRawOutputTheSameOnEveryPlatform) {
    std::mt19937 raw(5489);
    engine::Random random(5489);
    // The first output of the default seed, as every mt19937 gives it.
    const std::uint32_t first = raw();
    EXPECT_EQ(first, 3499211612u);
    EXPECT_EQ(random.Range(0, 10), static_cast<int>(first % 10));
    const std::uint32_t second = raw();
    EXPECT_FLOAT_EQ(random.Value(), static_cast<float>(second >> 8) / 16777216.0f);
    const std::uint32_t third = raw();
    EXPECT_EQ(random.Range(-5, 5), -5 + static_cast<int>(third % 10));
}

TEST(RandomTest, RangesStayInsideTheirBoundsAndReachEveryInteger) {
    engine::Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = random.Range(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
        seen.insert(value);
        const float unit = random.Range(2.0f, 2.5f);
        ASSERT_GE(unit, 2.0f);
        ASSERT_LT(unit, 2.5f);
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 1), 5);
    // The widest span of ints does not overflow.
    const int wide = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

}  // namespace

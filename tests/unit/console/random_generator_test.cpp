// The 24-bit generator, checked against values worked out by hand from its definition.

#include "console/random_generator.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace vantaborne {
namespace {

TEST(RandomGenerator, FollowsItsRecurrenceFromTheStartingState) {
    RandomGenerator generator;
    EXPECT_EQ(generator.state(), 327680u);
    // state = (state * 16598013 + 12820163) mod 2^24
    for (const std::uint32_t expected : {11837123u, 8949370u, 9722709u, 4858052u}) {
        const float unit = generator.randomUnit();
        EXPECT_EQ(generator.state(), expected);
        EXPECT_EQ(unit, static_cast<float>(expected) / 16777216.0f);
    }
}

TEST(RandomGenerator, RandomizeReplacesBitsEightToTwentyThreeByTheSeedsTopWords) {
    RandomGenerator generator;
    // 45296.37 is 0x40E61E0B... as a double: 0x40E6 ^ 0x1E0B = 0x5EED; the low byte of 327680
    // (0x050000) is 0.
    generator.randomize(45296.37);
    EXPECT_EQ(generator.state(), 0x5EED00u);
    EXPECT_EQ(generator.randomUnit(), 10147779.0f / 16777216.0f);

    generator.randomize(0.0);
    EXPECT_EQ(generator.state() & 0xFFFF00u, 0u);
    EXPECT_EQ(generator.state() & 0xFFu, 10147779u & 0xFFu) << "bits 0 to 7 are kept";
}

TEST(RandomGenerator, StaysInTheUnitIntervalAndVisitsEveryState) {
    RandomGenerator generator;
    std::set<std::uint32_t> seen;
    for (int i = 0; i < (1 << 24); ++i) {
        const float u = generator.randomUnit();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        if (i < 4096) {
            seen.insert(generator.state());
        }
    }
    EXPECT_EQ(seen.size(), 4096u);
    EXPECT_EQ(generator.state(), 327680u) << "the full period is 2^24";
}

} // namespace
} // namespace vantaborne

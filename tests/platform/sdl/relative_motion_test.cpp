/*
 * Checks RelativeMotion, which scales raw mouse motion by a sensitivity and returns whole units,
 * carrying the remainder between calls so it is not lost. The tests tie each result to the running
 * total: after any series of add calls, the units returned add up to the total motion times the
 * sensitivity, truncated toward zero, on each axis. reset() drops the carried remainder.
 */
#include "platform/sdl/relative_motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace platform::sdl {
namespace {

TEST(RelativeMotion, OneToOnePassesMotionStraightThrough) {
    RelativeMotion motion(1.0);
    EXPECT_EQ(motion.add(3, -2), std::make_pair(3, -2));
    EXPECT_EQ(motion.add(0, 0), std::make_pair(0, 0));
    EXPECT_EQ(motion.add(-40, 17), std::make_pair(-40, 17));
}

// At 0.5 the six steps bring the total to 0.5, 1, 1.5, 2, 1.5 and 1 units; truncated, these are 0,
// 1, 1, 2, 1 and 1, and each call returns the change: 0, 1, 0, 1, -1, 0.
TEST(RelativeMotion, FractionsAreCarriedToTheNextMotion) {
    const struct {
        double sensitivity;
        int steps[6];
        int expected[6];
    } cases[] = {
        {0.5, {1, 1, 1, 1, -1, -1}, {0, 1, 0, 1, -1, 0}},
        {2.5, {1, 1, -1, -1, 1, 0}, {2, 3, -3, -2, 2, 0}},
        {0.3, {2, 2, 2, -6, 4, -4}, {0, 1, 0, -1, 1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sensitivity);
        RelativeMotion motion(c.sensitivity);
        for (int i = 0; i < 6; ++i) {
            // Only x is checked; y is always 0.
            EXPECT_EQ(motion.add(c.steps[i], 0).first, c.expected[i]) << "step " << i;
        }
    }
}

TEST(RelativeMotion, SlowMovementsAddUpWithoutDrift) {
    // One pixel at a time at 0.1 reaches exactly one unit after ten pixels, and going back the
    // same way returns exactly to the start, however long it goes on.
    RelativeMotion motion(0.1);
    int x = 0;
    int y = 0;
    // A thousand rounds of twenty steps: any error left in the carried fraction would build up and
    // spoil the exact return to zero.
    for (int round = 0; round < 1000; ++round) {
        for (int i = 0; i < 10; ++i) {
            const auto [dx, dy] = motion.add(1, -1);
            x += dx;
            y += dy;
        }
        ASSERT_EQ(x, 1) << "round " << round;
        ASSERT_EQ(y, -1) << "round " << round;
        for (int i = 0; i < 10; ++i) {
            const auto [dx, dy] = motion.add(-1, 1);
            x += dx;
            y += dy;
        }
        ASSERT_EQ(x, 0) << "round " << round;
        ASSERT_EQ(y, 0) << "round " << round;
    }
}

TEST(RelativeMotion, TheTotalAlwaysMatchesAllMotionTimesTheSensitivity) {
    for (const double sensitivity : {0.1, 0.7, 1.3, 3.0, 10.0}) {
        RelativeMotion motion(sensitivity);
        std::int64_t pixels = 0;
        std::int64_t units = 0;
        std::uint32_t seed = 12345;
        for (int i = 0; i < 5000; ++i) {
            // One linear congruential step; its top byte modulo 15, less 7, gives motions from -7
            // to 7.
            seed = seed * 1664525u + 1013904223u;
            const int dx = static_cast<int>(seed >> 24) % 15 - 7;
            pixels += dx;
            units += motion.add(dx, 0).first;
            // std::trunc rounds toward zero, so a total of -1.5 units must have produced -1 so
            // far, not -2.
            ASSERT_EQ(units, static_cast<std::int64_t>(std::trunc(pixels * sensitivity)))
                << "sensitivity " << sensitivity << " step " << i;
        }
    }
}

TEST(RelativeMotion, ResetForgetsTheCarriedFraction) {
    RelativeMotion motion(0.5);
    // Half a unit is now carried; after reset the next half-pixel again gives 0, and only the one
    // after it reaches a whole unit.
    EXPECT_EQ(motion.add(1, 1), std::make_pair(0, 0));
    motion.reset();
    EXPECT_EQ(motion.add(1, 1), std::make_pair(0, 0));
    EXPECT_EQ(motion.add(1, 1), std::make_pair(1, 1));
}

}  // namespace
}  // namespace platform::sdl

#include "platform/sdl/gamepad.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform::sdl {
namespace {

constexpr int kFull = StickMotion::kAxisMax;

// Units moved by holding one lean for `seconds` in steps of a 70th of a second.
std::pair<int, int> hold(StickMotion& motion, double seconds) {
    int x = 0;
    int y = 0;
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 70) {
        const auto [dx, dy] = motion.advance(1.0 / 70);
        x += dx;
        y += dy;
    }
    return {x, y};
}

TEST(StickMotion, NothingMovesInsideTheDeadZoneWhicheverWayTheStickLeans) {
    for (const auto& [x, y] : {std::pair{6000, 0}, {-6000, 0}, {4600, 4600}, {0, -6500}}) {
        StickMotion motion(20, 800);
        motion.setStick(x, y);
        EXPECT_EQ(hold(motion, 2.0), (std::pair{0, 0})) << x << "," << y;
    }
}

TEST(StickMotion, AFullLeanReachesTheSpeedAfterTheRamp) {
    StickMotion motion(20, 800);
    motion.setStick(kFull, 0);
    const auto ramp = hold(motion, StickMotion::kRampSeconds);
    // Over the ramp the speed climbs from a quarter to all of it: on average 5/8 of it.
    EXPECT_NEAR(ramp.first, 800 * 0.5 * 0.625, 8);
    const auto second = hold(motion, 1.0);
    EXPECT_NEAR(second.first, 800, 3);
    EXPECT_EQ(second.second, 0);

    // Down, at a quarter of the speed; up and left are the same, the other way.
    motion.setStick(0, kFull);
    hold(motion, StickMotion::kRampSeconds);
    EXPECT_NEAR(hold(motion, 1.0).second, 200, 2);
    motion.setStick(-kFull, -kFull);
    hold(motion, StickMotion::kRampSeconds);
    const auto diagonal = hold(motion, 1.0);
    EXPECT_NEAR(diagonal.first, -800 / std::sqrt(2.0), 4);
    EXPECT_NEAR(diagonal.second, -200 / std::sqrt(2.0), 2);
}

TEST(StickMotion, ALittleLeanIsSlowForFineAiming) {
    StickMotion full(20, 800);
    StickMotion half(20, 800);
    full.setStick(kFull, 0);
    // Half way between the dead zone and the edge.
    half.setStick(static_cast<int>(kFull * 0.6), 0);
    hold(full, 1.0);
    hold(half, 1.0);
    const int fast = hold(full, 1.0).first;
    const int slow = hold(half, 1.0).first;
    EXPECT_NEAR(slow, fast / 4, 3);
}

TEST(StickMotion, TheDPadStartsGentlyAndLettingGoStartsTheRampAgain) {
    StickMotion motion(20, 800);
    motion.setPad(1, 0);
    // A tap of a tenth of a second moves a few columns, not a sweep.
    const int tap = hold(motion, 0.1).first;
    EXPECT_GT(tap, 20);
    EXPECT_LT(tap, 40);
    motion.setPad(0, 0);
    EXPECT_EQ(hold(motion, 0.5), (std::pair{0, 0}));
    motion.setPad(-1, 1);
    const auto again = hold(motion, 0.1);
    EXPECT_EQ(again.first, -tap);
    EXPECT_NEAR(again.second, tap / 4.0, 1);
}

TEST(StickMotion, ALongGapMovesNoFurtherThanATenthOfASecond) {
    StickMotion motion(0, 800);
    motion.setStick(kFull, 0);
    const int jump = motion.advance(5.0).first;
    StickMotion fresh(0, 800);
    fresh.setStick(kFull, 0);
    EXPECT_EQ(jump, fresh.advance(0.1).first);
}

}  // namespace
}  // namespace platform::sdl

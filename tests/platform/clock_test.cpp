#include "platform/clock/clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace platform {
namespace {

TEST(VirtualClock, WaitingJumpsToTheDeadlineAndNeverBack) {
    VirtualClock clock(13);
    clock.waitUntil(18);
    EXPECT_EQ(clock.hundredths(), 18u);
    clock.waitUntil(10);  // a deadline in the past returns at once
    EXPECT_EQ(clock.hundredths(), 18u);
    clock.advance(22);
    EXPECT_EQ(clock.hundredths(), 40u);
}

TEST(RealClock, WaitSleepsUntilTheDeadlineInsteadOfSpinning) {
    RealClock clock;
    const std::uint32_t start = clock.hundredths();
    EXPECT_LT(start, 100u);  // counts from the clock's creation
    const std::clock_t cpuBefore = std::clock();
    clock.waitUntil(start + 20);
    const std::clock_t cpuUsed = std::clock() - cpuBefore;
    const std::uint32_t end = clock.hundredths();
    EXPECT_GE(end, start + 20);
    EXPECT_LT(end, start + 60);
    // A spinning wait would burn the whole 200 ms of processor time.
    EXPECT_LT(cpuUsed, CLOCKS_PER_SEC / 20);
}

}  // namespace
}  // namespace platform

/*
 * Tests nextRetraceBoundary, which maps nanoseconds elapsed to the next 70 Hz beat strictly after
 * them, and FramePacer, which sleeps until those beats.
 */
#include "platform/sdl/frame_pacer.h"

#include <gtest/gtest.h>

namespace platform::sdl {
namespace {

TEST(RetraceBoundary, IsTheNextSeventiethOfASecondStrictlyAfterNow) {
    // Beat k lies at k * 10^9 / 70 ns rounded up: beat 1 at 14 285 714.3 gives 14 285 715, beat 2
    // at 28 571 428.6 gives 28 571 429, and a time exactly on a beat gives the next one.
    const struct {
        std::int64_t elapsed;
        std::int64_t expected;
    } cases[] = {
        {0, 14'285'715},
        {14'285'714, 14'285'715},
        {14'285'715, 28'571'429},
        {999'999'999, 1'000'000'000},
        {1'000'000'000, 1'014'285'715},
        {3'600'000'000'000, 3'600'014'285'715},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nextRetraceBoundary(c.elapsed), c.expected) << c.elapsed;
    }
}

TEST(RetraceBoundary, SeventyBeatsMakeExactlyOneSecond) {
    std::int64_t t = 0;
    for (int beat = 1; beat <= 700; ++beat) {
        const std::int64_t next = nextRetraceBoundary(t);
        // Rounding makes single steps one nanosecond apart, yet every seventieth beat lands on a
        // whole second, so no drift builds up.
        ASSERT_TRUE(next - t == 14'285'714 || next - t == 14'285'715) << beat;
        t = next;
        if (beat % 70 == 0) {
            ASSERT_EQ(t, beat / 70 * 1'000'000'000LL);
        }
    }
}

TEST(FramePacer, SleepsToEachBeatAndNotBeyondTheNext) {
    using Clock = std::chrono::steady_clock;
    FramePacer pacer;
    const auto start = Clock::now();
    for (int i = 0; i < 14; ++i) {
        const auto beat = pacer.nextBoundary();
        EXPECT_GT(beat, Clock::now());
        // A beat is never more than one period ahead of now.
        EXPECT_LE(beat - Clock::now(), std::chrono::nanoseconds(14'285'715));
        FramePacer::sleepUntil(beat);
        EXPECT_GE(Clock::now(), beat);
    }
    // Fourteen beats: at least thirteen seventieths of a second.
    EXPECT_GE(Clock::now() - start, std::chrono::nanoseconds(13 * 14'285'714));
}

}  // namespace
}  // namespace platform::sdl

#include "platform/headless/headless_display.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace platform {
namespace {

TEST(HeadlessDisplay, RetracesFromZeroFallOnTheSeventiethsRoundedDown) {
    VirtualClock clock;
    HeadlessDisplay display(clock);
    Vga vga(display);
    std::vector<std::uint32_t> times;
    for (int i = 0; i < 10; ++i) {
        vga.waitRetrace();
        times.push_back(clock.hundredths());
    }
    EXPECT_EQ(times, (std::vector<std::uint32_t>{1, 2, 4, 5, 7, 8, 10, 11, 12, 14}));
    for (int i = 10; i < 70; ++i) {
        vga.waitRetrace();
    }
    EXPECT_EQ(clock.hundredths(), 100u);  // 70 frames make exactly one second
    EXPECT_EQ(display.frames(), 70u);
}

TEST(HeadlessDisplay, RetraceWaitsForTheFirstBoundaryStrictlyAfterNow) {
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {0, 1},
        {1, 2},
        {2, 4},
        {3, 4},
        {4, 5},  // on a boundary: the next one
        {6, 7},
        {30, 31},
        {99, 100},
        {100, 101},
        {4'000'000'000u, 4'000'000'001u},  // beyond 32-bit intermediate products
        {UINT32_MAX, UINT32_MAX},          // no later retrace fits the clock
    };
    for (const auto& [now, expected] : cases) {
        SCOPED_TRACE(now);
        EXPECT_EQ(nextRetraceAfter(now), expected);
        VirtualClock clock(now);
        HeadlessDisplay display(clock);
        Vga vga(display);
        vga.waitRetrace();
        EXPECT_EQ(clock.hundredths(), expected);
    }
}

TEST(HeadlessDisplay, LastReachableFrameEndsOnTheClocksLastHundredth) {
    EXPECT_EQ(kLastReachableFrame, 3006477107u);
    // Two retraces on from the one two before it, the clock stands at its last hundredth, and no
    // retrace after that has a time of its own.
    VirtualClock clock(static_cast<std::uint32_t>((kLastReachableFrame - 2) * 100 / kRetraceHertz));
    HeadlessDisplay display(clock);
    Vga vga(display);
    vga.waitRetrace();
    EXPECT_EQ(clock.hundredths(), UINT32_MAX - 1);  // frame kLastReachableFrame - 1
    vga.waitRetrace();
    EXPECT_EQ(clock.hundredths(), UINT32_MAX);  // frame kLastReachableFrame
    EXPECT_EQ(nextRetraceAfter(clock.hundredths()), UINT32_MAX);
}

TEST(HeadlessDisplay, RetraceFollowsAClockMovedByOtherCode) {
    VirtualClock clock;
    HeadlessDisplay display(clock);
    Vga vga(display);
    vga.waitRetrace();
    EXPECT_EQ(clock.hundredths(), 1u);
    clock.advance(3);  // lands on the boundary of retrace 3
    vga.waitRetrace();
    EXPECT_EQ(clock.hundredths(), 5u);
    clock.set(50);
    vga.waitRetrace();
    EXPECT_EQ(clock.hundredths(), 51u);
    EXPECT_EQ(display.frames(), 3u);
}

TEST(HeadlessDisplay, ObserverSeesEachFrameWithItsNumber) {
    VirtualClock clock;
    HeadlessDisplay display(clock);
    Vga vga(display);
    std::vector<std::pair<std::uint64_t, int>> seen;  // frame number, first pixel
    display.setObserver([&](const Vga& shown, std::uint64_t frame) {
        EXPECT_EQ(&shown, &vga);
        seen.emplace_back(frame, shown.frameBuffer()[0]);
    });
    for (int pixel = 10; pixel < 13; ++pixel) {
        vga.frameBuffer()[0] = static_cast<std::uint8_t>(pixel);
        vga.waitRetrace();
    }
    EXPECT_EQ(seen, (std::vector<std::pair<std::uint64_t, int>>{{1, 10}, {2, 11}, {3, 12}}));

    display.setObserver({});
    vga.waitRetrace();
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(display.frames(), 4u);  // frames are still counted without an observer
}

TEST(HeadlessDisplay, RecordsModeChanges) {
    VirtualClock clock;
    HeadlessDisplay display(clock);
    Vga vga(display);
    EXPECT_EQ(display.mode(), kModeText);
    vga.setMode(kModeGraphics);
    EXPECT_EQ(display.mode(), kModeGraphics);
    vga.setMode(kModeText);
    EXPECT_EQ(display.mode(), kModeText);
    EXPECT_EQ(display.frames(), 0u);  // a mode change presents no frame
    EXPECT_EQ(clock.hundredths(), 0u);
}

}  // namespace
}  // namespace platform

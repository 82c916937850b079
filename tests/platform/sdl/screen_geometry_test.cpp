/*
 * Checks the size arithmetic behind the window: the centred 4:3 viewport inside an output, the
 * window size chosen from the display or from settings, and the intermediate size used by sharp
 * scaling. Each function depends only on its arguments. They are tested through tables of worked
 * cases, plus one sweep over many sizes that checks the viewport's bounds, centring and shape.
 */
#include "platform/sdl/screen_geometry.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace platform::sdl {
namespace {

// A wide output is limited by its height: 1366 x 768 gives 768 * 4 / 3 = 1024 wide, placed at
// (1366 - 1024) / 2 = 171. For 321 x 200 the width of 266.67 becomes 267, at x 27. A zero side
// gives an empty rectangle.
TEST(FourThreeViewport, CentresTheLargestFourThreeRectangle) {
    const struct {
        PixelSize output;
        PixelRect expected;
    } cases[] = {
        {{640, 480}, {0, 0, 640, 480}},     {{800, 480}, {80, 0, 640, 480}},
        {{640, 600}, {0, 60, 640, 480}},    {{1920, 1080}, {240, 0, 1440, 1080}},
        {{1366, 768}, {171, 0, 1024, 768}}, {{1000, 1000}, {0, 125, 1000, 750}},
        {{321, 200}, {27, 0, 267, 200}},    {{3, 1}, {1, 0, 1, 1}},
        {{0, 100}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.output.width << "x" << c.output.height);
        EXPECT_EQ(fourThreeViewport(c.output), c.expected);
    }
}

TEST(FourThreeViewport, StaysInsideCentredAndWithinAPixelOfFourThree) {
    for (int width = 1; width <= 700; width += 7) {
        for (int height = 1; height <= 700; height += 11) {
            const PixelRect r = fourThreeViewport({width, height});
            SCOPED_TRACE(testing::Message() << width << "x" << height);
            ASSERT_GE(r.x, 0);
            ASSERT_GE(r.y, 0);
            ASSERT_LE(r.x + r.width, width);
            ASSERT_LE(r.y + r.height, height);
            // One side always fills the output; the other is cut to the shape.
            ASSERT_TRUE(r.width == width || r.height == height);
            // The margins on either side differ by at most one pixel, which happens when the spare
            // space is odd.
            ASSERT_LE(std::abs((width - r.x - r.width) - r.x), 1);
            ASSERT_LE(std::abs((height - r.y - r.height) - r.y), 1);
            // |w/h - 4/3| within what rounding one side to a whole pixel allows.
            ASSERT_LE(std::abs(r.width * 3 - r.height * 4), 2);
        }
    }
}

// 85% of 1040 is 884; the result of 882 x 1176 is 294 times 3 by 4, the largest such size within
// it. Anything below 640 x 480 is raised to 640 x 480, even past the display, as the 320 x 200
// case shows.
TEST(WindowSize, FitsEightyFivePercentOfTheDisplayAtFourThree) {
    const struct {
        PixelSize usable;
        PixelSize expected;
    } cases[] = {
        {{1920, 1040}, {1176, 882}}, {{1024, 768}, {868, 651}}, {{800, 600}, {680, 510}},
        {{640, 480}, {640, 480}},    {{320, 200}, {640, 480}},  {{3840, 2160}, {2448, 1836}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.usable.width << "x" << c.usable.height);
        EXPECT_EQ(windowSizeForDisplay(c.usable), c.expected);
    }
}

TEST(WindowSize, SettingsGiveOneOrBothSidesOrLeaveItToTheDisplay) {
    const struct {
        int width;
        int height;
        PixelSize expected;
    } cases[] = {
        {800, 500, {800, 500}}, {800, 0, {800, 600}}, {1000, 0, {1000, 750}},
        {0, 600, {800, 600}},   {0, 201, {268, 201}}, {0, 0, {868, 651}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // Zero means unset: one given side sets the other at 4:3 (201 high gives 268 wide), and
        // with both unset the size comes from the 1024 x 768 display, as in the test above.
        EXPECT_EQ(windowSizeFromSettings(c.width, c.height, {1024, 768}), c.expected);
    }
}

// Each axis takes its own whole multiple of 320 x 200: 1440 x 1080 needs 4.5 and 5.4 times, which
// round up to 5 and 6 and give 1600 x 1200. A non-zero limit lowers a side to the largest multiple
// within it (1024 gives 960 and 1000), but never below one times; a zero limit means no limit.
TEST(SharpScaling, EnlargesByTheSmallestWholeMultipleCoveringTheDestination) {
    const struct {
        PixelSize destination;
        PixelSize limit;
        PixelSize expected;
    } cases[] = {
        {{1280, 960}, {0, 0}, {1280, 1000}},    {{1600, 1200}, {0, 0}, {1600, 1200}},
        {{640, 480}, {0, 0}, {640, 600}},       {{1440, 1080}, {0, 0}, {1600, 1200}},
        {{100, 75}, {0, 0}, {320, 200}},        {{1440, 1080}, {1024, 1024}, {960, 1000}},
        {{1440, 1080}, {200, 100}, {320, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.destination.width << "x" << c.destination.height);
        EXPECT_EQ(sharpIntermediateSize(c.destination, c.limit), c.expected);
    }
}

}  // namespace
}  // namespace platform::sdl

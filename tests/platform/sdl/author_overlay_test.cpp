// Where the author's overlay draws a region in the view: the view columns at which the cursor
// would have to be for the bearing to lie in the region, cut to the view, in two pieces where the
// region runs round past column 1535.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/author_overlay.h"

namespace platform::sdl {
namespace {

TEST(AuthorOverlay, RegionSpansInTheView) {
    struct Case {
        int column1, column2, bearing;
        std::vector<ViewSpan> spans;
    };
    const Case cases[] = {
        // Under the cursor exactly when the bearing is 768: view column 160.
        {768, 768, 768, {{0, 319}}},  // equal ends: the whole circle
        {760, 776, 768, {{152, 168}}},
        {700, 800, 768, {{92, 192}}},
        {0, 100, 768, {}},               // far behind the view
        {600, 1000, 768, {{0, 319}}},    // wider than the view
        {1500, 20, 0, {{124, 180}}},     // wraps, and is seen whole across the seam
        {1500, 20, 1400, {{260, 316}}},  // wraps, near the view's right edge
        {1530, 5, 1520, {{170, 181}}},
        {1000, 900, 950, {{0, 110}, {210, 319}}},  // all but a gap in the view: two pieces
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.column1 << "-" << c.column2 << " at " << c.bearing);
        const std::vector<ViewSpan> spans = visibleSpans(c.column1, c.column2, c.bearing);
        ASSERT_EQ(spans.size(), c.spans.size());
        for (std::size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(spans[i].first, c.spans[i].first);
            EXPECT_EQ(spans[i].last, c.spans[i].last);
        }
    }
}

TEST(AuthorOverlay, BearingInDegrees) {
    EXPECT_DOUBLE_EQ(bearingDegrees(1504), 0.0);
    EXPECT_DOUBLE_EQ(bearingDegrees(0), 7.5);
    EXPECT_DOUBLE_EQ(bearingDegrees(352), 90.0);
    EXPECT_DOUBLE_EQ(bearingDegrees(768), 187.5);
}

}  // namespace
}  // namespace platform::sdl

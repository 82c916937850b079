/*
 * Checks changedRows, which compares the shown screen with a new frame and returns the band of
 * whole rows from the first changed pixel to the last.
 */
#include "platform/sdl/changed_rows.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/video/vga.h"

namespace platform::sdl {
namespace {

TEST(ChangedRows, TheSmallestBandHoldingEveryChangedPixel) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> changed;  // (row, column)
        int first;
        int count;
    };
    // The band runs from the first changed row to the last inclusive: rows 3 and 190 give 190 - 3
    // + 1 = 188.
    const Case cases[] = {
        {"nothing changed", {}, 0, 0},
        {"one pixel", {{5, 100}}, 5, 1},
        {"the first pixel", {{0, 0}}, 0, 1},
        {"the last pixel", {{kScreenHeight - 1, kScreenWidth - 1}}, kScreenHeight - 1, 1},
        {"the rows between are counted too", {{3, 0}, {190, 319}}, 3, 188},
        {"the whole screen", {{0, 7}, {kScreenHeight - 1, 0}}, 0, kScreenHeight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every pixel starts at 9 and each listed one is set to 10 in the frame.
        std::vector<std::uint8_t> shown(kScreenWidth * kScreenHeight, 9);
        std::vector<std::uint8_t> frame = shown;
        for (const auto& [row, column] : c.changed) {
            frame[row * kScreenWidth + column] = 10;
        }
        const RowBand band = changedRows(shown.data(), frame.data());
        EXPECT_EQ(band.count, c.count);
        // With nothing changed, first is not checked, so any value there passes.
        if (c.count > 0) {
            EXPECT_EQ(band.first, c.first);
        }
    }
}

}  // namespace
}  // namespace platform::sdl

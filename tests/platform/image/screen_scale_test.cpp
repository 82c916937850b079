// The 320 x 200 screen scaled to 1600 x 1200: five columns and six rows for every pixel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/image/png_file.h"

namespace platform::image {
namespace {

// Source screen size; the scaled picture is five times as wide and six times as tall, 1600 x 1200.
constexpr int width = 320;
constexpr int height = 200;

// Byte offset of pixel (x, y) in packed RGB rows: (2, 1) in a 320-wide row is (320 + 2) * 3 = 966.
std::size_t at(int x, int y, int rowWidth) {
    return (static_cast<std::size_t>(y) * rowWidth + x) * 3;
}

TEST(ScreenScaleTest, OnePixelBecomesOneFiveBySixBlock) {
    // Corners, a pixel near the right edge, one near the bottom and the middle of the top row,
    // where an off-by-one in the block bounds would show.
    const std::pair<int, int> pixels[] = {{0, 0}, {319, 199}, {317, 123}, {1, 198}, {160, 0}};
    for (const auto& [x, y] : pixels) {
        SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y));
        // A fresh black screen for each pixel, so exactly one screen pixel is lit.
        std::vector<std::uint8_t> screen(width * height * 3, 0);
        screen[at(x, y, width)] = 9;
        screen[at(x, y, width) + 1] = 8;
        screen[at(x, y, width) + 2] = 7;

        const RgbPicture scaled = scaleScreenToFourThree(screen.data());
        ASSERT_EQ(scaled.width, 1600);
        ASSERT_EQ(scaled.height, 1200);
        ASSERT_EQ(scaled.rgb.size(), 1600u * 1200u * 3u);
        std::size_t lit = 0;
        for (int sy = 0; sy < 1200; ++sy) {
            for (int sx = 0; sx < 1600; ++sx) {
                const std::size_t i = at(sx, sy, 1600);
                // Screen pixel (x, y) owns columns 5x to 5x + 4 and rows 6y to 6y + 5; (319, 199)
                // gives columns 1595 to 1599 and rows 1194 to 1199, the last of each.
                const bool inBlock = sx >= 5 * x && sx < 5 * x + 5 && sy >= 6 * y && sy < 6 * y + 6;
                const std::vector<std::uint8_t> expected = inBlock
                                                               ? std::vector<std::uint8_t>{9, 8, 7}
                                                               : std::vector<std::uint8_t>{0, 0, 0};
                if (std::vector<std::uint8_t>(scaled.rgb.begin() + i, scaled.rgb.begin() + i + 3) !=
                    expected) {
                    ADD_FAILURE() << "wrong colour at " << sx << "," << sy;
                    // The first wrong pixel ends the check rather than reporting up to two million
                    // failures.
                    return;
                }
                lit += inBlock ? 1 : 0;
            }
        }
        // A 5 x 6 block holds 30 pixels.
        EXPECT_EQ(lit, 30u);
    }
}

TEST(ScreenScaleTest, EveryScaledPixelComesFromItsScreenPixel) {
    std::vector<std::uint8_t> screen(width * height * 3);
    for (std::size_t i = 0; i < screen.size(); ++i) {
        // Neighbouring bytes differ by 131 modulo 256, and i / 960 (one row of 320 pixels at 3
        // bytes) adds one more per row, so a value taken from a neighbouring byte does not match.
        screen[i] = static_cast<std::uint8_t>(i * 131 + i / 960);
    }
    const RgbPicture scaled = scaleScreenToFourThree(screen.data());
    ASSERT_EQ(scaled.rgb.size(), 1600u * 1200u * 3u);
    for (int sy = 0; sy < 1200; ++sy) {
        for (int sx = 0; sx < 1600; ++sx) {
            for (int channel = 0; channel < 3; ++channel) {
                if (scaled.rgb[at(sx, sy, 1600) + channel] !=
                    screen[at(sx / 5, sy / 6, width) + channel]) {
                    ADD_FAILURE() << "wrong colour at " << sx << "," << sy;
                    return;
                }
            }
        }
    }
}

}  // namespace
}  // namespace platform::image

/*
 * Checks screenshot saving. nextScreenshotPath picks the first unused shotNNNN.png name in a
 * directory. saveScreenshot colours a frame through a 768-byte DAC copy and writes it as a PNG
 * under that name, creating the directory. It returns the new path, or an empty string with a
 * reason in error.
 */
#include "platform/sdl/screenshot.h"

#include <gtest/gtest.h>

#include "platform/image/png_file.h"
#include "platform/video/vga.h"
#include "tests/support/temp_directory.h"

namespace platform::sdl {
namespace {

TEST(Screenshot, TakesTheFirstFreeNumber) {
    testing_support::TempDirectory dir;
    EXPECT_EQ(nextScreenshotPath(dir.path()), dir / "shot0001.png");
    dir.write("shot0001.png", "x");
    dir.write("shot0002.png", "x");
    dir.write("shot0004.png", "x");
    // Numbering fills the first gap rather than continuing after the highest name.
    EXPECT_EQ(nextScreenshotPath(dir.path()), dir / "shot0003.png");
}

TEST(Screenshot, WritesTheFrameAtFourThreeIntoANewDirectory) {
    testing_support::TempDirectory dir;
    std::array<std::uint8_t, kScreenWidth * kScreenHeight> frame{};
    std::array<std::uint8_t, 768> dac{};
    // The DAC copy holds three bytes per register, so register 1's red is byte 3 and register 2's
    // blue is byte 8.
    dac[3] = 63;  // register 1: red
    dac[8] = 63;  // register 2: blue
    frame[0] = 1;
    frame[kScreenWidth * kScreenHeight - 1] = 2;
    std::string error;
    const std::string first = saveScreenshot(frame.data(), dac, dir / "shots", error);
    ASSERT_EQ(first, dir / "shots/shot0001.png") << error;
    EXPECT_EQ(saveScreenshot(frame.data(), dac, dir / "shots", error), dir / "shots/shot0002.png");

    image::RgbPicture picture;
    ASSERT_TRUE(image::readPng(first, picture, error)) << error;
    // The picture is enlarged to 4:3 at 1600 x 1200: each screen pixel becomes 5 columns by 6
    // rows, which the samples at (4, 5), (5, 0) and (0, 6) check.
    ASSERT_EQ(picture.width, 1600);
    ASSERT_EQ(picture.height, 1200);
    const auto at = [&](int x, int y) {
        const std::uint8_t* p = &picture.rgb[(static_cast<std::size_t>(y) * 1600 + x) * 3];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(0, 0), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(at(4, 5), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(at(5, 0), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(at(0, 6), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(at(1599, 1199), (std::array<int, 3>{0, 0, 255}));
}

TEST(Screenshot, SaysWhyWhenTheDirectoryCannotBeMade) {
    testing_support::TempDirectory dir;
    dir.write("file", "x");
    std::array<std::uint8_t, kScreenWidth * kScreenHeight> frame{};
    std::array<std::uint8_t, 768> dac{};
    std::string error;
    // A regular file stands where the directory would go, so it cannot be created; nothing is
    // written and the returned path is empty.
    EXPECT_EQ(saveScreenshot(frame.data(), dac, dir / "file/shots", error), "");
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace platform::sdl

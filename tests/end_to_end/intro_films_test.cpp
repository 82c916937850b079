// The start-up films in the replayed program: with "pubanim1", "presents" and "devanim" on the
// game disc the first frames shown are theirs, in that order and in their colours, and the game's
// own first frame follows them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/image/png_file.h"
#include "tests/end_to_end/start_position_fixture.h"
#include "tests/support/child_process.h"

namespace end_to_end {
namespace {

using IntroFilms = StartPositionFixture;

TEST_F(IntroFilms, TheReplayShowsTheThreeFilmsBeforeTheFirstFrame) {
    disk.write("DATA/pubanim1.FLC", solidFilm(2, 252, 0, 0));
    disk.write("DATA/presents.FLC", solidFilm(1, 0, 252, 0));
    disk.write("DATA/devanim.FLC", solidFilm(3, 0, 0, 252));
    const auto result = testing_support::runProgram(
        VRAMA_REPLAY_BINARY,
        {"--frames", "1-6", "--out", disk / "OUT", "zeph", disk / "DATA", disk / "INST"},
        disk.path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::vector<StateLine> lines = stateLines(result.output);
    ASSERT_FALSE(lines.empty()) << result.output;
    EXPECT_EQ(lines.front().frame, 7) << result.output;

    const std::vector<std::array<int, 3>> expected = {{255, 0, 0}, {255, 0, 0}, {0, 255, 0},
                                                      {0, 0, 255}, {0, 0, 255}, {0, 0, 255}};
    for (int frame = 1; frame <= 6; ++frame) {
        char name[32];
        std::snprintf(name, sizeof name, "OUT/frame%05d.png", frame);
        platform::image::RgbPicture picture;
        std::string error;
        ASSERT_TRUE(platform::image::readPng(disk / name, picture, error)) << error;
        const std::size_t middle = (100 * 320 + 160) * 3;
        const std::array<int, 3> seen = {picture.rgb[middle], picture.rgb[middle + 1],
                                         picture.rgb[middle + 2]};
        EXPECT_EQ(seen, expected[static_cast<std::size_t>(frame - 1)]) << "frame " << frame;
    }
}

}  // namespace
}  // namespace end_to_end

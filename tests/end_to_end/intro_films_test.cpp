// The start-up films in the replayed program: with "pubanim1", "presents" and "devanim" on the
// game disc the first frames shown are theirs, in that order and in their colours, and the game's
// own first frame follows them.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/language/scramble.h"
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

// A script's own intro films, asked for by the `intro` query in the entry statement: a key
// stops the film it falls in, the query answers 0 for it, and no later intro film plays.
TEST_F(IntroFilms, AKeyStopsAnIntroFilmAndEveryLaterOne) {
    disk.write("DATA/longfilm.FLC", solidFilm(10, 252, 0, 0));
    disk.write("DATA/second.FLC", solidFilm(3, 0, 252, 0));
    disk.write("INST/str.RCS", engine::scrambleText(R"(
reserved { }
entry {
    if *intro ( longfilm ) %globalFirst = 1 ; else %globalFirst = 2 ;
    if *intro ( second ) %globalSecond = 1 ; else %globalSecond = 2 ;
}
frame { }
)"));
    struct Case {
        const char* input;
        int firstGameFrame;  // one more than the film frames shown
        const char* first;
        const char* second;
    };
    const std::vector<Case> cases = {
        {"", 14, "1", "1"},            // both watched to their ends: 10 + 3 frames
        {"0 key x\n", 2, "2", "2"},    // the key is seen after the first frame
        {"4 key x\n", 5, "2", "2"},    // stopped after frame 4; the second never starts
        {"12 key x\n", 13, "1", "2"},  // the first watched, the second stopped at its 2nd
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // The late Esc keeps the replay's own closing Esc from stopping a film.
        disk.write("input.txt", std::string(c.input) + "40 key esc\n");
        const auto result = testing_support::runProgram(
            VRAMA_REPLAY_BINARY,
            {"--script", disk / "input.txt", "--watch", "%globalFirst,%globalSecond", "zeph",
             disk / "DATA", disk / "INST"},
            disk.path());
        ASSERT_EQ(result.exitCode, 0) << result.output;
        const auto lines = stateLines(result.output);
        ASSERT_FALSE(lines.empty()) << result.output;
        EXPECT_EQ(lines.front().frame, c.firstGameFrame) << result.output;
        const std::map<std::string, std::string> expected = {{"%globalFirst", c.first},
                                                             {"%globalSecond", c.second}};
        EXPECT_EQ(watchedValues(result.output).at(c.firstGameFrame), expected);
    }
}

}  // namespace
}  // namespace end_to_end

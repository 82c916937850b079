// A hand-made 16-byte icon that claims 0 x 2147483647 pixels, standing in for the player's cursor:
// it must load as no icon at all, so the replay keeps the pace of an ordinary one instead of
// walking two thousand million rows every frame.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/image/png_file.h"
#include "tests/end_to_end/start_position_fixture.h"
#include "tests/support/child_process.h"

namespace end_to_end {
namespace {

using HostileIcon = StartPositionFixture;

TEST_F(HostileIcon, ReplayKeepsItsPaceAndShowsNoCursor) {
    disk.write("INST/default.MIC", std::string("\0\0\0\0\xff\xff\xff\x7f\0\0\0\0\0\0\0\0", 16));
    disk.write("input.txt", "700 mouse 1 0\n");
    const auto start = std::chrono::steady_clock::now();
    const auto result =
        testing_support::runProgram(VRAMA_REPLAY_BINARY,
                                    {"--script", disk / "input.txt", "--frames", "1", "--out",
                                     disk / "OUT", "zeph", disk / "DATA", disk / "INST"},
                                    disk.path());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto lines = stateLines(result.output);
    ASSERT_FALSE(lines.empty()) << result.output;
    const double framesPerSecond = static_cast<double>(lines.size()) / seconds;
    RecordProperty("frames_per_second", std::to_string(static_cast<int>(framesPerSecond)));
    std::printf("%zu frames in %.3f s: %.0f frames per second\n", lines.size(), seconds,
                framesPerSecond);
    // An ordinary replay runs thousands of frames a second; walking the claimed rows took about
    // one second per frame. The bound leaves room for a slow, sanitized, busy machine.
    EXPECT_GT(framesPerSecond, 20.0);

    // With no cursor icon to draw, the first frame is the bare panorama window.
    StateLine first = lines.front();
    ASSERT_EQ(first.frame, 1);
    first.verb.clear();
    platform::image::RgbPicture picture;
    std::string error;
    ASSERT_TRUE(platform::image::readPng(disk / "OUT/frame00001.png", picture, error)) << error;
    EXPECT_TRUE(picture.rgb == expectedScreen(first));
}

}  // namespace
}  // namespace end_to_end

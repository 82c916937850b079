// A player looking around the start position, replayed headless: a generated panorama and icons,
// an input script that turns, moves the cursor, changes the verb, pauses and leaves. Every frame
// written must be exactly the panorama window at the bearing the game reports, with the verb's
// icon at column 160 of the cursor row.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/image/png_file.h"
#include "tests/end_to_end/start_position_fixture.h"
#include "tests/support/child_process.h"

namespace end_to_end {
namespace {

using LookAround = StartPositionFixture;

TEST_F(LookAround, ReplayShowsTheRightWindowCursorAndVerbEveryFrame) {
    disk.write("input.txt",
               "3 mouse 100 0      # turn right\n"
               "5 mouse 0 -30      # cursor up\n"
               "7 click right      # verb: inventory icon\n"
               "10 key p           # pause...\n"
               "11 key x           # ...any key ends it and is spent\n"
               "14 mouse -1000 0   # far left: the pointer stops at column 0\n"
               "16 key esc\n");
    const auto result =
        testing_support::runProgram(VRAMA_REPLAY_BINARY,
                                    {"--script", disk / "input.txt", "--frames", "all", "--out",
                                     disk / "OUT", "zeph", disk / "DATA", disk / "INST"},
                                    disk.path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("end status 0 mode 03"), std::string::npos) << result.output;

    // The first frame shows bearing 0 and row 0; the first input step takes the mouse's 768 and
    // row 84. Motion of frame F is taken by the input step after frame F is shown.
    const int left = 868 - 319;
    const std::vector<StateLine> expected = {
        {1, "str", 0, 0, "default"},     {2, "str", 768, 84, "default"},
        {3, "str", 768, 84, "default"},  {4, "str", 868, 84, "default"},
        {5, "str", 868, 84, "default"},  {6, "str", 868, 54, "default"},
        {7, "str", 868, 54, "default"},  {8, "str", 868, 54, "invent"},
        {9, "str", 868, 54, "invent"},   {10, "str", 868, 54, "invent"},
        {11, "str", 868, 54, "invent"},  {12, "str", 868, 54, "invent"},
        {13, "str", 868, 54, "invent"},  {14, "str", 868, 54, "invent"},
        {15, "str", left, 54, "invent"}, {16, "str", left, 54, "invent"},
    };
    const std::vector<StateLine> lines = stateLines(result.output);
    ASSERT_EQ(lines, expected) << result.output;

    for (const StateLine& s : lines) {
        char name[32];
        std::snprintf(name, sizeof name, "OUT/frame%05d.png", s.frame);
        platform::image::RgbPicture picture;
        std::string error;
        ASSERT_TRUE(platform::image::readPng(disk / name, picture, error)) << error;
        ASSERT_EQ(picture.width, 320);
        ASSERT_EQ(picture.height, 200);
        EXPECT_TRUE(picture.rgb == expectedScreen(s)) << s;
    }
}

TEST_F(LookAround, APressAndReleaseInOneFrameCountOnce) {
    disk.write("input.txt",
               "3 press right\n"
               "3 release right\n"
               "5 press right\n"
               "5 release right\n"
               "7 key esc\n");
    const auto result = testing_support::runProgram(
        VRAMA_REPLAY_BINARY, {"--script", disk / "input.txt", "zeph", disk / "DATA", disk / "INST"},
        disk.path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::vector<std::string> verbs;
    for (const StateLine& s : stateLines(result.output)) {
        verbs.push_back(s.verb);
    }
    const std::vector<std::string> expected = {"default", "default", "default", "invent",
                                               "invent",  "default", "default"};
    EXPECT_EQ(verbs, expected) << result.output;
}

TEST_F(LookAround, ReplaysAreTheSameOnEveryRun) {
    disk.write("input.txt",
               "2 mouse 37 11\n"
               "4 click right\n"
               "6 mouse -500 90\n"
               "9 click right\n");
    const auto replay = [&] {
        return testing_support::runProgram(
            VRAMA_REPLAY_BINARY,
            {"--script", disk / "input.txt", "--hash", "zeph", disk / "DATA", disk / "INST"},
            disk.path());
    };
    const auto first = replay();
    const auto second = replay();
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("hash 11 "), std::string::npos) << first.output;
    EXPECT_EQ(first.output, second.output);
}

}  // namespace
}  // namespace end_to_end

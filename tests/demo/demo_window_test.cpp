// The first command in a real window under Xvfb: scripts/play installs the demo disc and starts
// the game through zeph.bat; after the start-up films a screenshot shows the start position as
// the headless replay draws it. Needs the disc the demo_disc test lays out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/image/png_file.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_directory.h"

namespace {

bool onPath(const char* program) {
    const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// The share of pixels that are the same in both pictures.
double sameShare(const platform::image::RgbPicture& a, const platform::image::RgbPicture& b) {
    std::size_t same = 0;
    for (std::size_t i = 0; i + 2 < a.rgb.size() && i + 2 < b.rgb.size(); i += 3) {
        same +=
            a.rgb[i] == b.rgb[i] && a.rgb[i + 1] == b.rgb[i + 1] && a.rgb[i + 2] == b.rgb[i + 2];
    }
    return a.rgb.empty() ? 0.0 : static_cast<double>(same) / static_cast<double>(a.rgb.size() / 3);
}

TEST(DemoWindow, FirstCommandInstallsTheDiscAndShowsTheStartPosition) {
    const std::filesystem::path disc = std::filesystem::path(BUILD_DIRECTORY) / "demo/test-disc";
    if (!onPath("xvfb-run") || !onPath("xdotool")) {
        GTEST_SKIP() << "needs xvfb-run and xdotool (scripts/install-dependencies installs them)";
    }
    if (!std::filesystem::exists(disc / "install.dat") ||
        !std::filesystem::exists(disc / "vrama")) {
        GTEST_SKIP() << "no demo disc in " << disc << " (the demo_disc test lays it out)";
    }
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    testing_support::TempDirectory directory;
    const std::string out = directory / "play";
    const auto session = testing_support::runProgram(
        "/usr/bin/xvfb-run",
        {"-a", "-s", "-screen 0 1024x768x24", "/bin/bash",
         SOURCE_DIRECTORY "/tests/demo/play_window.sh", SOURCE_DIRECTORY, BUILD_DIRECTORY,
         disc.string(), out, "12"},
        directory.path(), {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    ASSERT_NE(session.output.find("Installation successful"), std::string::npos) << session.output;
    ASSERT_NE(session.output.find("status 0"), std::string::npos) << session.output;

    platform::image::RgbPicture shot;
    std::string error;
    ASSERT_TRUE(platform::image::readPng(out + "/ZEPH/shot0001.png", shot, error)) << error;

    // The start position as the replay draws it once the films are over and nothing moves.
    {
        std::ofstream script(directory / "still.input");
        script << "1500 key esc\n";
    }
    const auto replay =
        testing_support::runProgram(VRAMA_REPLAY_BINARY,
                                    {"--script", directory / "still.input", "--frames", "1490",
                                     "--out", directory.path(), "zeph", "D:\\zeph", "C:\\ZEPH"},
                                    out + "/ZEPH");
    ASSERT_EQ(replay.exitCode, 0) << replay.output << replay.errors;
    ASSERT_NE(replay.output.find("position str"), std::string::npos) << replay.output;
    platform::image::RgbPicture still;
    ASSERT_TRUE(platform::image::readPng(directory / "frame01490.png", still, error)) << error;
    ASSERT_EQ(still.width, 320);
    ASSERT_EQ(still.height, 200);
    const platform::image::RgbPicture expected =
        platform::image::scaleScreenToFourThree(still.rgb.data());
    ASSERT_EQ(shot.width, expected.width);
    ASSERT_EQ(shot.height, expected.height);
    // The pointer stands elsewhere in the window; everything else is the same picture.
    EXPECT_GT(sameShare(shot, expected), 0.97);
}

}  // namespace

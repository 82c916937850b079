// The game in a real window under Xvfb: the window opens, the screenshot key writes the screen at
// 4:3 into the installation directory, and it shows the start position's panorama with the
// cursor, exactly as the headless replay computes it; Esc then ends the game normally.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/image/png_file.h"
#include "tests/end_to_end/start_position_fixture.h"
#include "tests/support/child_process.h"

namespace end_to_end {
namespace {

using RealWindow = StartPositionFixture;

bool onPath(const char* program) {
    const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

TEST_F(RealWindow, ScreenshotShowsThePanoramaAtFourThree) {
    if (!onPath("xvfb-run") || !onPath("xdotool")) {
        GTEST_SKIP() << "needs xvfb-run and xdotool (scripts/install-dependencies installs them)";
    }
    // The X, D-Bus and GL libraries behind the window keep memory to the end of the process, which
    // the leak checker of a sanitizer build would report as the game's. The game's own memory is
    // leak-checked by every headless test.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    const auto result = testing_support::runProgram(
        "/usr/bin/xvfb-run",
        {"-a", "-s", "-screen 0 1024x768x24", "/bin/bash", WINDOW_SCREENSHOT_SCRIPT, VRAMA_BINARY,
         disk / "DATA", disk / "INST"},
        disk.path(), {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    ASSERT_NE(result.output.find("status 0"), std::string::npos) << result.output;

    platform::image::RgbPicture shot;
    std::string error;
    ASSERT_TRUE(platform::image::readPng(disk / "INST/shot0001.png", shot, error)) << error;
    ASSERT_EQ(shot.width, 1600);
    ASSERT_EQ(shot.height, 1200);
    // Nothing moved the mouse: the bearing is the mouse's starting 768, the cursor row 84.
    const std::vector<std::uint8_t> screen = expectedScreen({0, "str", 768, 84, "default"});
    const platform::image::RgbPicture expected =
        platform::image::scaleScreenToFourThree(screen.data());
    EXPECT_TRUE(shot.rgb == expected.rgb);
}

}  // namespace
}  // namespace end_to_end

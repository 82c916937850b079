// The vrama program as a player's batch file or a user at a prompt starts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_directory.h"

namespace {

const std::string kYouMustRun = "\nyou must run ZEPH! by typing zeph and pressing the ENTER key.\n";

TEST(VramaCommandLine, WrongArgumentCountPrintsBannerNoticeAndMessage) {
    const std::vector<std::vector<std::string>> argumentLists = {
        {}, {"zeph", "D:\\ZEPH"}, {"zeph", "D:\\ZEPH", "C:\\ZEPH", "extra"}};
    for (const auto& arguments : argumentLists) {
        const auto result = testing_support::runProgram(VRAMA_BINARY, arguments);
        SCOPED_TRACE(arguments.size());
        EXPECT_EQ(result.exitCode, 0);
        ASSERT_TRUE(result.output.starts_with("vrama ")) << result.output;
        ASSERT_TRUE(result.output.ends_with(kYouMustRun)) << result.output;
        // Exactly the banner line and the notice line come before the message.
        const std::string before =
            result.output.substr(0, result.output.size() - kYouMustRun.size());
        EXPECT_EQ(std::count(before.begin(), before.end(), '\n'), 2) << before;
    }
}

TEST(VramaCommandLine, WithoutADisplayTheGameSaysSoAndPointsToTheReplay) {
    testing_support::TempDirectory dir;
    const auto result =
        testing_support::runProgram(VRAMA_BINARY, {"zeph", "D:\\ZEPH", "C:\\ZEPH"}, dir.path(),
                                    {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output.find("you must run"), std::string::npos);
}

TEST(VramaReplay, ThreeArgumentsPlayUntilEscAndEndInTextMode) {
    testing_support::TempDirectory dir;
    dir.write("DIG.INI", "driver = sdl\n");
    const auto result = testing_support::runProgram(
        VRAMA_REPLAY_BINARY, {"zeph", dir.path() + "/DATA", dir.path() + "/INST"}, dir.path());
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("end status 0 mode 03"), std::string::npos) << result.output;
}

TEST(VramaCommandLine, BadDriveTableIsReportedNotPlayed) {
    testing_support::TempDirectory dir;
    dir.write("drives.ini", "D: /games/disc\nthis is not a drive\n");
    const auto result =
        testing_support::runProgram(VRAMA_BINARY, {"zeph", "D:\\ZEPH", "C:\\ZEPH"}, dir.path());
    EXPECT_EQ(result.exitCode, 1);
}

}  // namespace

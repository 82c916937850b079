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
    // --author in front of the three arguments is taken as author mode, not as a fourth one.
    for (const bool author : {false, true}) {
        std::vector<std::string> arguments = {"zeph", "D:\\ZEPH", "C:\\ZEPH"};
        if (author) {
            arguments.insert(arguments.begin(), "--author");
        }
        // Without XDG_RUNTIME_DIR the Wayland client SDL tries has its own say; only ours is shown.
        const auto result = testing_support::runProgram(
            VRAMA_BINARY, arguments, dir.path(),
            {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR"});
        SCOPED_TRACE(author);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.output.find("you must run"), std::string::npos);
        EXPECT_NE(result.errors.find("vrama: the game needs a display for its window"),
                  std::string::npos)
            << result.errors;
        EXPECT_EQ(result.errors.find("XDG_RUNTIME_DIR"), std::string::npos) << result.errors;
    }
}

TEST(VramaCommandLine, NamesEachGameDirectoryThatIsMissingBeforeTheWindowOpens) {
    testing_support::TempDirectory dir;
    dir.write("DATA/STR.BOB", "");
    dir.write("INST/default.MIC", "");
    const auto run = [&](const std::string& data, const std::string& install) {
        // Standard error into the collected output; no display, so the game stops right after.
        return testing_support::runProgram(
                   "/bin/sh",
                   {"-c", "exec \"$0\" zeph \"$1\" \"$2\" 2>&1", VRAMA_BINARY, data, install},
                   dir.path(), {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
            .output;
    };
    const std::string missingData =
        "vrama: the data directory \"" + dir / "NONE" + "\" does not exist\n";
    const std::string fileAsInstall =
        "vrama: the installation directory \"" + dir / "DATA/STR.BOB" + "\" is not a directory\n";

    std::string output = run(dir / "NONE", dir / "DATA/STR.BOB");
    const auto data = output.find(missingData);
    EXPECT_NE(data, std::string::npos) << output;
    EXPECT_NE(output.find(fileAsInstall, data), std::string::npos) << output;
    EXPECT_NE(output.find("needs a display"), std::string::npos) << output;  // and on as before

    output = run(dir / "DATA", dir / "INST");
    EXPECT_EQ(output.find(" directory \""), std::string::npos) << output;
}

TEST(VramaReplay, ThreeArgumentsPlayUntilEscAndEndInTextMode) {
    testing_support::TempDirectory dir;
    dir.write("DIG.INI", "driver = sdl\n");
    const auto result = testing_support::runProgram(
        VRAMA_REPLAY_BINARY, {"zeph", dir.path() + "/DATA", dir.path() + "/INST"}, dir.path());
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("end status 0 mode 03"), std::string::npos) << result.output;
}

// A drive table whose drives all lie below the directory it sits in: started there, the game is
// on no drive and works from C:\ instead, where DIG.INI is not. The terminal says why, once.
TEST(VramaReplay, StartedOnNoDriveOfTheTableSaysSoOnceAndPlaysAsBefore) {
    testing_support::TempDirectory dir;
    dir.write("drives.ini", "C: c\nD: d\n");
    dir.write("DIG.INI", "driver = none\n");
    dir.write("c/README", "");
    dir.write("d/README", "");
    const std::string notice = "vrama-replay: the current directory " + dir.path() +
                               " is on no drive of the drive table " + dir / "drives.ini" +
                               "; working from C:\\ instead\n";
    const std::vector<std::string> game = {"zeph", "D:\\ZEPH", "C:\\ZEPH"};

    auto result =
        testing_support::runProgram(VRAMA_REPLAY_BINARY, game, dir.path(), {"VRAMA_DRIVES"});
    EXPECT_EQ(result.exitCode, 255) << result.output;
    EXPECT_EQ(result.errors, notice);
    EXPECT_NE(result.output.find("error: run SETSOUND.EXE"), std::string::npos) << result.output;

    dir.write("c/DIG.INI", "driver = none\n");
    result = testing_support::runProgram(VRAMA_REPLAY_BINARY, game, dir / "c", {"VRAMA_DRIVES"});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.errors.find("on no drive"), std::string::npos) << result.errors;
}

TEST(VramaCommandLine, BadDriveTableIsReportedNotPlayed) {
    testing_support::TempDirectory dir;
    dir.write("drives.ini", "D: /games/disc\nthis is not a drive\n");
    const auto result =
        testing_support::runProgram(VRAMA_BINARY, {"zeph", "D:\\ZEPH", "C:\\ZEPH"}, dir.path());
    EXPECT_EQ(result.exitCode, 1);
}

}  // namespace

// The sound set-up program and the sound of a headless replay.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sound/sound_configuration.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_directory.h"

namespace {

using platform::sound::SoundConfiguration;

// Runs `program` in `directory` with no terminal on its standard input; its standard error is
// collected with its standard output. A `fileSizeLimit` makes every write past that many bytes
// fail as on a full disk.
testing_support::ChildResult runDetached(const std::string& program,
                                         const std::vector<std::string>& arguments,
                                         const std::string& directory,
                                         rlim_t fileSizeLimit = RLIM_INFINITY,
                                         const std::string& audioDriver = "dummy") {
    return testing_support::runInChild([&] {
        const int null = ::open("/dev/null", O_RDONLY);
        ::dup2(null, STDIN_FILENO);
        ::dup2(STDOUT_FILENO, STDERR_FILENO);
        if (fileSizeLimit != RLIM_INFINITY) {
            // The write then fails with EFBIG instead of ending the program with a signal.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::setenv("SDL_AUDIODRIVER", audioDriver.c_str(), 1);
        if (::chdir(directory.c_str()) != 0) {
            std::_Exit(126);
        }
        std::vector<char*> argv = {const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        std::_Exit(127);
    });
}

TEST(Setsound, WritesTheChoiceWithoutWaiting) {
    struct Case {
        std::vector<std::string> arguments;
        SoundConfiguration expected;
    };
    const Case cases[] = {
        {{}, {SoundConfiguration::Driver::sdl, ""}},
        {{"--driver", "none"}, {SoundConfiguration::Driver::none, ""}},
        {{"--device", "USB Headset"}, {SoundConfiguration::Driver::sdl, "USB Headset"}},
    };
    for (const Case& c : cases) {
        testing_support::TempDirectory dir;
        const auto result = runDetached(SETSOUND_BINARY, c.arguments, dir.path());
        ASSERT_EQ(result.exitCode, 0) << result.output;
        std::string error;
        EXPECT_EQ(platform::sound::parseSoundConfiguration(dir.read("DIG.INI"), error), c.expected)
            << error;
    }
}

// The batch file runs setsound only while there is no DIG.INI: a cut or empty one left by a
// full disk would keep the game from ever being set up.
TEST(Setsound, AFailedWriteLeavesNoSetUpFileAndKeepsAnOldOne) {
    for (const rlim_t limit : {rlim_t{0}, rlim_t{20}}) {
        testing_support::TempDirectory dir;
        const auto result = runDetached(SETSOUND_BINARY, {"--driver", "none"}, dir.path(), limit);
        EXPECT_EQ(result.exitCode, 1) << result.output;
        EXPECT_NE(result.output.find("no DIG.INI written"), std::string::npos) << result.output;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                                std::filesystem::directory_iterator()),
                  0)
            << "limit " << limit;
    }
    testing_support::TempDirectory dir;
    dir.write("DIG.INI", "driver = none\n");
    const auto result = runDetached(SETSOUND_BINARY, {"--device", "USB Headset"}, dir.path(), 20);
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_EQ(dir.read("DIG.INI"), "driver = none\n");
}

// On a machine where ALSA has nothing to play on (here: a configuration without a default
// device), the choice is still written, and one line of setsound's says what the game will do,
// without ALSA's own lines about it.
TEST(Setsound, SaysInOneLineThatTheChosenDeviceDoesNotOpen) {
    testing_support::TempDirectory dir;
    dir.write("empty.conf", "");
    ::setenv("ALSA_CONFIG_PATH", (dir / "empty.conf").c_str(), 1);
    const auto result = runDetached(SETSOUND_BINARY, {}, dir.path(), RLIM_INFINITY, "alsa");
    ::unsetenv("ALSA_CONFIG_PATH");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(
        result.output.starts_with("Sound: the system's default output device. Written to DIG.INI.\n"
                                  "setsound: the system's default sound device cannot be opened ("))
        << result.output;
    EXPECT_TRUE(result.output.ends_with("); the game will run silently\n")) << result.output;
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 2) << result.output;
}

TEST(VramaReplaySound, WithoutTheSetUpFileTheGameEndsWithTheMessage) {
    testing_support::TempDirectory dir;
    const auto result =
        runDetached(VRAMA_REPLAY_BINARY, {"zeph", dir / "DATA", dir / "INST"}, dir.path());
    EXPECT_EQ(result.exitCode, 255);
    EXPECT_NE(result.output.find(
                  "error: run SETSOUND.EXE to select an appropriate digital audio driver\n"),
              std::string::npos)
        << result.output;
}

TEST(VramaReplaySound, WritesTheRunsSoundAsAWavFile) {
    testing_support::TempDirectory dir;
    dir.write("DIG.INI", "driver = sdl\n");
    const auto result =
        runDetached(VRAMA_REPLAY_BINARY,
                    {"--wav", dir / "run.wav", "zeph", dir / "DATA", dir / "INST"}, dir.path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::string wav = dir.read("run.wav");
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    const auto read32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<std::uint8_t>(wav[at]) |
                                          static_cast<std::uint8_t>(wav[at + 1]) << 8 |
                                          static_cast<std::uint8_t>(wav[at + 2]) << 16 |
                                          static_cast<std::uint8_t>(wav[at + 3]) << 24);
    };
    EXPECT_EQ(read32(24), 11025u);
    EXPECT_EQ(read32(40), wav.size() - 44);
    // Nothing played: the run's length in silence.
    EXPECT_EQ(wav.find_first_not_of('\0', 44), std::string::npos);
}

TEST(VramaReplaySound, PrintsTheCaptionsOfTheSoundsThatStart) {
    testing_support::TempDirectory dir;
    dir.write("DIG.INI", "driver = none\n");  // captions come whether the sound is heard or not
    std::filesystem::create_directory(dir / "INST");
    dir.write("INST/PUBSND1.CAP", "\xEF\xBB\xBF[a rising arpeggio]\r\n  and a chord \r\n");
    dir.write("INST/devsnd2.cap", "[a quiet chime]\n");
    const auto result = runDetached(VRAMA_REPLAY_BINARY,
                                    {"--captions", "zeph", dir / "DATA", dir / "INST"}, dir.path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("caption 0 [a rising arpeggio]\ncaption 0 and a chord\n"),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("caption 0 [a quiet chime]\n"), std::string::npos)
        << result.output;
    // Without the option the run's record is as it always was.
    const auto plain =
        runDetached(VRAMA_REPLAY_BINARY, {"zeph", dir / "DATA", dir / "INST"}, dir.path());
    EXPECT_EQ(plain.output.find("caption"), std::string::npos) << plain.output;
}

}  // namespace

// The game in a real window under Xvfb, driven with xdotool as a player would: the screenshot key
// writes the screen at 4:3 into the installation directory, showing the start position's
// panorama with the cursor exactly as the headless replay computes it; a click however short
// counts once; closing the window ends the game even while it is paused; files the game cannot
// open are named on the terminal unless the settings say not to; a game recorded in the window
// replays headless frame for frame; close and Esc end a game that goes round scenes without a
// frame; a sound's caption shows in the window but not in the game's screen; the volume keys
// change what the sound device is given; a game controller turns the view, clicks and leaves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/language/scramble.h"
#include "platform/image/png_file.h"
#include "tests/end_to_end/start_position_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_directory.h"

namespace end_to_end {
namespace {

#ifndef VIRTUAL_GAMEPAD_LIBRARY
#define VIRTUAL_GAMEPAD_LIBRARY ""
#endif
#ifndef CLOSE_WINDOW_BINARY
#define CLOSE_WINDOW_BINARY ""
#endif

bool onPath(const char* program) {
    const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

class RealWindow : public StartPositionFixture {
  protected:
    void SetUp() override {
        if (!onPath("xvfb-run") || !onPath("xdotool")) {
            GTEST_SKIP()
                << "needs xvfb-run and xdotool (scripts/install-dependencies installs them)";
        }
        StartPositionFixture::SetUp();
        // The X, D-Bus and GL libraries behind the window keep memory to the end of the process,
        // which the leak checker of a sanitizer build would report as the game's. The game's own
        // memory is leak-checked by every headless test.
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    }

    // Runs the game in a window and takes `steps` (see window_session.sh); what the session
    // printed, ending in "status N".
    // The game is given `data` and `install` (host paths when empty).
    std::string play(const std::vector<std::string>& steps, const std::string& data = "",
                     const std::string& install = "") {
        std::vector<std::string> arguments = {"-a",
                                              "-s",
                                              "-screen 0 1024x768x24",
                                              "/bin/bash",
                                              WINDOW_SESSION_SCRIPT,
                                              VRAMA_BINARY,
                                              CLOSE_WINDOW_BINARY,
                                              data.empty() ? disk / "DATA" : data,
                                              install.empty() ? disk / "INST" : install};
        arguments.insert(arguments.end(), steps.begin(), steps.end());
        return testing_support::runProgram("/usr/bin/xvfb-run", arguments, disk.path(),
                                           {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
            .output;
    }

    // Screenshot `number` against the screen the replay computes for `state`.
    void expectShot(int number, const StateLine& state) {
        SCOPED_TRACE(state);
        platform::image::RgbPicture shot;
        std::string error;
        const std::string name = "INST/shot000" + std::to_string(number) + ".png";
        ASSERT_TRUE(platform::image::readPng(disk / name, shot, error)) << error;
        ASSERT_EQ(shot.width, 1600);
        ASSERT_EQ(shot.height, 1200);
        const std::vector<std::uint8_t> screen = expectedScreen(state);
        const platform::image::RgbPicture expected =
            platform::image::scaleScreenToFourThree(screen.data());
        EXPECT_TRUE(shot.rgb == expected.rgb);
    }
};

TEST_F(RealWindow, ScreenshotShowsThePanoramaAtFourThree) {
    const std::string output = play({"shot:1", "key:Escape"});
    ASSERT_NE(output.find("status 0"), std::string::npos) << output;
    // Nothing moved the mouse: the bearing is the mouse's starting 768, the cursor row 84.
    expectShot(1, {0, "str", 768, 84, "default"});
}

TEST_F(RealWindow, AClickShorterThanAFrameCountsOnce) {
    // The first click captures the mouse. Each right click after it moves the cursor on, from the
    // plain pointer to the inventory icon and back: a lost click or one counted twice shows.
    const std::string output = play({"click:1", "sleep:0.3", "tap:3", "sleep:0.3", "shot:1",
                                     "tap:3", "sleep:0.3", "shot:2", "key:Escape"});
    ASSERT_NE(output.find("status 0"), std::string::npos) << output;
    expectShot(1, {0, "str", 768, 84, "invent"});
    expectShot(2, {0, "str", 768, 84, "default"});
}

TEST_F(RealWindow, ClosingTheWindowEndsAPausedGame) {
    if (std::string(CLOSE_WINDOW_BINARY).empty()) {
        GTEST_SKIP() << "built without the X client that closes the window";
    }
    const std::string output = play({"key:p", "sleep:0.5", "close"});
    EXPECT_NE(output.find("status 0"), std::string::npos) << output;
}

TEST_F(RealWindow, ThePauseIsInTheTitleUntilAKeyEndsIt) {
    const std::string output =
        play({"key:p", "sleep:0.5", "title", "key:x", "sleep:0.5", "title", "key:Escape"});
    ASSERT_NE(output.find("status 0"), std::string::npos) << output;
    const auto paused = output.find("title: vrama");
    ASSERT_NE(paused, std::string::npos) << output;
    const auto playing = output.find("title: vrama", paused + 1);
    ASSERT_NE(playing, std::string::npos) << output;
    EXPECT_NE(output.substr(paused, playing - paused).find("Paused - press any key"),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("Paused", playing), std::string::npos) << output;
}

TEST_F(RealWindow, ClosingTheWindowEndsTheStartUpFilmsAtOnce) {
    if (std::string(CLOSE_WINDOW_BINARY).empty()) {
        GTEST_SKIP() << "built without the X client that closes the window";
    }
    // Half a minute of films no key of the game's can skip.
    disk.write("DATA/pubanim1.FLC", solidFilm(100, 252, 0, 0));
    disk.write("DATA/presents.FLC", solidFilm(100, 0, 252, 0));
    disk.write("DATA/devanim.FLC", solidFilm(100, 0, 0, 252));
    const std::string output = play({"key:Escape", "key:space", "ends:1", "close", "ends:1"});
    const auto running = output.find("still running\n");
    ASSERT_NE(running, std::string::npos) << output;
    const auto ended = output.find("ended\n", running);
    ASSERT_NE(ended, std::string::npos) << output;
    EXPECT_NE(output.find("status 0", ended), std::string::npos) << output;
}

// Such a game reads no input: the window is asked between its scenes.
TEST_F(RealWindow, CloseAndEscEndAGameThatShowsNoFrame) {
    const bool canClose = !std::string(CLOSE_WINDOW_BINARY).empty();
    const char* loops[] = {
        "r {} e { position ( str ) ; } f {}\n",  // the entry moves to itself
        "r {} e {} f { end ( ) ; }\n",           // every frame statement ends the scene
    };
    for (const char* loop : loops) {
        disk.write("INST/str.RCS", engine::scrambleText(loop));
        for (const char* step : {"key:Escape", "close"}) {
            if (std::string(step) == "close" && !canClose) {
                continue;
            }
            const std::string output = play({"sleep:0.5", step});
            EXPECT_NE(output.find("status 0"), std::string::npos) << loop << step << output;
        }
    }
}

TEST_F(RealWindow, NamesEachGameFileItCannotOpenOnceUnlessToldNotTo) {
    std::filesystem::remove(disk / "INST/talk.MIC");
    const std::string missing =
        "vrama: cannot open game file \"" + disk / "INST" + "\\talk.MIC\": file not found\n";
    std::string output = play({"sleep:0.5", "key:Escape"});
    ASSERT_NE(output.find("status 0"), std::string::npos) << output;
    const auto first = output.find(missing);
    EXPECT_NE(first, std::string::npos) << output;
    EXPECT_EQ(output.find(missing, first + missing.size()), std::string::npos) << output;

    disk.write("INST/vrama.ini", "log_missing = 0\n");
    output = play({"sleep:0.5", "key:Escape"});
    ASSERT_NE(output.find("status 0"), std::string::npos) << output;
    EXPECT_EQ(output.find("cannot open"), std::string::npos) << output;
}

// The "hash N H" lines of `text`.
std::vector<std::string> hashLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("hash ", 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(RealWindow, ARecordedGameReplaysFrameForFrame) {
    disk.write("INST/vrama.ini", "record = game.txt\nframe_hashes = hashes.txt\n");
    // Turning, quick and slow clicks of both buttons, keys the game ignores, a pause with motion
    // while it lasts: everything must reach the replay at the frame the window's game took it.
    const std::string output =
        play({"click:1",      "sleep:0.3", "move:37:0", "sleep:0.2", "move:-5:12", "tap:3",
              "move:20:-4",   "sleep:0.3", "click:3",   "key:x",     "move:60:3",  "sleep:0.1",
              "tap:3",        "tap:3",     "key:p",     "sleep:0.3", "move:25:0",  "key:q",
              "move:-90:-20", "sleep:0.3", "key:Escape"});
    ASSERT_NE(output.find("status 0"), std::string::npos) << output;

    const std::string recording = fileText(disk / "INST/game.txt");
    EXPECT_NE(recording.find(" mouse "), std::string::npos) << recording;
    EXPECT_NE(recording.find(" press right"), std::string::npos) << recording;
    EXPECT_NE(recording.find(" key p"), std::string::npos) << recording;
    const std::vector<std::string> window = hashLines(fileText(disk / "INST/hashes.txt"));
    ASSERT_GT(window.size(), 20u);
    std::set<std::string> pictures;
    for (const std::string& line : window) {
        pictures.insert(line.substr(line.rfind(' ')));
    }
    EXPECT_GT(pictures.size(), 5u) << "the view should have turned and the cursor changed";

    const auto replay = testing_support::runProgram(
        VRAMA_REPLAY_BINARY,
        {"--hash", "--script", disk / "INST/game.txt", "zeph", disk / "DATA", disk / "INST"},
        disk.path());
    ASSERT_EQ(replay.exitCode, 0) << replay.output << replay.errors;
    EXPECT_EQ(hashLines(replay.output), window) << recording;
}

TEST_F(RealWindow, TheRecordingSaysHowToReplayItFromAnyDirectory) {
    // The game on drives of a table, started in its installation directory, as zeph.bat does.
    disk.write("drives.ini", "D: DATA\nE: INST\n");
    disk.write("INST/vrama.ini", "record = game.txt\n");
    const std::string output =
        play({"click:1", "sleep:0.3", "move:37:0", "sleep:0.2", "key:Escape"}, "D:", "E:");
    ASSERT_NE(output.find("status 0"), std::string::npos) << output;
    const std::string recording = fileText(disk / "INST/game.txt");
    const std::string marker = "\n# cd ";
    const auto start = recording.find(marker);
    ASSERT_NE(start, std::string::npos) << recording;
    const std::string command =
        recording.substr(start + 3, recording.find('\n', start + 1) - start - 3);

    // Run by the shell from elsewhere, with vrama-replay where the shell finds programs.
    testing_support::TempDirectory elsewhere;
    const std::string replayDirectory =
        std::filesystem::path(VRAMA_REPLAY_BINARY).parent_path().string();
    const auto replay = testing_support::runProgram(
        "/bin/bash", {"-c", "PATH=" + replayDirectory + ":$PATH; " + command}, elsewhere.path(),
        {"VRAMA_DRIVES"});
    ASSERT_EQ(replay.exitCode, 0) << command << "\n" << replay.output << replay.errors;
    // The same as a replay started where the game was, with its drive table there.
    const auto there = testing_support::runProgram(
        VRAMA_REPLAY_BINARY, {"--script", disk / "INST/game.txt", "zeph", "D:", "E:"}, disk.path(),
        {"VRAMA_DRIVES"});
    ASSERT_EQ(there.exitCode, 0) << there.output << there.errors;
    const std::vector<StateLine> states = stateLines(replay.output);
    EXPECT_GT(states.size(), 10u) << replay.output;
    EXPECT_EQ(states, stateLines(there.output));
}

TEST_F(RealWindow, TheVolumeKeysNeverReachTheGame) {
    disk.write("INST/vrama.ini", "record = game.txt\nvolume = 50\n");
    const std::string output =
        play({"key:minus", "key:m", "key:KP_Add", "key:equal", "key:x", "sleep:0.3", "key:Escape"});
    ASSERT_NE(output.find("status 0"), std::string::npos) << output;
    const std::string recording = fileText(disk / "INST/game.txt");
    EXPECT_NE(recording.find(" key x"), std::string::npos) << recording;
    for (const char* key : {" key -", " key m", " key +", " key ="}) {
        EXPECT_EQ(recording.find(key), std::string::npos) << key << recording;
    }
}

// A game controller, plugged in while the game runs (SDL's virtual one, put into the game's process
// by a preloaded library): the stick turns the view, A and B are the mouse's buttons, Start
// pauses, Back (as Esc) ends the pause like any key and then leaves; the recording replays to the
// same frames.
TEST_F(RealWindow, AGamepadTurnsTheViewClicksAndLeaves) {
    if (std::string(VIRTUAL_GAMEPAD_LIBRARY).empty()) {
        GTEST_SKIP() << "built without the virtual controller's library";
    }
    disk.write("INST/vrama.ini", "record = game.txt\nframe_hashes = hashes.txt\n");
    disk.write("pad.txt", "");
    ::setenv("VRAMA_TEST_PRELOAD", VIRTUAL_GAMEPAD_LIBRARY, 1);
    ::setenv("VRAMA_TEST_PAD_FILE", (disk / "pad.txt").c_str(), 1);
    // Xvfb has no window manager to give the window the focus SDL wants for a controller's news.
    ::setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    // A sanitizer's runtime wants to be first of the libraries; the preloaded one is.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0:verify_asan_link_order=0", 1);
    const std::string output =
        play({"pad:leftx:32767", "sleep:0.6", "pad:leftx:0", "sleep:0.3", "pad:b:1",    "sleep:0.2",
              "pad:b:0",         "sleep:0.3", "pad:a:1",     "sleep:0.2", "pad:a:0",    "sleep:0.3",
              "pad:start:1",     "sleep:0.2", "pad:start:0", "sleep:0.3", "pad:back:1", "sleep:0.2",
              "pad:back:0",      "sleep:0.3", "pad:back:1",  "ends:5"});
    for (const char* name :
         {"VRAMA_TEST_PRELOAD", "VRAMA_TEST_PAD_FILE", "SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS"}) {
        ::unsetenv(name);
    }
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    EXPECT_NE(output.find("ended"), std::string::npos) << "Back should have left the game";
    ASSERT_NE(output.find("status 0"), std::string::npos) << output;

    const std::string recording = fileText(disk / "INST/game.txt");
    for (const char* input : {" mouse ", " press right", " press left", " key p", " key esc"}) {
        EXPECT_NE(recording.find(input), std::string::npos) << input << "\n" << recording;
    }
    const auto replay = testing_support::runProgram(
        VRAMA_REPLAY_BINARY,
        {"--hash", "--script", disk / "INST/game.txt", "zeph", disk / "DATA", disk / "INST"},
        disk.path());
    ASSERT_EQ(replay.exitCode, 0) << replay.output << replay.errors;
    EXPECT_EQ(hashLines(replay.output), hashLines(fileText(disk / "INST/hashes.txt")));
    const std::vector<StateLine> states = stateLines(replay.output);
    ASSERT_FALSE(states.empty()) << replay.output;
    // Leant right for more than half a second: well round from the mouse's starting 768.
    EXPECT_GT(std::max_element(
                  states.begin(), states.end(),
                  [](const StateLine& a, const StateLine& b) { return a.bearing < b.bearing; })
                  ->bearing,
              768 + 60)
        << replay.output;
    // B switched the cursor from the plain pointer to the inventory's.
    EXPECT_TRUE(std::any_of(states.begin(), states.end(), [](const StateLine& state) {
        return state.verb == "invent";
    })) << replay.output;
}

// Where a caption shows in window picture `with` and not in `without`: white letters in the
// lower half; `above` counts the pixels of the upper half that differ at all.
struct CaptionDifference {
    int letters = 0;
    int above = 0;
};
CaptionDifference captionDifference(const platform::image::RgbPicture& with,
                                    const platform::image::RgbPicture& without) {
    CaptionDifference difference;
    if (with.width != without.width || with.height != without.height || with.rgb.empty()) {
        ADD_FAILURE() << "window pictures of different sizes";
        return difference;
    }
    for (int row = 0; row < with.height; ++row) {
        for (int column = 0; column < with.width; ++column) {
            const auto at = static_cast<std::size_t>((row * with.width + column) * 3);
            const bool same = std::equal(&with.rgb[at], &with.rgb[at] + 3, &without.rgb[at]);
            if (row < with.height / 2) {
                difference.above += !same;
            } else {
                difference.letters += !same && with.rgb[at] == 255 && with.rgb[at + 1] == 255 &&
                                      with.rgb[at + 2] == 255;
            }
        }
    }
    return difference;
}

// The window's sound goes to SDL's disk driver, which opens on any machine and writes what the
// device is given into `file` as 32-bit floats, at the pace a sound card would take it.
class DiskAudio {
  public:
    explicit DiskAudio(const std::string& file) {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    ~DiskAudio() {
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
    }
    DiskAudio(const DiskAudio&) = delete;
    DiskAudio& operator=(const DiskAudio&) = delete;
};

class WindowCaptions : public RealWindow {
  protected:
    void SetUp() override {
        RealWindow::SetUp();
        if (IsSkipped()) {
            return;
        }
        // Twenty seconds of a voice: its caption shows for as long as a session lasts.
        disk.write("INST/hello.RAW", std::string(20 * 11025, '\x80'));
        disk.write("INST/hello.CAP", "Hello, traveller\n");
        disk.write("INST/str.RCS", engine::scrambleText("r {} e { voice ( hello ) ; } f {}\n"));
    }

    platform::image::RgbPicture windowPicture(const char* name) {
        platform::image::RgbPicture picture;
        std::string error;
        EXPECT_TRUE(platform::image::readPng(disk / name, picture, error)) << error;
        return picture;
    }
};

// A caption is drawn by the window over the lower part of the picture, never into the game's
// screen; F11 takes it away and brings it back.
TEST_F(WindowCaptions, ShowInTheWindowOnlyUntilF11) {
    disk.write("INST/vrama.ini", "author = 1\ncaptions = 1\n");
    const std::string output = play({"sleep:0.5", "key:shift+F12", "sleep:0.5", "shot:1", "key:F11",
                                     "sleep:0.5", "key:shift+F12", "sleep:0.5", "key:F11",
                                     "sleep:0.5", "key:shift+F12", "sleep:0.5", "key:Escape"});
    ASSERT_NE(output.find("status 0"), std::string::npos) << output;
    expectShot(1, {0, "str", 768, 84, "default"});
    const platform::image::RgbPicture shown = windowPicture("INST/window0001.png");
    const CaptionDifference difference =
        captionDifference(shown, windowPicture("INST/window0002.png"));
    EXPECT_EQ(difference.above, 0);
    EXPECT_GT(difference.letters, 200);
    // Turned on again, the caption still playing shows as before.
    EXPECT_TRUE(windowPicture("INST/window0003.png").rgb == shown.rgb) << output;
}

// Without the setting, captions show while nothing is heard; the setting overrides that either
// way. Each session shows the window before and after F11: the one with the caption tells.
TEST_F(WindowCaptions, ShowByDefaultOnlyWhileNothingIsHeard) {
    struct Case {
        const char* settings;
        const char* soundSetUp;
        bool shown;
    };
    const Case cases[] = {
        {"", "driver = none\n", true},
        {"", "driver = sdl\n", false},
        {"captions = 0\n", "driver = none\n", false},
        {"captions = 1\n", "driver = sdl\n", true},
    };
    // A device that is sure to open, whatever the machine has.
    const DiskAudio audio(disk / "heard.raw");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + c.soundSetUp);
        std::filesystem::remove(disk / "INST/window0001.png");
        std::filesystem::remove(disk / "INST/window0002.png");
        disk.write("INST/vrama.ini", std::string("author = 1\n") + c.settings);
        disk.write("DIG.INI", c.soundSetUp);
        const std::string output = play({"sleep:0.5", "key:shift+F12", "sleep:0.5", "key:F11",
                                         "sleep:0.5", "key:shift+F12", "sleep:0.5", "key:Escape"});
        ASSERT_NE(output.find("status 0"), std::string::npos) << output;
        const platform::image::RgbPicture first = windowPicture("INST/window0001.png");
        const platform::image::RgbPicture second = windowPicture("INST/window0002.png");
        const CaptionDifference shown = captionDifference(first, second);
        const CaptionDifference hidden = captionDifference(second, first);
        EXPECT_EQ(shown.letters > 200, c.shown) << shown.letters << output;
        EXPECT_EQ(hidden.letters > 200, !c.shown) << hidden.letters << output;
        EXPECT_EQ(shown.above, 0);
    }
}

// The samples DiskAudio's file holds.
std::vector<float> diskAudio(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

// The levels the sound held for a while, in order: the peaks of short stretches, stretches of
// about the same peak taken together, and what held for less than a third of a second (the steps
// a run of keys passes through, the moments between) left out.
std::vector<float> steadyLevels(const std::vector<float>& samples) {
    constexpr std::size_t kStretch = 2048;  // some 40 ms, four periods of the test's tone
    constexpr std::size_t kSteady = 8;
    std::vector<float> levels;
    float runLevel = -1.0f;
    std::size_t runLength = 0;
    const auto close = [](float a, float b) {
        return std::abs(a - b) <= 0.002f + 0.03f * std::max(a, b);
    };
    const auto endRun = [&] {
        if (runLength >= kSteady && (levels.empty() || !close(levels.back(), runLevel))) {
            levels.push_back(runLevel);
        }
    };
    for (std::size_t at = 0; at + kStretch <= samples.size(); at += kStretch) {
        float peak = 0.0f;
        for (std::size_t i = at; i < at + kStretch; ++i) {
            peak = std::max(peak, std::abs(samples[i]));
        }
        if (runLength > 0 && close(peak, runLevel)) {
            ++runLength;
            continue;
        }
        endRun();
        runLevel = peak;
        runLength = 1;
    }
    endRun();
    return levels;
}

TEST_F(RealWindow, TheVolumeKeysChangeWhatIsHeard) {
    // A 100 Hz tone of fifteen seconds, started as the game starts.
    std::string tone;
    for (int i = 0; i < 15 * 11025; ++i) {
        tone.push_back(static_cast<char>(
            128 + std::lround(100 * std::sin(2 * std::numbers::pi * 100 * i / 11025.0))));
    }
    disk.write("INST/tone.RAW", tone);
    disk.write("INST/str.RCS", engine::scrambleText("r {} e { effect ( tone ) ; } f {}\n"));
    const DiskAudio audio(disk / "heard.raw");
    // Five steps softer is half way, then off, then a step louder.
    const std::string output =
        play({"sleep:1.5", "key:minus", "key:minus", "key:KP_Subtract", "key:minus", "key:minus",
              "sleep:1.5", "key:m", "sleep:1", "key:equal", "sleep:1.5", "key:Escape"});
    ASSERT_NE(output.find("status 0"), std::string::npos) << output;

    std::vector<float> levels = steadyLevels(diskAudio(disk / "heard.raw"));
    // The device plays silence until the tone starts, and after the game ends it.
    if (!levels.empty() && levels.front() < 0.001f) {
        levels.erase(levels.begin());
    }
    if (!levels.empty() && levels.back() < 0.001f) {
        levels.pop_back();
    }
    ASSERT_EQ(levels.size(), 4u) << ::testing::PrintToString(levels) << output;
    const float full = levels[0];
    EXPECT_GT(full, 0.1f);
    // The amplitude goes with the square of the volume.
    EXPECT_NEAR(levels[1] / full, 0.5f * 0.5f, 0.015f);
    EXPECT_LT(levels[2], 0.001f);
    EXPECT_NEAR(levels[3] / full, 0.6f * 0.6f, 0.015f);
}

// Author mode: a script's text edited while the game runs shows after F5; a parse error stands in
// the title; F2 outlines the objects in the window, while the game's own screen stays as it was.
TEST_F(RealWindow, AuthorModeRestartsWithTheEditedScript) {
    disk.write("INST/vrama.ini", "author = 1\n");
    disk.write("INST/str.RCS", engine::scrambleText("r {} e { face ( 90 ) ; } f {}\n"));
    disk.write("edited.txt", "r {} e { face ( 180 ) ; } f {}\n");
    disk.write("broken.txt", "r {} e {\n%1 = 2;\n} f {}\n");
    const std::string output =
        play({"shot:1", "copy:edited.txt:INST/str.txt", "key:F5", "sleep:0.5", "shot:2",
              "copy:broken.txt:INST/str.txt", "key:F5", "sleep:0.5", "title", "key:Escape"});
    ASSERT_NE(output.find("status 0"), std::string::npos) << output;
    // The view was turned by the script, not the mouse: the cursor is at the view's top row.
    expectShot(1, {0, "str", 352, 0, "default"});
    expectShot(2, {0, "str", 736, 0, "default"});
    EXPECT_NE(output.find(disk / "INST/str.txt" + ":2:2: "), std::string::npos) << output;
    const auto title = output.find("title: vrama");
    ASSERT_NE(title, std::string::npos) << output;
    EXPECT_NE(output.find("str.txt:2:2: ", title), std::string::npos) << output;
}

TEST_F(RealWindow, AuthorModeDrawsTheRegionsOverTheWindowOnly) {
    disk.write("INST/vrama.ini", "author = 1\n");
    // Around the cursor at the starting bearing 768: one object active, one not.
    disk.write("INST/str.RCS", engine::scrambleText("r {} e {} f {}\n"
                                                    "object ( 170 , 40 , 190 , 120 , take ) "
                                                    "when { } do { }\n"
                                                    "object ( 150 , 10 , 165 , 30 , talk ) "
                                                    "when { %never == 1 } do { }\n"));
    const std::string output =
        play({"sleep:0.3", "key:shift+F12", "sleep:0.5", "key:F2", "sleep:0.5", "key:shift+F12",
              "sleep:0.5", "shot:1", "key:Escape"});
    ASSERT_NE(output.find("status 0"), std::string::npos) << output;
    // The game's screenshot is the game's screen, whatever the window draws over it.
    expectShot(1, {0, "str", 768, 84, "default"});
    // The outline of an active object, in its own colour, is in the window only after F2.
    const auto outlinePixels = [&](const char* name) {
        platform::image::RgbPicture window;
        std::string error;
        EXPECT_TRUE(platform::image::readPng(disk / name, window, error)) << error << output;
        int count = 0;
        for (std::size_t i = 0; i + 2 < window.rgb.size(); i += 3) {
            count += window.rgb[i] == 255 && window.rgb[i + 1] == 230 && window.rgb[i + 2] == 40;
        }
        return count;
    };
    EXPECT_EQ(outlinePixels("INST/window0001.png"), 0);
    EXPECT_GT(outlinePixels("INST/window0002.png"), 100);
}

}  // namespace
}  // namespace end_to_end

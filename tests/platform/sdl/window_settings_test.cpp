/*
 * Checks how WindowSettings reads a key=value settings file. load takes a path and parse takes
 * text plus a name to use in messages; both append human-readable warnings to the caller's vector
 * instead of failing. The tests cover a missing file, every key, the accepted words and limits,
 * rejected values, unknown keys and an unreadable path. Each bad line must leave its field at the
 * default, give exactly one warning that names the file and line, and let later lines still apply.
 */
#include "platform/sdl/window_settings.h"

#include <gtest/gtest.h>

#include "tests/support/temp_directory.h"

namespace platform::sdl {
namespace {

// Holds the value of every field when no line applied. captions is optional and starts unset, so
// "captions = 0" shows up as a present false, not as the default.
void expectDefaults(const WindowSettings& s) {
    EXPECT_EQ(s.windowWidth, 0);
    EXPECT_EQ(s.windowHeight, 0);
    EXPECT_FALSE(s.fullscreen);
    EXPECT_EQ(s.scaling, Scaling::kSharp);
    EXPECT_DOUBLE_EQ(s.mouseSensitivity, 1.0);
    EXPECT_TRUE(s.vsync);
    EXPECT_TRUE(s.logMissing);
    EXPECT_FALSE(s.author);
    EXPECT_FALSE(s.captions.has_value());
    EXPECT_EQ(s.renderer, Renderer::kAuto);
    EXPECT_EQ(s.volume, 100);
    EXPECT_EQ(s.gamepadDeadZone, 20);
    EXPECT_EQ(s.gamepadSpeed, 800);
}

TEST(WindowSettings, NoFileGivesTheDefaultsSilently) {
    testing_support::TempDirectory dir;
    std::vector<std::string> warnings;
    // The temporary directory starts empty, so the file does not exist; a missing file is not
    // worth a warning.
    expectDefaults(WindowSettings::load(dir / "vrama.ini", warnings));
    EXPECT_TRUE(warnings.empty());
}

TEST(WindowSettings, ReadsEveryKeyWithCommentsBlanksAndCrLf) {
    testing_support::TempDirectory dir;
    // Covers keys matched without regard to case (Window_Height), values matched without regard to
    // case (Nearest, Software), leading blanks, '#' and ';' comment lines, a ';' comment after a
    // value, CR before LF, no spaces around '=', and a value with an inner space kept whole.
    dir.write("vrama.ini",
              "# window\r\n"
              "window_width = 1024\r\n"
              "  Window_Height=768   ; a comment after the value\r\n"
              "\r\n"
              "fullscreen = 1\r\n"
              "scaling = Nearest\r\n"
              "renderer = Software\r\n"
              "; mouse\r\n"
              "mouse_sensitivity = 2.5\r\n"
              "vsync = 0\r\n"
              "log_missing = 0\r\n"
              "author = 1\r\n"
              "captions = 0\r\n"
              "volume = 0\r\n"
              "gamepad_dead_zone = 90\r\n"
              "gamepad_speed = 100\r\n"
              "record = runs/game one.txt\r\n"
              "frame_hashes=hashes.txt\r\n");
    std::vector<std::string> warnings;
    const WindowSettings s = WindowSettings::load(dir / "vrama.ini", warnings);
    // The streamed message is only built when the check fails, which is when warnings has an
    // element, so front() is valid there.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(s.windowWidth, 1024);
    EXPECT_EQ(s.windowHeight, 768);
    EXPECT_TRUE(s.fullscreen);
    EXPECT_EQ(s.scaling, Scaling::kNearest);
    EXPECT_EQ(s.renderer, Renderer::kSoftware);
    EXPECT_DOUBLE_EQ(s.mouseSensitivity, 2.5);
    EXPECT_FALSE(s.vsync);
    EXPECT_FALSE(s.logMissing);
    EXPECT_TRUE(s.author);
    EXPECT_EQ(s.captions, false);
    EXPECT_EQ(s.volume, 0);
    EXPECT_EQ(s.gamepadDeadZone, 90);
    EXPECT_EQ(s.gamepadSpeed, 100);
    EXPECT_EQ(s.record, "runs/game one.txt");
    EXPECT_EQ(s.frameHashes, "hashes.txt");
}

TEST(WindowSettings, AcceptsEveryScalingRendererAndTheSensitivityLimits) {
    const struct {
        const char* text;
        Scaling scaling;
        Renderer renderer;
        double sensitivity;
    } cases[] = {
        {"scaling=smooth\nmouse_sensitivity=0.1", Scaling::kSmooth, Renderer::kAuto, 0.1},
        {"scaling=sharp\nmouse_sensitivity=10\nrenderer=accelerated", Scaling::kSharp,
         Renderer::kAccelerated, 10.0},
        {"scaling=nearest\nmouse_sensitivity=1.75\nrenderer=auto", Scaling::kNearest,
         Renderer::kAuto, 1.75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> warnings;
        // The last line has no newline after it and is still read; 0.1 and 10 show that both
        // sensitivity limits are accepted.
        const WindowSettings s = WindowSettings::parse(c.text, "vrama.ini", warnings);
        EXPECT_TRUE(warnings.empty());
        EXPECT_EQ(s.scaling, c.scaling);
        EXPECT_EQ(s.renderer, c.renderer);
        EXPECT_DOUBLE_EQ(s.mouseSensitivity, c.sensitivity);
    }
}

TEST(WindowSettings, BadValuesKeepTheDefaultAndSayWhere) {
    // Each line is one field's single bad value next to a value the other tests accept: width 100
    // and height 199 are too small, and 20000 is too large. "800x" and "1,5" fail on trailing
    // text, and nan fails too. Booleans take only 0 or 1, volume 0 to 100, dead zone 0 to 90 and
    // speed from 100 to below 5001. A line without '=' is also one warning.
    const char* lines[] = {
        "window_width = 100",
        "window_width = wide",
        "window_width = 800x",
        "window_width = 20000",
        "window_height = -5",
        "window_height = 199",
        "fullscreen = 2",
        "fullscreen =",
        "vsync = maybe",
        "log_missing = 2",
        "author = 2",
        "captions = 2",
        "scaling = blurry",
        "mouse_sensitivity = 0.05",
        "mouse_sensitivity = 11",
        "mouse_sensitivity = nan",
        "mouse_sensitivity = 1,5",
        "volume = -1",
        "volume = 101",
        "volume = 50%",
        "gamepad_dead_zone = 91",
        "gamepad_dead_zone = -1",
        "gamepad_speed = 99",
        "gamepad_speed = 5001",
        "gamepad_speed = fast",
        "just some words",
        "renderer = opengl",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        std::vector<std::string> warnings;
        const WindowSettings s =
            WindowSettings::parse(std::string("# settings\n") + line + "\n", "game.ini", warnings);
        expectDefaults(s);
        ASSERT_EQ(warnings.size(), 1u);
        // rfind with position 0 only matches at the start, so this checks the message begins with
        // the prefix.
        EXPECT_EQ(warnings[0].rfind("game.ini line 2: ", 0), 0u) << warnings[0];
    }
}

TEST(WindowSettings, AWordOutsideItsChoicesNamesThem) {
    std::vector<std::string> warnings;
    WindowSettings::parse("scaling = blurry\nrenderer = opengl\n", "vrama.ini", warnings);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0],
              "vrama.ini line 1: scaling must be sharp, nearest or smooth, default kept");
    EXPECT_EQ(warnings[1],
              "vrama.ini line 2: renderer must be auto, accelerated or software, default kept");
}

TEST(WindowSettings, UnknownKeysAreNamedAndTheRestStillApplies) {
    std::vector<std::string> warnings;
    const WindowSettings s = WindowSettings::parse(
        "sound = loud\nscaling = smooth\nfullscreen = bogus\nvsync = 0\n", "vrama.ini", warnings);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("line 1"), std::string::npos);
    EXPECT_NE(warnings[0].find("'sound'"), std::string::npos);
    EXPECT_NE(warnings[1].find("line 3"), std::string::npos);
    EXPECT_NE(warnings[1].find("fullscreen"), std::string::npos);
    EXPECT_EQ(s.scaling, Scaling::kSmooth);
    EXPECT_FALSE(s.fullscreen);
    EXPECT_FALSE(s.vsync);
}

TEST(WindowSettings, AFileThatCannotBeReadGivesDefaultsAndAWarning) {
    testing_support::TempDirectory dir;
    dir.write("vrama.ini/placeholder", "");  // vrama.ini is a directory
    std::vector<std::string> warnings;
    // Unlike a missing file, a path that exists but cannot be read as a file gives the defaults
    // plus exactly one warning that names it.
    expectDefaults(WindowSettings::load(dir / "vrama.ini", warnings));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("vrama.ini"), std::string::npos);
}

}  // namespace
}  // namespace platform::sdl

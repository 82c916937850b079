// A player looking around the start position, replayed headless: a generated panorama and icons,
// an input script that turns, moves the cursor, changes the verb, pauses and leaves. Every frame
// written must be exactly the panorama window at the bearing the game reports, with the verb's
// icon at column 160 of the cursor row.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image/png_file.h"
#include "tests/platform/image/gif_encoder.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_directory.h"

namespace {

namespace fixtures = platform::image::fixtures;

constexpr int kWidth = 1536;
constexpr int kHeight = 168;

// Never repeats along a row, so a window at the wrong bearing cannot match by accident.
std::uint8_t panoramaPixel(int row, int column) {
    return static_cast<std::uint8_t>((column + (column / 256) * 41 + row * 3) % 256);
}

std::string icon(int size, std::uint8_t colour) {
    std::string bytes;
    for (const std::int32_t value : {size, size, size / 2, size / 2}) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
        }
    }
    bytes.append(static_cast<std::size_t>(size * size), static_cast<char>(colour));
    return bytes;
}

struct StateLine {
    int frame;
    std::string position;
    int bearing;
    int row;
    std::string verb;
    bool operator==(const StateLine&) const = default;
};

std::ostream& operator<<(std::ostream& out, const StateLine& s) {
    return out << "frame " << s.frame << " " << s.position << " bearing " << s.bearing << " row "
               << s.row << " verb " << s.verb;
}

std::vector<StateLine> stateLines(const std::string& output) {
    std::vector<StateLine> lines;
    std::istringstream in(output);
    std::string word;
    while (in >> word) {
        if (word != "frame") {
            continue;
        }
        StateLine s;
        std::string key;
        in >> s.frame >> key >> s.position >> key >> s.bearing >> key >> s.row >> key >> s.verb;
        lines.push_back(s);
    }
    return lines;
}

class LookAround : public ::testing::Test {
  protected:
    void SetUp() override {
        fixtures::GifPicture picture;
        picture.screenWidth = kWidth;
        picture.screenHeight = kHeight;
        picture.globalColours = fixtures::distinctColours(256);
        fixtures::GifFrame frame;
        frame.width = kWidth;
        frame.height = kHeight;
        for (int r = 0; r < kHeight; ++r) {
            for (int c = 0; c < kWidth; ++c) {
                frame.pixels.push_back(panoramaPixel(r, c));
            }
        }
        picture.frames.push_back(frame);
        colours_ = picture.globalColours;
        disk_.write("DATA/STR.BOB", fixtures::encodeGif(picture));  // found as str.BOB
        disk_.write("INST/default.MIC", icon(5, 7));
        disk_.write("INST/INVENT.MIC", icon(3, 9));
        for (const char* verb : {"move", "use", "get", "talk", "drop", "examine", "load", "save"}) {
            disk_.write(std::string("INST/") + verb + ".MIC", icon(1, 1));
        }
        disk_.write("OUT/.keep", "");
    }

    // The colour the player sees for a palette index: 8-bit, cut to the 6 bits of the colour
    // registers and widened back.
    std::array<std::uint8_t, 3> seen(std::uint8_t index) const {
        const GifColorType& c = colours_[index];
        const auto widen = [](std::uint8_t v) {
            const std::uint8_t six = v >> 2;
            return static_cast<std::uint8_t>(six << 2 | six >> 4);
        };
        return {widen(c.Red), widen(c.Green), widen(c.Blue)};
    }

    // The whole screen for a state: black bands, the window, the cursor icon at column 160.
    std::vector<std::uint8_t> expectedScreen(const StateLine& s) const {
        std::vector<std::uint8_t> indexes(320 * 200, 0);
        for (int r = 0; r < 168; ++r) {
            for (int x = 0; x < 320; ++x) {
                indexes[(16 + r) * 320 + x] = panoramaPixel(r, (s.bearing + x) % kWidth);
            }
        }
        const int size = s.verb == "invent" ? 3 : 5;
        const std::uint8_t colour = s.verb == "invent" ? 9 : 7;
        for (int j = 0; j < size; ++j) {
            const int row = s.row - size / 2 + j;
            for (int i = 0; i < size; ++i) {
                if (row >= 0 && row < 168) {
                    indexes[(16 + row) * 320 + 160 - size / 2 + i] = colour;
                }
            }
        }
        std::vector<std::uint8_t> rgb;
        for (const std::uint8_t index : indexes) {
            const auto colourSeen = seen(index);
            rgb.insert(rgb.end(), colourSeen.begin(), colourSeen.end());
        }
        return rgb;
    }

    testing_support::TempDirectory disk_;
    std::vector<GifColorType> colours_;
};

TEST_F(LookAround, ReplayShowsTheRightWindowCursorAndVerbEveryFrame) {
    disk_.write("input.txt",
                "3 mouse 100 0      # turn right\n"
                "5 mouse 0 -30      # cursor up\n"
                "7 click right      # verb: inventory icon\n"
                "10 key p           # pause...\n"
                "11 key x           # ...any key ends it and is spent\n"
                "14 mouse -1000 0   # far left: the pointer stops at column 0\n"
                "16 key esc\n");
    const auto result =
        testing_support::runProgram(VRAMA_REPLAY_BINARY,
                                    {"--script", disk_ / "input.txt", "--frames", "all", "--out",
                                     disk_ / "OUT", "zeph", disk_ / "DATA", disk_ / "INST"},
                                    disk_.path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("end status 0 mode 03"), std::string::npos) << result.output;

    // The first frame shows bearing 0 and row 0; the first input step takes the mouse's 768 and
    // row 84. Motion of frame F is taken by the input step after frame F is shown.
    const int left = (868 - 319 + kWidth) % kWidth;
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
        ASSERT_TRUE(platform::image::readPng(disk_ / name, picture, error)) << error;
        ASSERT_EQ(picture.width, 320);
        ASSERT_EQ(picture.height, 200);
        EXPECT_TRUE(picture.rgb == expectedScreen(s)) << s;
    }
}

}  // namespace

// Overlay animations in a replay: the frame statement starts a cyclic animation, a click starts a
// one-shot and a second click rests the cyclic one. Every frame written must be the panorama
// with exactly the animation frames the rules put on it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/language/scramble.h"
#include "tests/end_to_end/start_position_fixture.h"
#include "tests/support/child_process.h"

namespace end_to_end {
namespace {

using AnimationReplay = StartPositionFixture;

std::string le16(std::uint16_t v) {
    return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
}

std::string le32(std::uint32_t v) {
    return le16(static_cast<std::uint16_t>(v & 0xffff)) + le16(static_cast<std::uint16_t>(v >> 16));
}

// Where an animation paints: `rows` rows from `firstRow` of one strip of 32 columns.
struct Patch {
    int strip;
    int firstRow;
    int rows;
};

// A .PAN file whose frame i paints the patch in colours[i].
std::string panFile(const Patch& patch, const std::vector<std::uint8_t>& colours) {
    std::string bytes = le32(static_cast<std::uint32_t>(colours.size()));
    for (const std::uint8_t colour : colours) {
        std::string strip;
        strip.push_back(static_cast<char>(patch.firstRow));
        strip.push_back(static_cast<char>(patch.rows));
        strip.append(static_cast<std::size_t>(patch.rows * 32), static_cast<char>(colour));
        bytes += le16(static_cast<std::uint16_t>(patch.strip)) +
                 le32(static_cast<std::uint32_t>(strip.size())) + strip + le16(0xffff);
    }
    return bytes;
}

constexpr Patch kFlash{26, 20, 10};  // screen columns 64 to 95 at bearing 768
constexpr Patch kSpin{30, 120, 10};  // columns 192 to 223; neither meets the cursor's column
const std::vector<std::uint8_t> kFlashColours = {201, 202, 203};
const std::vector<std::uint8_t> kSpinColours = {211, 212, 213};

TEST_F(AnimationReplay, OneShotAndCyclicFramesAppearInTheFramesTheRulesGive) {
    disk.write("DATA/flash.PAN", panFile(kFlash, kFlashColours));
    disk.write("DATA/spin.PAN", panFile(kSpin, kSpinColours));
    // The cyclic one starts in the second frame, the first at bearing 768.
    disk.write("INST/str.RCS", engine::scrambleText(R"(
reserved { } entry { }
frame {
    %n = %n + 1 ;
    if %n == 2 cyclicAnimation ( spin ) ;
    %spinning = *animationIsPlaying ( spin ) ;
}
object ( 7.5 , 0 , 7.5 , 167 , use ) when { %stage == 0 }
    do { animation ( flash ) ; %stage = 1 ; }
object ( 7.5 , 0 , 7.5 , 167 , use ) when { %stage == 1 }
    do { restAnimation ( spin ) ; %stage = 2 ; }
)"));
    disk.write("input.txt",
               "3 click left   # the one-shot\n"
               "8 click left   # rest the cyclic one\n"
               "12 key esc\n");
    const auto result = testing_support::runProgram(
        VRAMA_REPLAY_BINARY,
        {"--script", disk / "input.txt", "--frames", "all", "--out", disk / "OUT", "--watch",
         "%spinning,%stage", "zeph", disk / "DATA", disk / "INST"},
        disk.path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output.find("Parse error"), std::string::npos) << result.output;

    // Animation frame shown (1-based, 0 for none) per game frame from frame 2. A click's
    // one-shot shows its frames 1 to 3 in the three frames after the click's; the cyclic one,
    // started by the frame statement, shows frame 1 in that same frame and cycles until the rest
    // after frame 8, then plays to its last frame and is gone.
    struct Expected {
        int frame;
        int flash;
        int spin;
        const char* spinning;
        const char* stage;
    };
    const std::vector<Expected> expected = {
        {2, 0, 1, "1", "absent"}, {3, 0, 2, "1", "absent"}, {4, 1, 3, "1", "1"},
        {5, 2, 1, "1", "1"},      {6, 3, 2, "1", "1"},      {7, 0, 3, "1", "1"},
        {8, 0, 1, "1", "1"},      {9, 0, 2, "1", "2"},      {10, 0, 3, "1", "2"},
        {11, 0, 0, "0", "2"},     {12, 0, 0, "0", "2"},
    };
    const std::vector<StateLine> lines = stateLines(result.output);
    const auto values = watchedValues(result.output);
    ASSERT_EQ(lines.size(), expected.size() + 1) << result.output;
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.frame);
        const StateLine& s = lines[static_cast<std::size_t>(e.frame - 1)];
        ASSERT_EQ(s, (StateLine{e.frame, "str", 768, 84, "default"})) << result.output;
        EXPECT_EQ(values.at(e.frame).at("%spinning"), e.spinning);
        EXPECT_EQ(values.at(e.frame).at("%stage"), e.stage);

        // While an object is active the cursor shows its verb's icon.
        StateLine drawn = s;
        drawn.verb = values.at(e.frame).at("%stage") == "2" ? "default" : "use";
        std::vector<std::uint8_t> screen = expectedScreen(drawn);
        const auto paint = [&](const Patch& patch, std::uint8_t colour) {
            const auto rgb = seen(colour);
            for (int x = 0; x < 320; ++x) {
                if ((768 + x) / 32 != patch.strip) {
                    continue;
                }
                for (int row = patch.firstRow; row < patch.firstRow + patch.rows; ++row) {
                    const std::size_t at = (static_cast<std::size_t>(16 + row) * 320 + x) * 3;
                    std::copy(rgb.begin(), rgb.end(), screen.begin() + static_cast<long>(at));
                }
            }
        };
        if (e.flash != 0) {
            paint(kFlash, kFlashColours[static_cast<std::size_t>(e.flash - 1)]);
        }
        if (e.spin != 0) {
            paint(kSpin, kSpinColours[static_cast<std::size_t>(e.spin - 1)]);
        }
        EXPECT_TRUE(writtenFrame(e.frame) == screen);
    }
}

}  // namespace
}  // namespace end_to_end

// A game saved and loaded again, replayed headless after the start-up films and jingles: a click
// takes an item in hand, a click saves, a click changes the state and moves on, a click in the
// next position loads; the state lines and the frames show the saved state back.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/language/scramble.h"
#include "tests/end_to_end/start_position_fixture.h"
#include "tests/support/child_process.h"

namespace end_to_end {
namespace {

using SavedGameReplay = StartPositionFixture;

constexpr std::uint8_t kKeyColour = 42;
constexpr int kKeySize = 7;

// The hall: the start position's picture mirrored.
std::uint8_t hallPixel(int row, int column) {
    return StartPositionFixture::panoramaPixel(row, 1535 - column);
}

TEST_F(SavedGameReplay, LoadBringsBackTheSavedVariablesHandAndPosition) {
    disk.write("DATA/pubanim1.FLC", solidFilm(2, 252, 0, 0));
    disk.write("DATA/presents.FLC", solidFilm(1, 0, 252, 0));
    disk.write("DATA/devanim.FLC", solidFilm(1, 0, 0, 252));
    disk.write("INST/pubsnd1.RAW", std::string(3000, '\xc8'));
    disk.write("INST/devsnd2.RAW", std::string(2000, '\x40'));
    disk.write("INST/key.MIC", iconFile(kKeySize, kKeyColour));
    writePanorama("DATA/HALL.BOB", hallPixel);
    disk.write("INST/invent.RCS", engine::scrambleText("r {} e {} f {}\n"));
    // One object at the cursor's row for each stage of the visit.
    disk.write("INST/str.RCS", engine::scrambleText(R"(
reserved { } entry { } frame { %holding = *using ( key ) ; }
object ( 7.5 , 80 , 7.5 , 90 , get ) when { %globalStage == 0 }
    do { get ( key ) ; %globalStage = 1 ; }
object ( 7.5 , 80 , 7.5 , 90 , save ) when { %globalStage == 1 }
    do { %globalCount = 5 ; save ( game1 ) ; %globalStage = 2 ; }
object ( 7.5 , 80 , 7.5 , 90 , use ) when { %globalStage == 2 }
    do { %globalCount = 9 ; drop ( key ) ; position ( hall ) ; }
)"));
    disk.write("INST/hall.RCS", engine::scrambleText(R"(
reserved { } entry { %globalInHall = 1 ; } frame { %holding = *using ( key ) ; }
object ( 7.5 , 80 , 7.5 , 90 , load ) when { } do { load ( game1 ) ; }
)"));
    // The films take frames 1 to 4; the game's first frame is 5, and motion or a click of frame
    // F is taken after frame F is shown.
    disk.write("input.txt",
               "7 click left       # get the key\n"
               "9 mouse 0 -50      # off the objects: the key is the cursor\n"
               "11 mouse 0 50\n"
               "12 click left      # save\n"
               "14 click left      # change the state and go to the hall\n"
               "16 click left      # load\n"
               "18 mouse 0 -50\n"
               "20 key esc\n");
    const auto result = testing_support::runProgram(
        VRAMA_REPLAY_BINARY,
        {"--script", disk / "input.txt", "--frames", "10,19", "--out", disk / "OUT", "--wav",
         disk / "OUT/run.wav", "--watch", "%globalStage,%globalCount,%globalInHall,%holding",
         "zeph", disk / "DATA", disk / "INST"},
        disk.path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output.find("Parse error"), std::string::npos) << result.output;

    struct Expected {
        int frame;
        const char* position;
        int row;
        const char* verb;
        const char* stage;
        const char* count;
        const char* inHall;
        const char* holding;
    };
    const std::vector<Expected> expected = {
        {5, "str", 0, "default", "absent", "absent", "absent", "0"},
        {6, "str", 84, "default", "absent", "absent", "absent", "0"},
        {7, "str", 84, "default", "absent", "absent", "absent", "0"},
        {8, "str", 84, "key", "1", "absent", "absent", "1"},  // got the key
        {9, "str", 84, "key", "1", "absent", "absent", "1"},
        {10, "str", 34, "key", "1", "absent", "absent", "1"},
        {11, "str", 34, "key", "1", "absent", "absent", "1"},
        {12, "str", 84, "key", "1", "absent", "absent", "1"},
        {13, "str", 84, "key", "2", "5", "absent", "1"},  // saved with stage 1 and count 5
        {14, "str", 84, "key", "2", "5", "absent", "1"},
        {15, "hall", 84, "default", "2", "9", "1", "0"},  // changed, dropped, moved
        {16, "hall", 84, "default", "2", "9", "1", "0"},
        // Loaded: the saved position, globals and hand; the hall's global is gone.
        {17, "str", 84, "key", "1", "5", "absent", "1"},
        {18, "str", 84, "key", "1", "5", "absent", "1"},
        {19, "str", 34, "key", "1", "5", "absent", "1"},
        {20, "str", 34, "key", "1", "5", "absent", "1"},
    };
    const std::vector<StateLine> lines = stateLines(result.output);
    const auto values = watchedValues(result.output);
    ASSERT_EQ(lines.size(), expected.size()) << result.output;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Expected& e = expected[i];
        EXPECT_EQ(lines[i],
                  (StateLine{e.frame, e.position, e.frame == 5 ? 0 : 768, e.row, e.verb}));
        const std::map<std::string, std::string> watched = {{"%globalStage", e.stage},
                                                            {"%globalCount", e.count},
                                                            {"%globalInHall", e.inHall},
                                                            {"%holding", e.holding}};
        EXPECT_EQ(values.at(e.frame), watched) << "frame " << e.frame;
    }

    // Off the objects the cursor is the key's own icon, before the save and after the load. The
    // load ends the scene without loading a picture: the hall's stays on screen.
    for (const int frame : {10, 19}) {
        std::vector<std::uint8_t> screen =
            expectedScreen({frame, "str", 768, 34, ""}, frame == 10 ? panoramaPixel : hallPixel);
        const auto colour = seen(kKeyColour);
        for (int row = 34 - kKeySize / 2; row <= 34 + kKeySize / 2; ++row) {
            for (int x = 160 - kKeySize / 2; x <= 160 + kKeySize / 2; ++x) {
                const std::size_t at = (static_cast<std::size_t>(16 + row) * 320 + x) * 3;
                std::copy(colour.begin(), colour.end(), screen.begin() + static_cast<long>(at));
            }
        }
        EXPECT_TRUE(writtenFrame(frame) == screen) << "frame " << frame;
    }

    // The jingles were heard whole, the first from the start and the second after it.
    const std::vector<std::int16_t> samples = wavSamples(disk.read("OUT/run.wav"));
    const auto firstOf = [&](std::int16_t value) {
        return std::find(samples.begin(), samples.end(), value) - samples.begin();
    };
    EXPECT_EQ(std::count(samples.begin(), samples.end(), (0xc8 - 128) * 256), 3000);
    EXPECT_EQ(std::count(samples.begin(), samples.end(), (0x40 - 128) * 256), 2000);
    EXPECT_EQ(firstOf((0xc8 - 128) * 256), 0);
    EXPECT_GE(firstOf((0x40 - 128) * 256), 3000);

    // The saved game begins with the position: its length with the closing zero, then the text.
    const std::string sav = disk.read("INST/game1.SAV");
    EXPECT_EQ(sav.substr(0, 8), std::string("\x04\0\0\0str\0", 8));
}

}  // namespace
}  // namespace end_to_end

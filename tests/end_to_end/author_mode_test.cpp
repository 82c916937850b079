// Author mode, headless: vrama-replay --author prints the current script's objects for the
// frames it is asked for (regions, icons, whether their conditions hold, found without running
// anything that has an effect), encodes a script's newer text before the game reads it, names
// a parse error as FILE:LINE:COLUMN, and leaves every frame as it is without author mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/language/scramble.h"
#include "tests/end_to_end/start_position_fixture.h"
#include "tests/support/child_process.h"

namespace end_to_end {
namespace {

class AuthorMode : public StartPositionFixture {
  protected:
    void SetUp() override {
        StartPositionFixture::SetUp();
        disk.write("INST/invent.RCS", engine::scrambleText("r {} e {} f {}\n"));
    }

    testing_support::ChildResult replay(const std::vector<std::string>& options) {
        std::vector<std::string> arguments = options;
        for (const std::string& game : {std::string("zeph"), disk / "DATA", disk / "INST"}) {
            arguments.push_back(game);
        }
        return testing_support::runProgram(VRAMA_REPLAY_BINARY, arguments, disk.path());
    }

    static std::vector<std::string> linesStartingWith(const std::string& text,
                                                      const std::string& start) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind(start, 0) == 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    std::string read(const std::string& relative) const {
        std::ifstream in(disk / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Sets a file's modification time `seconds` from now.
    void age(const std::string& relative, int seconds) const {
        std::filesystem::last_write_time(
            disk / relative,
            std::filesystem::file_time_type::clock::now() + std::chrono::seconds(seconds));
    }
};

// Objects of every kind: active, inactive, wrapping past 360 degrees, turned on by a variable the
// entry sets, and one whose condition would play an intro film if it were run.
constexpr const char* kObjects = R"(
reserved { }
entry { %door = 1 ; }
frame { }
object ( 7.5 , 0 , 15 , 167 , examine ) when { } do { }
object ( 350 , 10 , 10 , 20 , take ) when { %door == 2 } do { }
object ( 90 , 30 , 180 , 40 , move ) when { %door == 1 } do { }
object ( 0 , 0 , 0 , 0 , talk ) when { * intro ( opening ) } do { }
)";

TEST_F(AuthorMode, RegionLinesForTheNamedFramesOnly) {
    disk.write("INST/str.RCS", engine::scrambleText(kObjects));
    disk.write("DATA/opening.FLC", solidFilm(5, 255, 0, 0));
    disk.write("input.txt", "3 key esc\n");
    const auto result = replay({"--author", "--frames", "2", "--out", disk / "OUT", "--trace",
                                "--script", disk / "input.txt"});
    ASSERT_EQ(result.exitCode, 0) << result.output << result.errors;
    const std::vector<std::string> expected = {
        "region 1 examine 0-32 0-167 active",
        "region 2 take 1461-10 10-20 inactive",
        "region 3 move 352-736 30-40 active",
        "region 4 talk 1504-1504 0-0 inactive",
    };
    EXPECT_EQ(linesStartingWith(result.output, "region "), expected) << result.output;
    // They follow frame 2's state line; the intro film was never played to find them.
    const auto frame2 = result.output.find("frame 2 ");
    ASSERT_NE(frame2, std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("region 1 "), result.output.find('\n', frame2) + 1);
    EXPECT_EQ(result.output.find("intro opening"), std::string::npos) << result.output;
}

TEST_F(AuthorMode, FramesAreTheSameWithAndWithout) {
    // A condition that plays a film when it is evaluated: finding the overlay's facts must not.
    disk.write("INST/str.RCS", engine::scrambleText(kObjects));
    disk.write("DATA/opening.FLC", solidFilm(5, 255, 0, 0));
    disk.write("input.txt", "5 mouse 700 0\n9 mouse 0 -60\n12 key esc\n");
    const std::vector<std::string> common = {"--hash", "--script", disk / "input.txt"};
    const auto plain = replay(common);
    std::vector<std::string> withAuthor = common;
    withAuthor.insert(withAuthor.end(), {"--author", "--frames", "all", "--out", disk / "OUT"});
    const auto author = replay(withAuthor);
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    ASSERT_EQ(author.exitCode, 0) << author.output;
    const auto hashes = linesStartingWith(plain.output, "hash ");
    ASSERT_GE(hashes.size(), 12u) << plain.output;
    EXPECT_EQ(linesStartingWith(author.output, "hash "), hashes);
    EXPECT_EQ(linesStartingWith(author.output, "frame "),
              linesStartingWith(plain.output, "frame "));
    EXPECT_FALSE(linesStartingWith(author.output, "region ").empty());
}

TEST_F(AuthorMode, NewerTextIsEncodedBeforeTheGameReadsIt) {
    // The stored script turns the view to 90 degrees, the text to 180.
    const std::string stored = "r {} e { face ( 90 ) ; } f {}\n";
    const std::string text = "r {} e { face ( 180 ) ; } f {}\n";
    struct Case {
        const char* textName;
        int textAge;  // seconds from now
        bool author;
        int bearing;  // at frame 2
        bool encoded;
    };
    const Case cases[] = {
        {"str.txt", 0, true, 736, true},      // newer text: encoded, the game sees it
        {"STR.TXT", 0, true, 736, true},      // names are matched in any case
        {"str.txt", -100, true, 352, false},  // older text: the stored script stands
        {"str.txt", 0, false, 352, false},    // without author mode nothing is looked at
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.textName) + " age " + std::to_string(c.textAge) +
                     (c.author ? " author" : ""));
        std::filesystem::remove(disk / "INST/str.txt");
        std::filesystem::remove(disk / "INST/STR.TXT");
        disk.write("INST/str.RCS", engine::scrambleText(stored));
        age("INST/str.RCS", -50);
        disk.write(std::string("INST/") + c.textName, text);
        age(std::string("INST/") + c.textName, c.textAge);
        disk.write("input.txt", "2 key esc\n");
        std::vector<std::string> options = {"--script", disk / "input.txt"};
        if (c.author) {
            options.push_back("--author");
        }
        const auto result = replay(options);
        ASSERT_EQ(result.exitCode, 0) << result.output << result.errors;
        const std::vector<StateLine> lines = stateLines(result.output);
        ASSERT_GE(lines.size(), 2u) << result.output;
        EXPECT_EQ(lines[1].bearing, c.bearing) << result.output;
        EXPECT_EQ(read("INST/str.RCS"), engine::scrambleText(c.encoded ? text : stored));
        EXPECT_EQ(result.errors.find("encoded into") != std::string::npos, c.encoded)
            << result.errors;
    }
}

TEST_F(AuthorMode, AParseErrorIsNamedByFileLineAndColumn) {
    // A script for a position that has only its text so far: encoded, then parsed.
    disk.write("INST/str.txt", "r {} e {\n%1 = 2;\n} f {}\n");
    const auto result = replay({"--author"});
    ASSERT_EQ(result.exitCode, 0) << result.output << result.errors;
    // The line `rcs check` gives, at the offending token's first character; the engine's own
    // counters (its three lines) stand just after the token.
    EXPECT_NE(result.errors.find(disk / "INST/str.txt" +
                                 ":2:2: variable name expected (offending token [1])"),
              std::string::npos)
        << result.errors;
    EXPECT_NE(result.output.find("Iv Script Parse error @ l 2, c 4"), std::string::npos)
        << result.output;
}

}  // namespace
}  // namespace end_to_end

// A scripted visit, replayed headless: the start position's script counts a timer down while an
// object under the cursor shows its icon and takes a click, then moves to a second position;
// that one restarts itself once with `end` in its every-frame statement and moves back. The
// per-frame state lines, with the watched variables and timers, and the frames show every step.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/language/scramble.h"
#include "platform/image/png_file.h"
#include "tests/end_to_end/start_position_fixture.h"
#include "tests/support/child_process.h"

namespace end_to_end {
namespace {

using ScriptedPositions = StartPositionFixture;

TEST_F(ScriptedPositions, TimersVariablesHoverClickAndMovesFrameByFrame) {
    disk.write("INST/str.RCS", engine::scrambleText(R"(
reserved { }
entry {
    %visits = %visits + 1;
    %globalVisits = %globalVisits + 1;
    if %globalVisits == 1 #countdown = 4;
}
frame {
    if %globalVisits == 1 and #countdown == 0 { position ( hall ) ; }
}
object ( 7.5 , 0 , 7.5 , 167 , examine ) when { %globalVisits == 1 } do { %globalClicked = 1 ; }
)"));
    disk.write("INST/hall.RCS", engine::scrambleText(R"(
reserved { }
entry { #stay = 2 ; %hallLocal = %hallLocal + 1 ; %globalHall = %globalHall + 1 ; }
frame {
    if #stay == 0 {
        if %globalHall == 1 end ( ) ; else position ( str ) ;
    }
}
)"));
    disk.write("INST/invent.RCS", engine::scrambleText("r {} e {} f {}\n"));
    disk.write("input.txt",
               "1 click left\n"
               "8 key esc\n");
    const auto result = testing_support::runProgram(
        VRAMA_REPLAY_BINARY,
        {"--script", disk / "input.txt", "--frames", "all", "--out", disk / "OUT", "--watch",
         "%visits,%globalVisits,#countdown,%globalClicked,%hallLocal,%globalHall,#stay,%nothing",
         "zeph", disk / "DATA", disk / "INST"},
        disk.path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output.find("Parse error"), std::string::npos) << result.output;

    // Frames 4 and 6 end in their every-frame statement, before anything is shown, so the next
    // scene's first frame takes their number; frame 5's `end` restarts the hall.
    const std::vector<StateLine> expected = {
        {1, "str", 0, 0, "default"},     {2, "str", 768, 84, "default"},
        {3, "str", 768, 84, "default"},  {4, "hall", 768, 84, "default"},
        {5, "hall", 768, 84, "default"}, {6, "str", 768, 84, "default"},
        {7, "str", 768, 84, "default"},  {8, "str", 768, 84, "default"},
    };
    const std::vector<StateLine> lines = stateLines(result.output);
    ASSERT_EQ(lines, expected) << result.output;

    const std::string absent = "absent";
    using Row = std::map<std::string, std::string>;
    const auto row = [&](const char* visits, const char* globalVisits, const char* countdown,
                         const char* clicked, const char* hallLocal, const char* globalHall,
                         const char* stay) {
        return Row{{"%visits", visits},       {"%globalVisits", globalVisits},
                   {"#countdown", countdown}, {"%globalClicked", clicked},
                   {"%hallLocal", hallLocal}, {"%globalHall", globalHall},
                   {"#stay", stay},           {"%nothing", "absent"}};
    };
    const std::map<int, Row> expectedValues = {
        {1, row("1", "1", "3", "absent", "absent", "absent", "absent")},
        {2, row("1", "1", "2", "1", "absent", "absent", "absent")},  // clicked after frame 1
        {3, row("1", "1", "1", "1", "absent", "absent", "absent")},
        // In the hall: the start position's local names are gone, the global ones stay.
        {4, row("absent", "1", "absent", "1", "1", "1", "1")},
        // Restarted by `end`: the entry ran again on fresh local tables.
        {5, row("absent", "1", "absent", "1", "1", "2", "1")},
        // Back at the start: a fresh local count, the global one goes on; no countdown now.
        {6, row("1", "2", "absent", "1", "absent", "2", "absent")},
        {7, row("1", "2", "absent", "1", "absent", "2", "absent")},
        {8, row("1", "2", "absent", "1", "absent", "2", "absent")},
    };
    EXPECT_EQ(watchedValues(result.output), expectedValues) << result.output;

    // While the object is active (the first visit) the cursor shows its icon; the state line
    // names the verb the frame ended with, after the hover's icon was put back.
    for (StateLine s : lines) {
        if (s.frame <= 3) {
            s.verb = "examine";
        }
        char name[32];
        std::snprintf(name, sizeof name, "OUT/frame%05d.png", s.frame);
        platform::image::RgbPicture picture;
        std::string error;
        ASSERT_TRUE(platform::image::readPng(disk / name, picture, error)) << error;
        EXPECT_TRUE(picture.rgb == expectedScreen(s)) << s;
    }
}

TEST_F(ScriptedPositions, AParseErrorIsPrintedOnStandardOutputAndTheGameGoesOn) {
    disk.write("INST/str.RCS", engine::scrambleText("r {} e { %globalA = 1; }\n"
                                                    "f { %globalB = 2 %globalC = 3; }\n"));
    disk.write("input.txt", "2 key esc\n");
    const auto result =
        testing_support::runProgram(VRAMA_REPLAY_BINARY,
                                    {"--script", disk / "input.txt", "--watch", "%globalA,%globalB",
                                     "zeph", disk / "DATA", disk / "INST"},
                                    disk.path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("Iv Script Parse error @ l 2, c 20\n"
                                 "error : ';' expected at end of 'set' statement\n"
                                 "offending token : [%]\n"),
              std::string::npos)
        << result.output;
    const auto values = watchedValues(result.output);
    ASSERT_EQ(values.count(2), 1u) << result.output;
    EXPECT_EQ(values.at(2).at("%globalA"), "1");  // the entry before the error still runs
    EXPECT_EQ(values.at(2).at("%globalB"), "absent");
}

// --trace: one line per action run, with the frames shown before it; a sequence that `end` stops
// shows no action after it, and no line at all is printed for the statements that are not actions.
TEST_F(ScriptedPositions, TheTraceNamesEachActionAsItRuns) {
    disk.write("INST/str.RCS", engine::scrambleText(R"(
reserved { }
entry { face ( 90 ) ; %seen = 1 ; cyclicAnimation ( missing ) ; inspect ( % seen ) ; }
frame { if #wait == 0 { #wait = 50 ; turn ( 7.8 ) ; } }
object ( 0 , 0 , 0 , 167 , examine ) when { } do {
    own ( key ) ; get ( key ) ; dropIt ( ) ; end ( ) ; save ( slot ) ;
}
)"));
    disk.write("input.txt",
               "1 click left\n"
               "3 key esc\n");
    const auto result = testing_support::runProgram(
        VRAMA_REPLAY_BINARY,
        {"--script", disk / "input.txt", "--trace", "zeph", disk / "DATA", disk / "INST"},
        disk.path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::string trace;
    std::size_t start = 0;
    while ((start = result.output.find("action ", start)) != std::string::npos) {
        const std::size_t end = result.output.find('\n', start);
        trace += result.output.substr(start, end - start + 1);
        start = end;
    }
    // face(90) is column 352; turn(7.8) one column.
    EXPECT_EQ(trace,
              "action 0 face 352\n"
              "action 0 cyclicAnimation missing\n"
              "action 0 inspect seen\n"
              "action 0 turn 1\n"
              "action 1 own key\n"
              "action 1 get key\n"
              "action 1 dropIt \n"
              "action 1 end \n")
        << result.output;
    EXPECT_FALSE(std::filesystem::exists(disk / "INST/slot.SAV"));
}

// A position whose entry moves to itself, or whose frame statement always ends the scene, goes
// from scene to scene without a frame and without reading input; the replay gives up on it.
TEST_F(ScriptedPositions, AGameThatStopsShowingFramesIsEndedAfterTenThousandScenes) {
    const struct {
        const char* what;
        const char* loop;
    } cases[] = {
        {"entry moves", "r {} e { position ( loop ) ; } f {}\n"},
        {"frame ends", "r {} e {} f { end ( ) ; }\n"},
    };
    for (const auto& c : cases) {
        // Two frames at the start, then the loop.
        disk.write(
            "INST/str.RCS",
            engine::scrambleText("r {} e {} f { %n = %n + 1 ; if %n == 3 position ( loop ) ; }\n"));
        disk.write("INST/loop.RCS", engine::scrambleText(c.loop));
        disk.write("INST/invent.RCS", engine::scrambleText("r {} e {} f {}\n"));
        // Input that would end the game long after the loop began.
        disk.write("input.txt", "100000 key esc\n");
        const auto result = testing_support::runProgram(
            VRAMA_REPLAY_BINARY,
            {"--script", disk / "input.txt", "--trace", "zeph", disk / "DATA", disk / "INST"},
            disk.path());
        EXPECT_EQ(result.exitCode, 4) << c.what;
        EXPECT_EQ(result.errors,
                  "vrama-replay: 10000 scenes in a row showed no frame; the game was ended\n")
            << c.what;
        EXPECT_EQ(stateLines(result.output).size(), 2u) << c.what;
        std::size_t actions = 0;
        for (std::size_t at = 0; (at = result.output.find("\naction ", at)) != std::string::npos;
             ++at) {
            ++actions;
        }
        // The first scene's move, then one move or one end per scene of the loop.
        EXPECT_EQ(actions, 10'001u) << c.what;
        EXPECT_NE(result.output.find("end status 0 mode "), std::string::npos) << c.what;
    }
}

TEST_F(ScriptedPositions, WatchListsMustNameVariablesOrTimers) {
    const auto result = testing_support::runProgram(
        VRAMA_REPLAY_BINARY, {"--watch", "%a,door", "zeph", disk / "DATA", disk / "INST"},
        disk.path());
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.output.find("frame "), std::string::npos) << result.output;  // no game run
}

// A position's script nested as deep as the parser allows (10 000 parentheses) parses and runs in
// the replay; one parenthesis more is refused, and the statement does nothing.
TEST_F(ScriptedPositions, TheDeepestScriptTheParserAllowsRuns) {
    disk.write("INST/invent.RCS", engine::scrambleText("r {} e {} f {}\n"));
    disk.write("input.txt", "2 key esc\n");
    for (const int parentheses : {10000, 10001}) {
        disk.write(
            "INST/str.RCS",
            engine::scrambleText("reserved { } entry %deep = " + std::string(parentheses, '(') +
                                 "5" + std::string(parentheses, ')') + "; frame { }\n"));
        const auto result =
            testing_support::runProgram(VRAMA_REPLAY_BINARY,
                                        {"--script", disk / "input.txt", "--watch", "%deep", "zeph",
                                         disk / "DATA", disk / "INST"},
                                        disk.path());
        ASSERT_EQ(result.exitCode, 0) << result.output.substr(0, 400);
        const bool refused = parentheses == 10001;
        EXPECT_EQ(result.output.find("error : script nested too deeply") != std::string::npos,
                  refused)
            << result.output.substr(0, 400);
        EXPECT_EQ(watchedValues(result.output)[1]["%deep"], refused ? "absent" : "5");
    }
}

}  // namespace
}  // namespace end_to_end

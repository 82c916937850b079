// The script tool as an author runs it: storing script text and reading it back, and checking
// scripts for parse errors and for files the game lacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script/scramble.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_directory.h"

namespace {

using testing_support::runProgram;
using testing_support::TempDirectory;

testing_support::ChildResult rcs(const std::vector<std::string>& arguments) {
    return runProgram(RCS_BINARY, arguments);
}

TEST(RcsTool, EncodeThenDecodeGivesBackTheInputByteForByte) {
    TempDirectory dir;
    std::string everyByte;
    for (int b = 0; b < 256; ++b) {
        everyByte.push_back(static_cast<char>(b));
    }
    const std::string inputs[] = {
        "start {}\r\nentry { effect(boom); }\r\nframe {}\r\n",
        everyByte,
        "",
    };
    for (const std::string& input : inputs) {
        dir.write("in.txt", input);
        ASSERT_EQ(rcs({"encode", dir / "in.txt", dir / "hall.RCS"}).exitCode, 0);
        // Stored as the engine reads it.
        EXPECT_EQ(dir.read("hall.RCS"), engine::scrambleText(input));
        ASSERT_EQ(rcs({"decode", dir / "hall.RCS", dir / "out.txt"}).exitCode, 0);
        EXPECT_EQ(dir.read("out.txt"), input);
    }
}

TEST(RcsTool, RefusesToStoreTwiceOrToDecodeText) {
    TempDirectory dir;
    dir.write("in.txt", "start {} entry {} frame {}\n");
    dir.write("hall.RCS", engine::scrambleText("start {} entry {} frame {}\n"));
    EXPECT_NE(rcs({"encode", dir / "hall.RCS", dir / "x"}).exitCode, 0);
    EXPECT_NE(rcs({"decode", dir / "in.txt", dir / "x"}).exitCode, 0);
    EXPECT_EQ(rcs({"decode", "--force", dir / "in.txt", dir / "x"}).exitCode, 0);
    EXPECT_NE(rcs({"decode", dir / "absent.RCS", dir / "x"}).exitCode, 0);
    // An output that cannot be written is reported, and nothing is left behind.
    EXPECT_NE(rcs({"encode", dir / "in.txt", dir / "no/such/dir.RCS"}).exitCode, 0);
    EXPECT_NE(rcs({"encode", dir / "in.txt", dir.path()}).exitCode, 0);
}

TEST(RcsTool, CheckPrintsTheFirstParseErrorAsTheEngineDoes) {
    TempDirectory dir;
    const std::string good = "start {}\nentry { face(90); }\nframe {}\n";
    const std::string bad = "start {}\nentry { effect(boom) face(90); }\nframe {}\n";
    dir.write("good.txt", good);
    dir.write("bad.txt", bad);
    dir.write("bad.RCS", engine::scrambleText(bad));
    dir.write("good.RCS", engine::scrambleText(good));

    const std::string expected =
        ":\n"
        "Iv Script Parse error @ l 2, c 27\n"
        "error : ';' expected after effect\n"
        "offending token : [face]\n";
    for (const char* name : {"bad.txt", "bad.RCS"}) {
        const auto result = rcs({"check", dir / "good.txt", dir / name, dir / "good.RCS"});
        EXPECT_EQ(result.exitCode, 1) << name;
        EXPECT_EQ(result.output, dir / name + expected) << name;
    }
    const auto clean = rcs({"check", dir / "good.txt", dir / "good.RCS"});
    EXPECT_EQ(clean.exitCode, 0);
    EXPECT_EQ(clean.output, "");
    EXPECT_EQ(rcs({"check", dir / "good.txt", dir / "absent.RCS"}).exitCode, 2);

    // A DOS editor's end-of-file mark keeps a file plain text; the engine's parser stops at the
    // last token of the text, which here is the mark.
    dir.write("marked.txt", good + "\x1A");
    const auto marked = rcs({"check", dir / "marked.txt"});
    EXPECT_EQ(marked.exitCode, 0);
    EXPECT_EQ(marked.output, "");
}

TEST(RcsTool, CheckReportsFilesTheGameLacks) {
    TempDirectory dir;
    dir.write("DATA/HALL.BOB", "x");
    dir.write("DATA/walk.flc", "x");
    dir.write("INST/hall.RCS", "x");
    dir.write("INST/BOOM.RAW", "x");
    dir.write("INST/talk.MIC", "x");
    dir.write("INST/ifan.PAN", "x");
    const std::string script =
        "start {}\n"
        "entry { effect(boom); effect(gone); journey(0,walk,0,hall); position(cellar); }\n"
        "frame { if *intro(opening) or *owns(key) load(game1); die(dead); animation(ifan); }\n"
        "object(0,0,90,167,talk) when { *animationIsPlaying(fan) } do { save(game1); "
        "icon(look); }\n";
    dir.write("hall.txt", script);

    const auto result =
        rcs({"check", "--data", dir / "DATA", "--install", dir / "INST", dir / "hall.txt"});
    EXPECT_EQ(result.exitCode, 1);
    const std::string at = dir / "hall.txt" + ": missing ";
    EXPECT_EQ(result.output,
              at + "sound gone (" + dir / "INST/gone.RAW)\n" + at + "position script cellar (" +
                  dir / "INST/cellar.RCS)\n" + at + "panorama cellar (" +
                  dir / "DATA/cellar.BOB)\n" + at + "film opening (" + dir / "DATA/opening.FLC)\n" +
                  at + "saved game dead (" + dir / "INST/dead.SAV)\n" + at + "animation fan (" +
                  dir / "DATA/fan.PAN)\n" + at + "icon look (" + dir / "INST/look.MIC)\n");

    dir.write("clean.txt", "start {}\nentry { effect(boom); position(hall); }\nframe {}\n");
    const auto clean =
        rcs({"check", "--data", dir / "DATA", "--install", dir / "INST", dir / "clean.txt"});
    EXPECT_EQ(clean.exitCode, 0);
    EXPECT_EQ(clean.output, "");
}

// Scripts nested as deep as the parser allows are checked like any other; one level deeper is
// the parse error the engine would print.
TEST(RcsTool, CheckTakesTheDeepestScriptTheParserAllows) {
    TempDirectory dir;
    for (const int parentheses : {10000, 10001}) {
        dir.write("deep.txt", "start {} entry %a = " + std::string(parentheses, '(') + "1" +
                                  std::string(parentheses, ')') + "; frame {}\n");
        const auto result = rcs({"check", dir / "deep.txt"});
        const bool refused = parentheses == 10001;
        EXPECT_EQ(result.exitCode, refused ? 1 : 0) << result.output.substr(0, 400);
        EXPECT_EQ(result.output.find("error : script nested too deeply") != std::string::npos,
                  refused)
            << result.output.substr(0, 400);
    }
}

TEST(RcsTool, EveryCommandExplainsItself) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--help"},
                                                      {"encode", "--help"},
                                                      {"decode", "--help"},
                                                      {"check", "--help"}}) {
        const auto result = rcs(arguments);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_NE(result.output.find("Usage"), std::string::npos) << result.output;
    }
    EXPECT_NE(rcs({}).exitCode, 0);
    EXPECT_NE(rcs({"check"}).exitCode, 0);
}

}  // namespace

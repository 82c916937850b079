// The script tool as an author runs it: storing script text and reading it back, and checking
// scripts for parse errors and for files the game lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/language/scramble.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_directory.h"
#include "tools/convert/film_file.h"
#include "tools/convert/icon_file.h"
#include "tools/convert/overlay_file.h"
#include "tools/convert/panorama_file.h"

namespace {

using testing_support::runProgram;
using testing_support::TempDirectory;

// Runs the built script tool as a child process with the given arguments and returns its exit code
// and captured output. Each test builds its files in a fresh temporary directory and stores
// scripts with the engine's own scrambleText, so the tool's stored form is held to what the engine
// reads. Most checks compare whole output strings, so message wording and the line:column
// positions are part of the contract. Exit codes separate three outcomes: 0 when all is well, 1
// when problems were found, and 2 when a named file cannot be read.
testing_support::ChildResult rcs(const std::vector<std::string>& arguments) {
    return runProgram(RCS_BINARY, arguments);
}

// Three inputs cover a script with CRLF line ends, every byte value, and the empty file, so
// neither direction may assume text or a non-zero length.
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
        // The stored bytes must equal engine::scrambleText(input) exactly, not merely decode back
        // to the input.
        ASSERT_EQ(rcs({"encode", dir / "in.txt", dir / "hall.RCS"}).exitCode, 0);
        // Stored as the engine reads it.
        EXPECT_EQ(dir.read("hall.RCS"), engine::scrambleText(input));
        ASSERT_EQ(rcs({"decode", dir / "hall.RCS", dir / "out.txt"}).exitCode, 0);
        EXPECT_EQ(dir.read("out.txt"), input);
    }
}

// Encode refuses input that is already scrambled, and decode refuses plain text unless --force is
// given; each refusal must give a nonzero exit code.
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
    // Naming a directory as the output must fail just as a path under a missing directory does.
    EXPECT_NE(rcs({"encode", dir / "in.txt", dir.path()}).exitCode, 0);
}

// In the bad line, "entry { " takes columns 1 to 8 and "effect(boom)" takes 9 to 20, so face
// starts at column 22, the column the message must give.
TEST(RcsTool, CheckNamesTheFirstParseErrorWhereItsTokenStarts) {
    TempDirectory dir;
    const std::string good = "start {}\nentry { face(90); }\nframe {}\n";
    const std::string bad = "start {}\nentry { effect(boom) face(90); }\nframe {}\n";
    dir.write("good.txt", good);
    dir.write("bad.txt", bad);
    dir.write("bad.RCS", engine::scrambleText(bad));
    dir.write("good.RCS", engine::scrambleText(good));

    // The good files on either side of the bad one print nothing, and the scrambled copy must
    // report the same position as the plain text.
    for (const char* name : {"bad.txt", "bad.RCS"}) {
        const auto result = rcs({"check", dir / "good.txt", dir / name, dir / "good.RCS"});
        EXPECT_EQ(result.exitCode, 1) << name;
        EXPECT_EQ(result.output,
                  dir / name + ":2:22: ';' expected after effect (offending token [face])\n")
            << name;
    }
    // The offending token first on its line, after a line end the reader has already counted.
    dir.write("wrapped.txt", "start {}\nentry { effect(boom)\n  face(90); }\nframe {}\n");
    EXPECT_EQ(rcs({"check", dir / "wrapped.txt"}).output,
              dir / "wrapped.txt" + ":3:3: ';' expected after effect (offending token [face])\n");

    const auto clean = rcs({"check", dir / "good.txt", dir / "good.RCS"});
    EXPECT_EQ(clean.exitCode, 0);
    EXPECT_EQ(clean.output, "");
    // A file that cannot be read gives exit code 2, which keeps it apart from the 1 given for
    // problems found inside scripts.
    EXPECT_EQ(rcs({"check", dir / "good.txt", dir / "absent.RCS"}).exitCode, 2);

    // A DOS editor's end-of-file mark keeps a file plain text; the engine's parser stops at the
    // last token of the text, which here is the mark.
    dir.write("marked.txt", good + "\x1A");
    // The script is the good text followed by 0x1A, and it must still check clean with no output.
    const auto marked = rcs({"check", dir / "marked.txt"});
    EXPECT_EQ(marked.exitCode, 0);
    EXPECT_EQ(marked.output, "");
}

// Game files the game shows whole, made by the converters' encoders.
struct GoodFiles {
    std::string panorama;
    std::string film;
    std::string icon;
    // Built by encodeOverlay from the clean picture and two frames, so a damaged copy reports
    // "frame 2 of its 2".
    std::string animation;
};

// The palette is a red-to-blue ramp, and the 1536 x 168 picture uses i*7 % 251 so that
// neighbouring pixels differ. The film is three 32 x 20 frames in which the middle one differs by
// one pixel. The icon is 3 x 2 with hot spot (1, 1), and one of its six pixels is 255.
GoodFiles goodFiles() {
    using namespace tools::convert;
    Palette palette;
    for (int i = 0; i < 256; ++i) {
        palette.push_back({static_cast<std::uint8_t>(i), 0, static_cast<std::uint8_t>(255 - i)});
    }
    IndexedPicture clean{1536, 168, palette, std::vector<std::uint8_t>(1536 * 168)};
    for (std::size_t i = 0; i < clean.pixels.size(); ++i) {
        clean.pixels[i] = static_cast<std::uint8_t>(i * 7 % 251);
    }
    IndexedPicture moved = clean;
    // 40 * 1536 + 30 starts the change at row 40, column 30, and it runs 70 pixels along that row.
    std::fill_n(moved.pixels.begin() + 40 * 1536 + 30, 70, 1);
    IndexedPicture frame{32, 20, palette, std::vector<std::uint8_t>(32 * 20, 3)};
    IndexedPicture other = frame;
    other.pixels[5] = 9;
    return {encodePanorama(clean, "room"), encodeFilm({frame, other, frame}),
            encodeIcon({3, 2, 1, 1, {1, 2, 255, 4, 5, 6}}), encodeOverlay(clean, {moved, clean})};
}

// Case does not matter when names are matched: HALL.BOB, walk.flc and BOOM.RAW satisfy hall, walk
// and boom. Only the absent resources are reported.
TEST(RcsTool, CheckReportsFilesTheGameLacks) {
    TempDirectory dir;
    const GoodFiles good = goodFiles();
    dir.write("DATA/HALL.BOB", good.panorama);
    dir.write("DATA/walk.flc", good.film);
    dir.write("INST/hall.RCS", "x");
    dir.write("INST/BOOM.RAW", "x");
    dir.write("INST/talk.MIC", good.icon);
    dir.write("INST/ifan.PAN", good.animation);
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
    const std::string at = dir / "hall.txt" + ":";
    // Each column points at the name inside the parentheses. In "effect(gone)" the parenthesis
    // stands at column 29, so gone is at 30. position(cellar) needs two files, and the script is
    // reported before the panorama.
    EXPECT_EQ(result.output, at + "2:30: missing sound gone (" + dir / "INST/gone.RAW)\n" + at +
                                 "2:70: missing position script cellar (" +
                                 dir / "INST/cellar.RCS)\n" + at +
                                 "2:70: missing panorama cellar (" + dir / "DATA/cellar.BOB)\n" +
                                 at + "3:19: missing film opening (" + dir / "DATA/opening.FLC)\n" +
                                 at + "3:59: missing saved game dead (" + dir / "INST/dead.SAV)\n" +
                                 at + "4:52: missing animation fan (" + dir / "DATA/fan.PAN)\n" +
                                 at + "4:82: missing icon look (" + dir / "INST/look.MIC)\n");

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
        // Only the depth of 10001 must exit with 1 and print the nesting error; 10000 must check
        // clean.
        const bool refused = parentheses == 10001;
        EXPECT_EQ(result.exitCode, refused ? 1 : 0) << result.output.substr(0, 400);
        // The 10 001st parenthesis stands in column 21 + 10 000.
        EXPECT_EQ(
            result.output.find("deep.txt:1:10021: script nested too deeply") != std::string::npos,
            refused)
            << result.output.substr(0, 400);
    }
}

// Each case starts in a fresh directory and first checks clean, then overwrites one file. The
// single line of output it must then print can therefore only come from that damage.
TEST(RcsTool, CheckNamesEveryFileTheGameCannotShow) {
    const GoodFiles good = goodFiles();
    struct Damage {
        const char* file;
        std::string bytes;
        const char* named;  // what the line says of it
    };
    // The messages depend on how much is kept. Half a panorama is damaged, and plain text is not a
    // GIF. A film short by 30 bytes fails in frame 3, while its first 100 bytes are too short to
    // be a film at all. An overlay short by one byte fails in frame 2. Twenty icon bytes are the
    // 16-byte header plus 4 pixels.
    const Damage damages[] = {
        {"DATA/hall.BOB", good.panorama.substr(0, good.panorama.size() / 2),
         "2:26: panorama hall ($/DATA/hall.BOB) is damaged (cut short or corrupt)"},
        {"DATA/hall.BOB", "not a picture",
         "2:26: panorama hall ($/DATA/hall.BOB) is not a GIF picture"},
        {"DATA/walk.FLC", good.film.substr(0, good.film.size() - 30),
         "2:19: film walk ($/DATA/walk.FLC) is cut short in frame 3 of its 3"},
        {"DATA/walk.FLC", good.film.substr(0, 100), "is too short for a FLIC film"},
        {"DATA/fan.PAN", good.animation.substr(0, good.animation.size() - 1),
         "3:19: animation fan ($/DATA/fan.PAN) is cut short in frame 2 of its 2"},
        {"INST/look.MIC", good.icon.substr(0, 20),
         "4:19: icon look ($/INST/look.MIC) holds 4 of the 6 pixels of a 3 x 2 icon"},
    };
    const std::string script =
        "start {}\nentry { journey(0,walk,0,hall); }\nframe { animation(fan); }\n"
        "object(0,0,90,167,look) when {} do { face(0); }\n";
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.named);
        TempDirectory dir;
        dir.write("DATA/hall.BOB", good.panorama);
        dir.write("DATA/walk.FLC", good.film);
        dir.write("DATA/fan.PAN", good.animation);
        dir.write("INST/hall.RCS", "");
        dir.write("INST/look.MIC", good.icon);
        dir.write("hall.txt", script);
        const std::vector<std::string> check{"check",     "--data",     dir / "DATA",
                                             "--install", dir / "INST", dir / "hall.txt"};
        const auto whole = rcs(check);
        EXPECT_EQ(whole.exitCode, 0) << whole.output;
        EXPECT_EQ(whole.output, "");

        dir.write(damage.file, damage.bytes);
        const auto damaged = rcs(check);
        EXPECT_EQ(damaged.exitCode, 1);
        std::string named = damage.named;
        // The temporary directory is known only at run time, so '$' in the expected text stands
        // where its path goes.
        if (const auto at = named.find('$'); at != std::string::npos) {
            named.replace(at, 1, dir.path());
        }
        EXPECT_NE(damaged.output.find(named), std::string::npos) << named << "\n" << damaged.output;
        // Exactly one newline means the damage produced one report and nothing else.
        EXPECT_EQ(std::count(damaged.output.begin(), damaged.output.end(), '\n'), 1)
            << damaged.output;
    }
}

// With --game and no script files, the tool follows journey and position from the game's start
// position str. It reports scripts that nothing reaches at 1:1, and position targets that have no
// script.
TEST(RcsTool, CheckWalksTheGameFromItsStart) {
    TempDirectory dir;
    const GoodFiles good = goodFiles();
    for (const char* name : {"str", "hall", "cellar", "attic"}) {
        dir.write(std::string("DATA/") + name + ".BOB", good.panorama);
    }
    dir.write("DATA/walk.FLC", good.film);
    dir.write("INST/invent.BOB", good.panorama);
    dir.write("INST/str.RCS",
              engine::scrambleText("start {}\nentry { journey(0,walk,0,hall); }\nframe {}\n"));
    dir.write("INST/HALL.RCS", engine::scrambleText("start {}\nentry {}\nframe {}\n"
                                                    "object(0,0,90,167,look) when {} do { "
                                                    "position(cellar); }\n"));
    dir.write("INST/invent.RCS", engine::scrambleText("start {}\nentry {}\nframe {}\n"));
    // Nothing leads to the attic, and the cellar has no script.
    dir.write("INST/attic.RCS", engine::scrambleText("start {}\nentry {}\nframe {}\n"));
    dir.write("INST/look.MIC", good.icon);

    const auto walked =
        rcs({"check", "--data", dir / "DATA", "--install", dir / "INST", "--game", "zeph"});
    EXPECT_EQ(walked.exitCode, 1);
    EXPECT_EQ(walked.output,
              dir / "INST/attic.RCS" +
                  ":1:1: no journey or position leads to this script from the start position str "
                  "of zeph\n" +
                  dir / "INST/HALL.RCS" + ":4:47: missing position script cellar (" +
                  dir / "INST/cellar.RCS)\n");

    // Once the cellar has its script, and the attic a way in, the game is whole.
    dir.write("INST/cellar.RCS", engine::scrambleText("start {}\nentry { position(attic); }\n"
                                                      "frame {}\n"));
    // The new cellar script positions to attic, so every script is reached and every target
    // exists.
    const auto whole =
        rcs({"check", "--data", dir / "DATA", "--install", dir / "INST", "--game", "zeph"});
    EXPECT_EQ(whole.exitCode, 0) << whole.output;
    EXPECT_EQ(whole.output, "");
    // --game walks a game: it needs its directories.
    EXPECT_NE(rcs({"check", "--game", "zeph"}).exitCode, 0);
}

// The top-level help and each command's help must exit 0 and mention Usage.
TEST(RcsTool, EveryCommandExplainsItself) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--help"},
                                                      {"encode", "--help"},
                                                      {"decode", "--help"},
                                                      {"check", "--help"}}) {
        const auto result = rcs(arguments);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_NE(result.output.find("Usage"), std::string::npos) << result.output;
    }
    // No arguments at all, or check with no files, is a usage error and must give a nonzero exit
    // code.
    EXPECT_NE(rcs({}).exitCode, 0);
    EXPECT_NE(rcs({"check"}).exitCode, 0);
}

}  // namespace

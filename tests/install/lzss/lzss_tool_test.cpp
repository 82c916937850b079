// The lzss program's two command lines as a user types them.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_directory.h"

namespace {

using testing_support::runProgram;
using testing_support::TempDirectory;

// Runs the real program with the scratch directory as working directory.
testing_support::ChildResult lzss(const TempDirectory& dir, const std::vector<std::string>& args) {
    return runProgram(LZSS_BINARY, args, dir.path());
}

// The program with a disk that takes no byte: regular files cannot grow past their size 0.
testing_support::ChildResult lzssOnAFullDisk(const TempDirectory& dir,
                                             const std::vector<std::string>& args) {
    // The child sets its file size limit to 0 before exec, so any write that would grow a regular
    // file fails.
    return testing_support::runInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending us
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &none);
        if (::chdir(dir.path().c_str()) != 0) {
            // 126 and 127 differ from the program's own exit codes 0, 1 and 255, so a failed chdir
            // or exec cannot pass for a result.
            std::_Exit(126);
        }
        std::vector<char*> argv{const_cast<char*>(LZSS_BINARY)};
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(LZSS_BINARY, argv.data());
        std::_Exit(127);
    });
}

// Integer arithmetic as the program prints it: input 100 and output 40 give 100 - 4000 / 100 =
// 60%.
std::string figures(long input, long output) {
    return "\nInput bytes:        " + std::to_string(input) +
           "\nOutput bytes:       " + std::to_string(output) +
           "\nCompression ratio:  " + std::to_string(100 - output * 100 / input) + "%\n";
}

TEST(LzssTool, CompressesWithFiguresAndExpandsSilently) {
    TempDirectory dir;
    std::string text;
    // Lines repeat every 37, so the text compresses well.
    for (int i = 0; i < 2000; ++i) {
        text += "line " + std::to_string(i % 37) + " of the hall script\r\n";
    }
    dir.write("hall.rcs", text);
    const auto packed = lzss(dir, {"hall.rcs", "hall.rc_"});
    EXPECT_EQ(packed.exitCode, 0);
    const long size = static_cast<long>(dir.read("hall.rc_").size());
    EXPECT_EQ(packed.output, "\nCompressing hall.rcs to hall.rc_\nUsing LZSS Encoder\n" +
                                 figures(static_cast<long>(text.size()), size));

    const auto expanded = lzss(dir, {"-d", "hall.rc_", "copy.rcs"});
    EXPECT_EQ(expanded.exitCode, 0);
    // Expanding prints nothing on success.
    EXPECT_EQ(expanded.output, "");
    EXPECT_EQ(dir.read("copy.rcs"), text);
}

TEST(LzssTool, AnEmptyFileCountsAsOneByte) {
    TempDirectory dir;
    dir.write("empty", "");
    const auto result = lzss(dir, {"empty", "empty_"});
    EXPECT_EQ(result.exitCode, 0);
    // figures(1, 2) gives 100 - 200 / 1 = -100%: an empty input is counted as 1 byte against a
    // 2-byte output.
    EXPECT_TRUE(result.output.ends_with(figures(1, 2))) << result.output;
    // Two zero bytes are the 15-bit end code padded to 16 bits.
    EXPECT_EQ(dir.read("empty_"), std::string(2, '\0'));
}

TEST(LzssTool, FurtherArgumentsAreReportedAsUnknown) {
    TempDirectory dir;
    dir.write("a", "abcabcabc");
    const auto packed = lzss(dir, {"a", "a_", "-9", "x"});
    // Extra arguments are reported one per line after the banner, but the work still happens and
    // the exit code is 0.
    EXPECT_EQ(packed.exitCode, 0);
    EXPECT_NE(packed.output.find("Using LZSS Encoder\nUnknown argument: -9\nUnknown argument: x\n"
                                 "\nInput bytes:"),
              std::string::npos)
        << packed.output;
    const auto expanded = lzss(dir, {"-d", "a_", "b", "-v"});
    EXPECT_EQ(expanded.output, "Unknown argument: -v\n");
    EXPECT_EQ(dir.read("b"), "abcabcabc");
}

TEST(LzssTool, TooFewFileNamesPrintTheUsage) {
    TempDirectory dir;
    const std::string compressUsage = "\nUsage:  lzss in-file out-file\n\n\n";
    const std::string expandUsage = "\nUsage:  lzss -d in-file out-file\n\n\n";
    const struct {
        std::vector<std::string> args;
        std::string output;
    } cases[] = {{{}, compressUsage + expandUsage},
                 {{"one"}, compressUsage + expandUsage},
                 {{"-d"}, expandUsage},
                 {{"-d", "one"}, expandUsage}};
    // Without -d both usages print; with -d only the expand usage prints; every case exits with 1.
    for (const auto& c : cases) {
        const auto result = lzss(dir, c.args);
        EXPECT_EQ(result.exitCode, 1) << c.args.size();
        EXPECT_EQ(result.output, c.output) << c.args.size();
    }
}

TEST(LzssTool, FilesThatCannotBeOpenedAreFatal) {
    TempDirectory dir;
    dir.write("a", "data");
    const struct {
        std::vector<std::string> args;
        std::string output;
    } cases[] = {
        {{"missing", "out"}, "Fatal error: Error opening missing for input\n"},
        {{"-d", "missing", "out"}, "Fatal error: Error opening missing for input\n"},
        {{"a", "no/dir/out"}, "Fatal error: Error opening no/dir/out for output\n"},
        {{"-d", "a", "no/dir/out"}, "Fatal error: Error opening no/dir/out for output\n"},
        // The same file under another spelling: creating the output would empty the input.
        {{"a", "A"}, "Fatal error: Error opening A for output\n"},
        {{"-d", "a", "./a"}, "Fatal error: Error opening ./a for output\n"},
    };
    for (const auto& c : cases) {
        const auto result = lzss(dir, c.args);
        EXPECT_EQ(result.exitCode, 255) << c.output;
        EXPECT_EQ(result.output, c.output);
    }
    // The input survives every failed case, including the two that name it again as output.
    EXPECT_EQ(dir.read("a"), "data");
}

TEST(LzssTool, ACutOrUnwritableExpansionIsFatal) {
    TempDirectory dir;
    // A long run of one byte packs small, and cutting one byte is enough to lose part of the end
    // code.
    dir.write("a", std::string(5000, 'q') + "tail");
    ASSERT_EQ(lzss(dir, {"a", "a_"}).exitCode, 0);
    const std::string packed = dir.read("a_");
    dir.write("cut_", packed.substr(0, packed.size() - 1));

    const auto cut = lzss(dir, {"-d", "cut_", "out"});
    EXPECT_EQ(cut.exitCode, 255);
    // The cut stream fails while reading bits rather than ending early with a short file.
    EXPECT_EQ(cut.output, "Fatal error: Fatal error in InputBit!\n");

    const auto full = lzssOnAFullDisk(dir, {"-d", "a_", "out"});
    EXPECT_EQ(full.exitCode, 255);
    EXPECT_EQ(full.output, "Fatal error: Error writing out\n");

    const auto fullPacked = lzssOnAFullDisk(dir, {"a", "packed"});
    EXPECT_EQ(fullPacked.exitCode, 255);
    // ends_with, because the banner is printed before the first write fails.
    EXPECT_TRUE(fullPacked.output.ends_with("Fatal error: Fatal error in OutputBit!\n"))
        << fullPacked.output;
}

}  // namespace

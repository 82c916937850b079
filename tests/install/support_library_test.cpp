// The installer's strings, file-backed constant strings, tokeniser, sequence and check reports.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "install/contain/unbounded_sequence.h"
#include "install/source/bit_block.h"
#include "install/source/checked_string.h"
#include "install/source/const_string.h"
#include "install/source/stream.h"
#include "install/source/tokeniser.h"
#include "platform/console/console.h"
#include "tests/install/install_fixture.h"
#include "tests/support/child_process.h"

namespace install {
namespace {

// A named complement of isWhitespace, passed to readWhile as a predicate.
bool notWhitespace(char c) {
    return !isWhitespace(c);
}

class SupportLibraryTest : public InstallTest {
  protected:
    // A stream on the text, positioned at `offset`.
    Stream& streamOf(const std::string& text, std::uint32_t offset = 0) {
        // Every call rewrites the same file and reopens the same member stream, so an earlier view
        // of it reads the new text.
        c.write("T.TXT", text);
        EXPECT_TRUE(stream.open("C:\\T.TXT", StreamMode::readBinary));
        stream.seek(offset);
        return stream;
    }
    Stream stream;
};

struct TokenRead {
    bool whitespace;  // which predicate: a run of whitespace, or of anything else
    std::string token;
    bool atEnd;
    // The tokeniser's position after the read.
    std::uint32_t position;
};

struct TokeniserCase {
    std::string text;
    std::vector<TokenRead> reads;
};

TEST_F(SupportLibraryTest, TokeniserReadsRunsAndSetsTheEndFlag) {
    const std::vector<TokeniserCase> cases = {
        // Empty text: an empty token and the end flag at once.
        {"", {{false, "", true, 0}}},
        // Only whitespace, all of 9..13 and 32.
        {" \t\r\n\v\f", {{false, "", true, 0}, {true, "", true, 0}}},
        // A token at the very end stops at the end; the next read finds nothing.
        {"  DATA\\*.BOB C:\\ZEPH",
         {{false, "DATA\\*.BOB", false, 12}, {false, "C:\\ZEPH", true, 20}, {true, "", true, 20}}},
        // Reading whitespace after skipping whitespace finds nothing and goes back.
        {"A  B\r\n",
         {{false, "A", false, 1},
          {true, "", false, 1},
          {false, "B", false, 4},
          {true, "", true, 4}}},
        // Bytes from 128 up belong to tokens.
        {"\xe9t\xe9 x", {{false, "\xe9t\xe9", false, 3}, {false, "x", true, 5}}},
    };
    for (const TokeniserCase& test : cases) {
        SCOPED_TRACE(test.text);
        Tokeniser tokeniser{ConstString(streamOf(test.text))};
        // With whitespace skipping on, a non-whitespace read first passes over leading whitespace,
        // which is why "  DATA..." ends at 12.
        tokeniser.setSkipWhitespace(true);
        for (const TokenRead& read : test.reads) {
            const CheckedString token = read.whitespace ? tokeniser.readWhile(isWhitespace)
                                                        : tokeniser.readWhile(notWhitespace);
            EXPECT_EQ(token.view(), read.token);
            EXPECT_EQ(tokeniser.atEnd(), read.atEnd);
            EXPECT_EQ(tokeniser.position(), read.position);
        }
    }
}

TEST_F(SupportLibraryTest, ConstStringViewsTheStreamFromItsPosition) {
    Stream& source = streamOf("0123456789", 3);
    const ConstString view(source);
    // The view starts at the stream's position 3, so it covers 10 - 3 = 7 characters.
    EXPECT_EQ(view.length(), 7u);
    EXPECT_EQ(view[0], '3');
    EXPECT_EQ(view[6], '9');
    EXPECT_EQ(source.position(), 3u) << "a character read seeks back to the view's start";
    EXPECT_EQ(view.substring(2, 3).view(), "567");
    // An empty substring at the very end is allowed.
    EXPECT_EQ(view.substring(7, 0).view(), "");
    // Starts 4 into the view, at stream offset 7, leaving "789".
    const ConstString suffix(view, 4);
    EXPECT_EQ(suffix.length(), 3u);
    EXPECT_EQ(suffix.substring(0, 3).view(), "789");
}

TEST_F(SupportLibraryTest, CheckedStringComparesAndReusesItsText) {
    CheckedString text("ZEPH");
    EXPECT_EQ(text.length(), 4u);
    EXPECT_EQ(text[3], 'H');
    EXPECT_TRUE(text == "ZEPH");
    EXPECT_TRUE(CheckedString("A") < CheckedString("B"));
    // 0xE9 is 233 unsigned and above 'z' at 122; it would be negative as a signed char.
    EXPECT_TRUE(CheckedString("\xe9") > CheckedString("z")) << "bytes compare unsigned";
    text = "X";
    EXPECT_EQ(text.length(), 1u);
    EXPECT_TRUE(text.invariant());
}

TEST(UnboundedSequenceTest, InOrderAccessStepsTheCursor) {
    BC_TUnbounded<std::string> sequence;
    for (const char* item : {"a", "b", "c"}) {
        sequence.append(item);
    }
    ASSERT_EQ(sequence.length(), 3u);
    EXPECT_EQ(sequence[0], "a");
    EXPECT_EQ(sequence[1], "b");
    EXPECT_EQ(sequence[2], "c");
    EXPECT_EQ(sequence[1], "b");
    // Accesses to 0, 1, 2 and then back to 1 all moved from the cursor, never from the first
    // element.
    EXPECT_EQ(sequence.walksFromFirst(), 0u);
    sequence.append("d");
    EXPECT_EQ(sequence[1], "b");
    EXPECT_EQ(sequence.walksFromFirst(), 1u) << "index 1 is two away from the appended 3";
    // The copy keeps all four items after the original is cleared.
    BC_TUnbounded<std::string> copy = sequence;
    sequence.clear();
    EXPECT_EQ(sequence.length(), 0u);
    EXPECT_EQ(copy[3], "d");
}

// Lines of a text, split at "\n" (with a CR before it removed).
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A text ending in "\n" gives no empty last line, and a last line without "\n" is kept:
    // "x\r\ny" gives "x" and "y".
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// A report names the module that holds the check, not the file it is written in.
TEST_F(SupportLibraryTest, FailedChecksWriteTheLogNameTheirModuleAndEndWithTheFatalStatus) {
    changeTo("C:\\");
    Stream& source = streamOf("abc");
    const struct {
        std::function<void()> fail;
        std::string report;
    } cases[] = {
        {[] {
             // Index 2 of a 2-character string breaks i < length().
             const CheckedString text("AB");
             (void)text[2];
         },
         "Assertion failed: i < length(), file string, line "},
        {[] {
             BC_TUnbounded<int> empty;
             (void)empty[0];
         },
         "Assertion failed: i < length(), file usequenc, line "},
        {[&] { (void)ConstString(source).substring(2, 2); },
         "Assertion failed: (len == 0) || (start + len - 1 < length()), file conststr, line "},
        {[] { (void)BitBlock(0, 1).size(); }, "Assertion failed: width_ > 0, file bitblock, line "},
    };
    // Size is width times height, 3 by 2; a width of 0 in the last case fails the check instead.
    EXPECT_EQ(BitBlock(3, 2).size(), 6u) << "a block with pixels passes its size check";
    platform::TerminalConsole standardOutput;
    for (const auto& test : cases) {
        // Emptied before each case, so the log holds only that case's two lines.
        c.write("assert.log", "");
        const auto child = testing_support::runInChild([&] {
            platform::context().errors = &standardOutput;  // so the test sees standard error
            test.fail();
        });
        EXPECT_EQ(child.exitCode, 255);
        const std::vector<std::string> log = linesOf(c.read("assert.log"));
        ASSERT_EQ(log.size(), 2u);
        // The first log line is a timestamp of fixed width.
        EXPECT_EQ(log[0].size(), 24u) << log[0];  // "Wed Jan 02 02:03:55 1980"
        // rfind at 0 tests for a prefix, since the line number that follows is not fixed.
        EXPECT_EQ(log[1].rfind(test.report, 0), 0u) << log[1];
        // The same report goes to standard error, followed by a blank line.
        EXPECT_EQ(child.output, log[1] + "\n\n");
    }
}

TEST(ContractTest, SourceFilesAreReportedByModule) {
    EXPECT_EQ(moduleName("/src/install/source/checked_string.cpp"), "string");
    EXPECT_EQ(moduleName("install\\source\\file_name.h"), "fileproc");
    EXPECT_EQ(moduleName("install/source/bitmap.cpp"), "tga");
    EXPECT_EQ(moduleName("install/source/slide_show.cpp"), "bitmaps");
    // A file the table does not know keeps its base name without the extension.
    EXPECT_EQ(moduleName("tests/install/installer_test.cpp"), "installer_test")
        << "a file outside the installer goes by its name";
}

}  // namespace
}  // namespace install

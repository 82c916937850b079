/*
 * Tests caption support: the caption file's path derived from a sound's path, file bytes cut into
 * cleaned lines, the board that holds each caption until its sound or its reading time has passed
 * and shows the newest four, and loading through the DOS file layer with the sound's length.
 */
#include "platform/captions/captions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/game_fixture.h"

namespace platform::captions {
namespace {

using Lines = std::vector<std::string>;

// Only the last path part's extension is replaced by .CAP, or .CAP is added when that part has
// none; the drive and directories stay as written.
TEST(Captions, FileNameBesideTheSound) {
    const struct {
        const char* sound;
        const char* caption;
    } cases[] = {
        {"C:\\ZEPH\\vgull.RAW", "C:\\ZEPH\\vgull.CAP"},
        {"C:\\ZEPH\\gull", "C:\\ZEPH\\gull.CAP"},
        {"C:\\Z.DIR\\gull", "C:\\Z.DIR\\gull.CAP"},  // a dot in a directory is no extension
        {"a.b.RAW", "a.b.CAP"},
        {"D:x.raw", "D:x.CAP"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(captionPath(c.sound), c.caption) << c.sound;
    }
}

// A leading byte-order mark is dropped, CR LF, a lone CR and LF each end a line, lines are
// trimmed, blank ones are dropped and at most six are kept. Each byte of a bad sequence and each
// control character gets its own replacement, so the two-byte overlong pair after b becomes two.
TEST(Captions, LinesOfAFile) {
    const struct {
        const char* name;
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"one line, no end", "Shoo!", {"Shoo!"}},
        {"mark, CR LF, CR, blanks and spaces",
         "\xEF\xBB\xBF  first \r\n\r\n\t\nsecond\rthird  \n",
         {"first", "second", "third"}},
        {"UTF-8 kept",
         "Caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x94\x94",
         {"Caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x94\x94"}},
        {"broken and overlong sequences and controls replaced",
         std::string("a\xC3 b\xC0\xAF c\xED\xA0\x80 d\x01\x7F", 15),
         {"a\xEF\xBF\xBD b\xEF\xBF\xBD\xEF\xBF\xBD c\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD "
          "d\xEF\xBF\xBD\xEF\xBF\xBD"}},
        {"a sequence cut at the end", "ok\xE2\x80", {"ok\xEF\xBF\xBD\xEF\xBF\xBD"}},
        {"only blanks", " \r\n\t\n", {}},
        {"too many lines", "1\n2\n3\n4\n5\n6\n7\n8\n", {"1", "2", "3", "4", "5", "6"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(captionLines(c.bytes), c.lines) << c.name;
    }
}

TEST(Captions, BoardKeepsEachForItsSoundOrItsReadingTime) {
    CaptionBoard board;
    const Caption shortSound{{"Shoo!"}, 300};
    const Caption longSound{{"A long speech"}, 20000};
    board.add(shortSound, 1000);
    board.add(longSound, 1000);
    // takeChanged reports a change once and then clears it.
    EXPECT_TRUE(board.takeChanged());
    EXPECT_FALSE(board.takeChanged());
    EXPECT_EQ(board.shown(), (std::vector<Lines>{{"Shoo!"}, {"A long speech"}}));

    // A short sound's caption stays for its reading time, not the sound's 0.3 s.
    const std::uint64_t reading = readingMilliseconds({"Shoo!"});
    EXPECT_GT(reading, 1000u);
    // Expiry is inclusive: one millisecond before 1000 plus the reading time the caption is still
    // shown, and at that moment it goes.
    EXPECT_FALSE(board.expire(1000 + reading - 1));
    EXPECT_TRUE(board.expire(1000 + reading));
    EXPECT_TRUE(board.takeChanged());
    EXPECT_EQ(board.shown(), (std::vector<Lines>{{"A long speech"}}));

    // The same caption again shows once, longer; the long one goes with its sound.
    board.add(longSound, 15000);
    // Adding a caption that is already shown moves its end to 15000 + 20000 = 35000 instead of
    // adding a second copy, so the shown list does not change.
    EXPECT_FALSE(board.takeChanged());
    EXPECT_FALSE(board.expire(34999));
    EXPECT_TRUE(board.expire(35000));
    EXPECT_TRUE(board.empty());
}

TEST(Captions, BoardShowsTheNewestFour) {
    CaptionBoard board;
    for (int i = 1; i <= 6; ++i) {
        board.add({{std::to_string(i)}, 0}, static_cast<std::uint64_t>(i));
    }
    // Six captions were added at times 1 to 6; only the four newest stay, oldest first.
    EXPECT_EQ(board.shown(), (std::vector<Lines>{{"3"}, {"4"}, {"5"}, {"6"}}));
}

TEST(Captions, LongerTextTakesLongerToRead) {
    EXPECT_LT(readingMilliseconds({"Hi"}), readingMilliseconds({"Hi there, keeper"}));
    // Characters count, not bytes.
    EXPECT_EQ(readingMilliseconds({"\xC3\xA9\xC3\xA9"}), readingMilliseconds({"ee"}));
}

class CaptionFile : public testing_support::GameFixture {};

TEST_F(CaptionFile, ReadThroughTheDosFilesWithTheSoundsLength) {
    // 22050 bytes of sound give the 2000 ms expected below, that is 11025 bytes to a second.
    disk.write("INST/vpot.RAW", std::string(22050, '\x80'));
    disk.write("INST/vpot.cap", "A big brass key!\n");
    Caption caption;
    // The lower-case .cap on disk is found from an upper-case sound path.
    ASSERT_TRUE(loadCaption(machine.files, "C:\\INST\\VPOT.RAW", caption));
    EXPECT_EQ(caption, (Caption{{"A big brass key!"}, 2000}));

    // A caption without its sound still shows, for its reading time.
    disk.write("INST/gone.CAP", "[a creak]");
    ASSERT_TRUE(loadCaption(machine.files, "C:\\INST\\gone.RAW", caption));
    EXPECT_EQ(caption.soundMilliseconds, 0u);

    EXPECT_FALSE(loadCaption(machine.files, "C:\\INST\\none.RAW", caption));
    disk.write("INST/blank.CAP", "\n \n");
    EXPECT_FALSE(loadCaption(machine.files, "C:\\INST\\blank.RAW", caption));
}

TEST_F(CaptionFile, AHugeFileIsReadOnlyAsFarAsACaptionGoes) {
    // Cut inside a two-byte character: the cut does not show as a broken one.
    std::string text(kMaxCaptionBytes - 1, 'a');
    text += "\xC3\xA9 and more";
    disk.write("INST/big.CAP", text);
    Caption caption;
    ASSERT_TRUE(loadCaption(machine.files, "C:\\INST\\big.RAW", caption));
    ASSERT_EQ(caption.lines.size(), 1u);
    // Reading stops at kMaxCaptionBytes, which holds the a's and only the first byte of the
    // two-byte character; that lone byte is dropped, not replaced.
    EXPECT_EQ(caption.lines[0], std::string(kMaxCaptionBytes - 1, 'a'));
}

}  // namespace
}  // namespace platform::captions

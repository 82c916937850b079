// Find first/next over host directories: which entries a DOS search sees, in which order.

#include <gtest/gtest.h>
#include <utime.h>

#include <ctime>
#include <string>
#include <vector>

#include "platform/dos/file_system.h"
#include "tests/platform/dos/dos_fixture.h"

namespace platform::dos {
namespace {

using Names = std::vector<std::string>;

// C:\GAME holds valid 8.3 names and one lower-case name. It also holds names that break the rules:
// too long, with a space, a plus, two dots, a leading dot or a trailing dot. Of its three
// subdirectories, only SUBDIR has a valid name.
class Find : public DosTest {
  protected:
    void SetUp() override {
        DosTest::SetUp();
        for (const char* name :
             {"A.TXT", "AB.TXT", "ABC.TXT", "B.TXT", "X.BO_", "XY.BIN", "NOEXT", "lower.txt",
              "#$%&'().{}~", "@^_`-!.DAT", "LONGFILENAME.TXT", "has space.txt", "two.dots.txt",
              "plus+.txt", "A.TEXT", ".hidden", "TRAIL."}) {
            c.write(std::string("GAME/") + name, "");
        }
        makeHostDirectory(c, "GAME/SUBDIR");
        makeHostDirectory(c, "GAME/Long Directory");
        makeHostDirectory(c, "GAME/.cache");
    }

    // Every entry a search reports.
    std::vector<FindData> entries(std::string_view pattern, std::uint8_t mask) {
        // Collects whole entries, for tests that check sizes and attributes as well as names.
        std::vector<FindData> found;
        FindData data;
        for (Error error = files->findFirst(pattern, mask, data); error == Error::none;
             error = files->findNext(data)) {
            found.push_back(data);
        }
        return found;
    }

    // Every name a search reports, or the error that ended it early.
    Names search(std::string_view pattern, std::uint8_t mask = 0) {
        Names names;
        FindData data;
        // noMoreFiles is the normal end. Any other error is appended as "error N", so a failed
        // start shows up in the list, such as "error 2" when nothing matches.
        Error error = files->findFirst(pattern, mask, data);
        while (error == Error::none) {
            names.push_back(data.name);
            error = files->findNext(data);
        }
        if (error != Error::noMoreFiles) {
            names.push_back("error " + std::to_string(static_cast<int>(error)));
        }
        return names;
    }
};

// Host names that are not 8.3 names never appear, lower.txt comes back upper-cased, and results
// come in byte order, so '#' and '@' sort before the letters. "*" and "*." find only NOEXT.
// "*B.TXT" acts like "*.TXT" because the B after the star is dropped. "A*" has a blank extension,
// so it finds nothing.
TEST_F(Find, WildcardsFollowDosFieldMatching) {
    const std::string notFound = "error 2";
    struct Case {
        const char* pattern;
        Names expected;
    };
    const Case cases[] = {
        {"C:\\GAME\\*.*",
         {"#$%&'().{}~", "@^_`-!.DAT", "A.TXT", "AB.TXT", "ABC.TXT", "B.TXT", "LOWER.TXT", "NOEXT",
          "X.BO_", "XY.BIN"}},
        {"C:\\GAME\\*", {"NOEXT"}},
        {"C:\\GAME\\*.", {"NOEXT"}},
        {"C:\\GAME\\?.TXT", {"A.TXT", "B.TXT"}},
        {"C:\\GAME\\A?.TXT", {"A.TXT", "AB.TXT"}},
        {"C:\\GAME\\*.BO_", {"X.BO_"}},
        {"C:\\GAME\\X*.B*", {"X.BO_", "XY.BIN"}},
        {"c:/game/*.TxT", {"A.TXT", "AB.TXT", "ABC.TXT", "B.TXT", "LOWER.TXT"}},
        {"C:\\GAME\\*B.TXT", {"A.TXT", "AB.TXT", "ABC.TXT", "B.TXT", "LOWER.TXT"}},
        {"C:\\GAME\\lower.txt", {"LOWER.TXT"}},
        {"C:\\GAME\\A*", {notFound}},
        {"C:\\GAME\\LONGFILENAME.TXT", {notFound}},
        {"C:\\GAME\\A.TXTX", {"A.TXT"}},  // DOS drops what goes past a field
        {"C:\\GAME\\A.B.C", {notFound}},
        {"C:\\GAME\\", {notFound}},
        {"C:\\GAME\\A B.TXT", {notFound}},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(search(item.pattern), item.expected) << item.pattern;
    }
}

TEST_F(Find, HiddenAndDirectoryEntriesNeedTheirMaskBits) {
    const std::uint8_t everything = attribute::hidden | attribute::system | attribute::directory;
    // Without the directory bit the search skips SUBDIR, and the hidden bit does not bring it in.
    EXPECT_EQ(search("C:\\GAME\\S*.*"), Names{"error 2"});
    EXPECT_EQ(search("C:\\GAME\\S*.*", attribute::hidden), Names{"error 2"});
    EXPECT_EQ(search("C:\\GAME\\S*.*", attribute::directory), Names{"SUBDIR"});
    // Host names starting with a dot are hidden, and never 8.3 names, so a search never sees one.
    const Names all = search("C:\\GAME\\*.*", everything);
    // When directories are asked for, "." and ".." lead the list in a directory below the root.
    EXPECT_EQ(all.front(), ".");
    EXPECT_EQ(all[1], "..");
    for (const std::string& name : all) {
        EXPECT_NE(name, ".hidden");
        EXPECT_NE(name, ".cache");
        EXPECT_NE(name, "Long Directory");
    }
    EXPECT_EQ(all.size(), 13u);  // the ten files of "*.*", SUBDIR, "." and ".."

    FindData data;
    // A directory reports only the directory bit, and a plain host file reports archive.
    ASSERT_EQ(files->findFirst("C:\\GAME\\SUBDIR", attribute::directory, data), Error::none);
    EXPECT_EQ(data.attributes, attribute::directory);
    ASSERT_EQ(files->findFirst("C:\\GAME\\A.TXT", 0, data), Error::none);
    EXPECT_EQ(data.attributes, attribute::archive);
}

// Dot entries appear in subdirectories but not in a drive's root. D: is empty, so even its root
// finds nothing.
TEST_F(Find, DotEntriesOnlyBelowTheRoot) {
    makeHostDirectory(c, "GAME/SUBDIR/INNER");
    EXPECT_EQ(search("C:\\GAME\\SUBDIR\\*.*", attribute::directory), (Names{".", "..", "INNER"}));
    EXPECT_EQ(search("C:\\GAME\\SUBDIR\\*.*"), Names{"error 2"});
    EXPECT_EQ(search("C:\\*.*", attribute::directory), Names{"GAME"});
    EXPECT_EQ(search("D:\\*.*", attribute::directory), Names{"error 2"});
}

// The mask holds no read-only bit, yet the read-only file is still found.
TEST_F(Find, ReadOnlyFilesAlwaysMatch) {
    ASSERT_EQ(files->setAttributes("C:\\GAME\\B.TXT", attribute::readOnly), Error::none);
    FindData data;
    ASSERT_EQ(files->findFirst("C:\\GAME\\B.TXT", 0, data), Error::none);
    EXPECT_EQ(data.attributes, attribute::readOnly | attribute::archive);
}

// The directory part of a pattern resolves like any path. It can be relative to the current
// directory, which changeDirectory accepts in lower case. It can be a drive letter with no slash,
// or use "..". A missing directory, a file used as a directory, an unmounted drive, and ".." above
// a root each give an error other than nothing found.
TEST_F(Find, PatternDirectoryResolvesLikeAPath) {
    ASSERT_EQ(files->changeDirectory("game"), Error::none);
    EXPECT_EQ(search("?.TXT"), (Names{"A.TXT", "B.TXT"}));
    EXPECT_EQ(search("C:?.TXT"), (Names{"A.TXT", "B.TXT"}));
    EXPECT_EQ(search("..\\GAME\\*.BO_"), Names{"X.BO_"});
    EXPECT_EQ(search("C:\\NODIR\\*.*"), Names{"error 3"});
    EXPECT_EQ(search("C:\\GAME\\A.TXT\\*.*"), Names{"error 3"});
    EXPECT_EQ(search("Q:\\*.*"), Names{"error 15"});
    EXPECT_EQ(search("C:\\..\\*.*"), Names{"error 3"});
}

// The date packs as (year-1980)<<9 | month<<5 | day, and the time as hour<<11 | minute<<5 |
// seconds/2. 2001-02-03 04:05:07 gives year 21 and 7/2 = 3. The stamp is built with mktime, so
// both are in the host's local time. A time before 1980 comes out as 1 January 1980 at midnight.
TEST_F(Find, ReportsSizeAndPackedLocalTime) {
    c.write("STAMP/NEW.DAT", "12345");
    c.write("STAMP/OLD.DAT", "");
    std::tm local{};
    local.tm_year = 2001 - 1900;
    local.tm_mon = 2 - 1;
    local.tm_mday = 3;
    local.tm_hour = 4;
    local.tm_min = 5;
    local.tm_sec = 7;
    local.tm_isdst = -1;
    const utimbuf recent{std::mktime(&local), std::mktime(&local)};
    ASSERT_EQ(::utime((c.path() + "/STAMP/NEW.DAT").c_str(), &recent), 0);
    const utimbuf early{86400 * 365, 86400 * 365};  // 1971, before DOS dates begin
    ASSERT_EQ(::utime((c.path() + "/STAMP/OLD.DAT").c_str(), &early), 0);

    FindData data;
    ASSERT_EQ(files->findFirst("C:\\STAMP\\*.DAT", 0, data), Error::none);
    EXPECT_EQ(data.name, "NEW.DAT");
    EXPECT_EQ(data.size, 5u);
    EXPECT_EQ(data.date, (21 << 9) | (2 << 5) | 3);
    EXPECT_EQ(data.time, (4 << 11) | (5 << 5) | 3);
    ASSERT_EQ(files->findNext(data), Error::none);
    EXPECT_EQ(data.name, "OLD.DAT");
    EXPECT_EQ(data.size, 0u);
    EXPECT_EQ(data.date, (0 << 9) | (1 << 5) | 1);
    EXPECT_EQ(data.time, 0);
}

// Programs compare the names a search gives with names of their own, so each comes in DOS's upper
// case, once, and names the very entry whose size and attributes it shows.
TEST_F(Find, OneUpperCaseEntryPerDosName) {
    // Several host spellings of one DOS name give one entry. The spelling that equals the
    // upper-case name wins: TWIN.TXT, five bytes. When no spelling does, the first in byte order
    // wins: "Pair.dat", 19 bytes. A file DATA and a directory data clash, and the file is the
    // entry reported.
    c.write("SPELL/TWIN.TXT", "upper");
    c.write("SPELL/Twin.txt", "mixed spelling");
    c.write("SPELL/twin.txt", "lower spelling");
    c.write("SPELL/Pair.dat", "first in byte order");
    c.write("SPELL/pair.DAT", "second");
    c.write("SPELL/DATA", "a file");
    c.write("SPELL/data/INNER", "");
    c.write("SPELL/lone.bin", "lone");
    makeHostDirectory(c, "SPELL/Sub");
    struct Case {
        std::uint8_t mask;
        Names names;
        std::vector<std::uint8_t> attributes;
    };
    const std::uint8_t file = attribute::archive, directory = attribute::directory;
    const Case cases[] = {
        {0, {"DATA", "LONE.BIN", "PAIR.DAT", "TWIN.TXT"}, {file, file, file, file}},
        {directory,
         {".", "..", "DATA", "LONE.BIN", "PAIR.DAT", "SUB", "TWIN.TXT"},
         {directory, directory, directory, file, file, directory, file}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(int{item.mask});
        const std::vector<FindData> found = entries("c:\\spell\\*.*", item.mask);
        Names names;
        std::vector<std::uint8_t> attributes;
        for (const FindData& entry : found) {
            names.push_back(entry.name);
            attributes.push_back(entry.attributes);
            // Only plain files are opened, to check that the name reaches the same host file whose
            // size the search reported.
            if (entry.attributes != file) {
                continue;
            }
            Handle handle = -1;
            ASSERT_EQ(files->open("C:\\SPELL\\" + entry.name, OpenMode::read, handle), Error::none);
            std::uint32_t bytes = 0;
            EXPECT_EQ(files->length(handle, bytes), Error::none);
            EXPECT_EQ(bytes, entry.size) << entry.name;
            EXPECT_EQ(files->close(handle), Error::none);
        }
        EXPECT_EQ(names, item.names);
        EXPECT_EQ(attributes, item.attributes);
    }
    FindData data;
    ASSERT_EQ(files->findFirst("C:\\SPELL\\TWIN.TXT", 0, data), Error::none);
    EXPECT_EQ(data.size, 5u);  // the spelling DOS reports wins
    ASSERT_EQ(files->findFirst("C:\\SPELL\\PAIR.DAT", 0, data), Error::none);
    EXPECT_EQ(data.size, 19u);
}

// Entries are gathered when findFirst runs, and findNext keeps returning noMoreFiles once the list
// is used up.
TEST_F(Find, SearchIsASnapshotAndEndsWithNoMoreFiles) {
    FindData data;
    EXPECT_EQ(files->findNext(data), Error::noMoreFiles);  // never started
    ASSERT_EQ(files->findFirst("C:\\GAME\\?.TXT", 0, data), Error::none);
    EXPECT_EQ(data.name, "A.TXT");
    c.write("GAME/C.TXT", "");  // too late for this search
    ASSERT_EQ(files->findNext(data), Error::none);
    EXPECT_EQ(data.name, "B.TXT");
    EXPECT_EQ(files->findNext(data), Error::noMoreFiles);
    EXPECT_EQ(files->findNext(data), Error::noMoreFiles);

    // A failed start forgets the previous search.
    ASSERT_EQ(files->findFirst("C:\\GAME\\?.TXT", 0, data), Error::none);
    EXPECT_EQ(files->findFirst("C:\\GAME\\NONE.*", 0, data), Error::fileNotFound);
    EXPECT_EQ(files->findNext(data), Error::noMoreFiles);
}

}  // namespace
}  // namespace platform::dos

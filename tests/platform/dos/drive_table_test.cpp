/*
 * These tests check how a drive table maps drive numbers to host root directories. They cover the
 * standard table, the parsing of drives.ini text, loading from a directory, and find, which picks
 * the table for a start directory and an environment variable. Roots come back with no trailing
 * slash. Relative roots resolve against the host's current directory when parsed, and against the
 * file's own directory when loaded or found. A last test reads a file through FileSystem to show
 * that a loaded mount is usable.
 */
#include "platform/dos/drive_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos/file_system.h"
#include "tests/platform/dos/dos_fixture.h"

namespace platform::dos {
namespace {

// Drive numbers count from A: as 0, so C: is 2.
constexpr int driveC = 2, driveD = 3, driveE = 4;

// The host's current directory, which parse joins relative roots onto.
std::string currentHostDirectory() {
    char buffer[4096];
    return ::getcwd(buffer, sizeof buffer);
}

// Only C: is mounted, at the host root. Out-of-range drive numbers give no root rather than
// failing.
TEST(DriveTable, StandardTableMountsOnlyTheHostRootAsC) {
    const DriveTable table = DriveTable::standard();
    for (int drive = 0; drive < 26; ++drive) {
        if (drive == driveC) {
            EXPECT_EQ(table.root(drive), "/");
        } else {
            EXPECT_FALSE(table.root(drive)) << "drive " << drive;
        }
    }
    EXPECT_FALSE(table.root(-1));
    EXPECT_FALSE(table.root(26));
}

// The parser skips lines that start with # or ;, and lines that are blank or hold only spaces and
// tabs. It drops a CR before LF and accepts a lower-case letter, leading spaces, and no space
// after the colon. Trailing spaces and a trailing slash are trimmed, but the inner space of "game
// data" stays. The last line needs no newline.
TEST(DriveTable, ParsesCommentsBlankLinesAndCrLf) {
    std::string error;
    const auto table = DriveTable::parse(
        "# drives of the test\r\n"
        "; another comment\r\n"
        "\r\n"
        "   \t\r\n"
        "d: /srv/game data/  \r\n"
        "  E:/mnt/e\r\n"
        "C: /tmp/x",
        error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(table->root(driveC), "/tmp/x");  // replaces the standard C:
    EXPECT_EQ(table->root(driveD), "/srv/game data");
    EXPECT_EQ(table->root(driveE), "/mnt/e");
    // A: is unmounted because no line names it.
    EXPECT_FALSE(table->root(0));
}

TEST(DriveTable, RelativeDirectoriesFollowTheHostCurrentDirectoryWhenParsed) {
    std::string error;
    const auto table = DriveTable::parse("D: data/disk", error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(table->root(driveD), currentHostDirectory() + "/data/disk");
}

// load reads drives.ini inside the given directory and resolves against that directory, so
// "./a/../b" collapses to its b. C: keeps the standard "/" because the file does not name it.
TEST(DriveTable, RelativeDirectoriesFollowTheFileWhenLoaded) {
    const TempDirectory directory;
    directory.write("drives.ini", "D: disk\nE: ./a/../b\n");
    std::string error;
    const auto table = DriveTable::load(directory.path(), error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(table->root(driveD), directory.path() + "/disk");
    EXPECT_EQ(table->root(driveE), directory.path() + "/b");
    EXPECT_EQ(table->root(driveC), "/");
}

// An absent drives.ini is not an error; load returns the standard table.
TEST(DriveTable, MissingFileGivesTheStandardTable) {
    const TempDirectory directory;
    std::string error;
    const auto table = DriveTable::load(directory.path(), error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(table->root(driveC), "/");
    EXPECT_FALSE(table->root(driveD));
}

// Here drives.ini exists but is a directory, so it cannot be read as a file. load fails, and the
// message names the file.
TEST(DriveTable, UnreadableFileIsAnError) {
    const TempDirectory directory;
    makeHostDirectory(directory, "drives.ini");
    std::string error;
    EXPECT_FALSE(DriveTable::load(directory.path(), error));
    EXPECT_NE(error.find("drives.ini"), std::string::npos) << error;
}

struct MalformedCase {
    const char* text;
    const char* expected;  // the start of the message
};

class MalformedDriveTable : public ::testing::TestWithParam<MalformedCase> {};

// Each message starts with the file name and the line number counted from 1, with comment and
// blank lines included. rfind at position 0 checks the expected text as a prefix.
TEST_P(MalformedDriveTable, NamesTheLineAndTheFault) {
    std::string error;
    EXPECT_FALSE(DriveTable::parse(GetParam().text, error));
    EXPECT_EQ(error.rfind(GetParam().expected, 0), 0u) << error;
}

// Both "1:" and a missing letter give "expected a drive letter". A drive repeated in the other
// case, "D" then "d", counts as a duplicate, and the message cites the first line.
INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedDriveTable,
    ::testing::Values(
        MalformedCase{"D /x", "drives.ini line 1: expected ':'"},
        MalformedCase{"# ok\r\n\r\n1: /x", "drives.ini line 3: expected a drive letter"},
        MalformedCase{"C: /a\nD:   \n", "drives.ini line 2: no host directory"},
        MalformedCase{"D: /a\n\nd: /b", "drives.ini line 3: drive D: already given on line 1"},
        MalformedCase{"/x", "drives.ini line 1: expected a drive letter"}));

// Sets or removes the drive table variable for one case, and removes it afterwards.
class DriveTableVariable {
  public:
    // The last setenv argument 1 replaces any existing value. nullopt removes the variable, so
    // find falls back to searching for files.
    explicit DriveTableVariable(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(kDriveTableVariable, value->c_str(), 1);
        } else {
            ::unsetenv(kDriveTableVariable);
        }
    }
    ~DriveTableVariable() { ::unsetenv(kDriveTableVariable); }
};

// Which table a program started somewhere reads: the variable's file, else the nearest
// drives.ini from the start directory up, else the standard one.
TEST(DriveTable, FindTakesTheVariableElseTheNearestFileUpwards) {
    struct Case {
        const char* what;
        // "" content: a directory; "|": a FIFO
        std::vector<std::pair<std::string, std::string>> files;
        std::optional<std::string> variable;  // relative to the scratch root
        std::string start;
        std::string driveC;  // relative to the scratch root, or "/"
        std::string driveD;  // "" for not mounted, "error" when find must fail
        std::string source;
    };
    // Relative roots follow the file that was found, so "C: ." in play/drives.ini makes C: the
    // play directory even when the search starts two levels below. An empty variable counts as
    // unset. A variable naming a missing file is an error, not a fallback, and so is an unreadable
    // nearest file, even with a readable one further up.
    const std::vector<Case> cases = {
        {"in the start directory",
         {{"play/drives.ini", "C: .\nD: disc\n"}},
         std::nullopt,
         "play",
         "play",
         "play/disc",
         "play/drives.ini"},
        {"in a parent, relative to its own directory",
         {{"play/drives.ini", "C: .\nD: disc\n"}, {"play/ZEPH/SUB", ""}},
         std::nullopt,
         "play/ZEPH/SUB",
         "play",
         "play/disc",
         "play/drives.ini"},
        {"the nearest wins",
         {{"drives.ini", "D: one"}, {"play/drives.ini", "D: two"}},
         std::nullopt,
         "play",
         "/",
         "play/two",
         "play/drives.ini"},
        {"none at all", {{"empty", ""}}, std::nullopt, "empty", "/", "", ""},
        {"the variable's file before any",
         {{"play/drives.ini", "D: two"}, {"other/t.ini", "D: three"}},
         "other/t.ini",
         "play",
         "/",
         "other/three",
         "other/t.ini"},
        {"the variable set empty", {{"play/drives.ini", "D: two"}}, "", "play", "/", "", ""},
        {"the variable naming no file",
         {{"play/drives.ini", "D: two"}},
         "none.ini",
         "play",
         "",
         "error",
         ""},
        {"an unreadable nearest file is no reason to look further",
         {{"drives.ini", "D: one"}, {"play/drives.ini", ""}},
         std::nullopt,
         "play",
         "",
         "error",
         ""},
        {"a FIFO is neither read nor waited for",
         {{"drives.ini", "D: one"}, {"play/drives.ini", "|"}},
         std::nullopt,
         "play",
         "",
         "error",
         ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Each case gets a new root, so no case's files enter another case's upward search.
        const TempDirectory root;
        for (const auto& [path, content] : test.files) {
            if (content.empty()) {
                makeHostDirectory(root, path);
            } else if (content == "|") {
                // mkfifo does not create parent directories, so the parent is made first.
                makeHostDirectory(root, std::filesystem::path(path).parent_path().string());
                ASSERT_EQ(::mkfifo((root / path).c_str(), 0600), 0);
            } else {
                std::filesystem::create_directories(
                    std::filesystem::path(root / path).parent_path());
                root.write(path, content);
            }
        }
        // "/" and "" pass through unchanged; any other expected path is joined onto the scratch
        // root.
        const auto inRoot = [&](const std::string& path) {
            return path == "/" || path.empty() ? path : root / path;
        };
        // A non-empty variable becomes a path under the root. An empty or absent one passes
        // through as it is, so the empty case really sets the variable to "".
        const DriveTableVariable variable(test.variable && !test.variable->empty()
                                              ? std::optional(root / *test.variable)
                                              : test.variable);
        std::string error;
        const auto table = DriveTable::find(root / test.start, error);
        // A failure must name the path it could not read, which lies under the scratch root.
        if (test.driveD == "error") {
            EXPECT_FALSE(table);
            EXPECT_NE(error.find("cannot read " + root.path()), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(table) << error;
        EXPECT_EQ(table->root(driveC), inRoot(test.driveC));
        EXPECT_EQ(table->root(driveD).value_or(""), inRoot(test.driveD));
        // source() reports which file the table came from, and is empty for the standard table.
        EXPECT_EQ(table->source(), inRoot(test.source));
    }
}

// The root given in drives.ini is used as it stands: D:\X.TXT reads the host file written into the
// disk directory.
TEST(DriveTable, LoadedDriveReachesItsFiles) {
    const TempDirectory config, disk;
    disk.write("X.TXT", "on d");
    config.write("drives.ini", "D: " + disk.path() + "\n");
    std::string error;
    const auto table = DriveTable::load(config.path(), error);
    ASSERT_TRUE(table) << error;

    FileSystem files(*table);
    Handle handle = -1;
    ASSERT_EQ(files.open("D:\\X.TXT", OpenMode::read, handle), Error::none);
    // The buffer holds eight bytes and the file four, so count shows the read stopped at the end
    // of the file.
    char buffer[8] = {};
    std::uint32_t count = 0;
    ASSERT_EQ(files.read(handle, buffer, sizeof buffer, count), Error::none);
    EXPECT_EQ(std::string(buffer, count), "on d");
    EXPECT_EQ(files.close(handle), Error::none);
}

// mount takes either letter case and drops the trailing slash; unmount leaves the drive with no
// root.
TEST(DriveTable, MountAcceptsEitherCaseAndUnmountRemoves) {
    DriveTable table;
    table.mount('e', "/mnt/e/");
    EXPECT_EQ(table.root(driveE), "/mnt/e");
    table.unmount('E');
    EXPECT_FALSE(table.root(driveE));
}

}  // namespace
}  // namespace platform::dos

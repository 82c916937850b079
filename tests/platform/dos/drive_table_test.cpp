#include "platform/dos/drive_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>

#include "platform/dos/file_system.h"
#include "tests/platform/dos/dos_fixture.h"

namespace platform::dos {
namespace {

constexpr int driveC = 2, driveD = 3, driveE = 4;

std::string currentHostDirectory() {
    char buffer[4096];
    return ::getcwd(buffer, sizeof buffer);
}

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
    EXPECT_FALSE(table->root(0));
}

TEST(DriveTable, RelativeDirectoriesFollowTheHostCurrentDirectoryWhenParsed) {
    std::string error;
    const auto table = DriveTable::parse("D: data/disk", error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(table->root(driveD), currentHostDirectory() + "/data/disk");
}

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

TEST(DriveTable, MissingFileGivesTheStandardTable) {
    const TempDirectory directory;
    std::string error;
    const auto table = DriveTable::load(directory.path(), error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(table->root(driveC), "/");
    EXPECT_FALSE(table->root(driveD));
}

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

TEST_P(MalformedDriveTable, NamesTheLineAndTheFault) {
    std::string error;
    EXPECT_FALSE(DriveTable::parse(GetParam().text, error));
    EXPECT_EQ(error.rfind(GetParam().expected, 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedDriveTable,
    ::testing::Values(
        MalformedCase{"D /x", "drives.ini line 1: expected ':'"},
        MalformedCase{"# ok\r\n\r\n1: /x", "drives.ini line 3: expected a drive letter"},
        MalformedCase{"C: /a\nD:   \n", "drives.ini line 2: no host directory"},
        MalformedCase{"D: /a\n\nd: /b", "drives.ini line 3: drive D: already given on line 1"},
        MalformedCase{"/x", "drives.ini line 1: expected a drive letter"}));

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
    char buffer[8] = {};
    std::uint32_t count = 0;
    ASSERT_EQ(files.read(handle, buffer, sizeof buffer, count), Error::none);
    EXPECT_EQ(std::string(buffer, count), "on d");
    EXPECT_EQ(files.close(handle), Error::none);
}

TEST(DriveTable, MountAcceptsEitherCaseAndUnmountRemoves) {
    DriveTable table;
    table.mount('e', "/mnt/e/");
    EXPECT_EQ(table.root(driveE), "/mnt/e");
    table.unmount('E');
    EXPECT_FALSE(table.root(driveE));
}

}  // namespace
}  // namespace platform::dos

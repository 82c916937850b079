// Calls on names: attributes, length, delete, rename and replace, and making and removing
// directories.

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "platform/dos/file_system.h"
#include "tests/platform/dos/dos_fixture.h"

namespace platform::dos {
namespace {

using Names = DosTest;

// Reads the attributes of a DOS path and records a test failure, naming the path, when the call
// does not succeed.
std::uint8_t attributesOf(FileSystem& files, std::string_view path) {
    // Starts with every bit set, so a failed call that leaves the value untouched cannot match any
    // attribute set these tests expect.
    std::uint8_t attributes = 0xFF;
    EXPECT_EQ(files.getAttributes(path, attributes), Error::none) << path;
    return attributes;
}

TEST_F(Names, AttributesComeFromTheHostEntry) {
    c.write("FILE.TXT", "");
    c.write(".profile", "");
    makeHostDirectory(c, "Dir");
    makeHostDirectory(c, ".config");
    // A plain file reads as archive only. A host name that begins with a dot reads as hidden, for
    // files and directories alike. The DOS name is matched whatever its case, so ".PROFILE"
    // reaches the host entry ".profile".
    EXPECT_EQ(attributesOf(*files, "FILE.TXT"), attribute::archive);
    EXPECT_EQ(attributesOf(*files, ".PROFILE"), attribute::archive | attribute::hidden);
    EXPECT_EQ(attributesOf(*files, "DIR"), attribute::directory);
    EXPECT_EQ(attributesOf(*files, ".config"), attribute::directory | attribute::hidden);
}

TEST_F(Names, ReadOnlyFollowsTheWriteBit) {
    c.write("SAVE.DAT", "v1");
    // Hidden is asked for here, but the next check shows it is not kept. Read-only survives
    // because it follows the host write bit, and the file still reports archive.
    ASSERT_EQ(files->setAttributes("save.dat", attribute::readOnly | attribute::hidden),
              Error::none);
    EXPECT_EQ(attributesOf(*files, "SAVE.DAT"), attribute::readOnly | attribute::archive);
    Handle handle = -1;
    // With the write bit gone, opening for writing is refused at open time with accessDenied.
    EXPECT_EQ(files->open("SAVE.DAT", OpenMode::write, handle), Error::accessDenied);

    // Setting attributes without read-only gives the write bit back, so the same open now
    // succeeds.
    ASSERT_EQ(files->setAttributes("SAVE.DAT", attribute::archive), Error::none);
    EXPECT_EQ(attributesOf(*files, "SAVE.DAT"), attribute::archive);
    ASSERT_EQ(files->open("SAVE.DAT", OpenMode::write, handle), Error::none);
    EXPECT_EQ(files->close(handle), Error::none);

    // The directory and volume bits cannot be given to an existing entry.
    EXPECT_EQ(files->setAttributes("SAVE.DAT", attribute::directory), Error::accessDenied);
    EXPECT_EQ(files->setAttributes("SAVE.DAT", attribute::volumeLabel), Error::accessDenied);
    // A missing final name gives fileNotFound, and a missing directory on the way gives
    // pathNotFound. The same split is checked by remove, rename and replace below.
    EXPECT_EQ(files->setAttributes("NONE.DAT", 0), Error::fileNotFound);
    EXPECT_EQ(files->setAttributes("NODIR\\NONE.DAT", 0), Error::pathNotFound);
}

TEST_F(Names, ReadOnlyLeavesDirectoriesUsable) {
    makeHostDirectory(c, "SAVES");
    // A read-only directory still accepts a new file inside it.
    ASSERT_EQ(files->setAttributes("SAVES", attribute::readOnly), Error::none);
    Handle handle = -1;
    ASSERT_EQ(files->create("SAVES\\GAME.SAV", 0, handle), Error::none);
    EXPECT_EQ(files->close(handle), Error::none);
}

// The length comes from the host size. A directory has no length and is refused with accessDenied.
TEST_F(Names, FileLengthReadsTheHostSize) {
    c.write("Seven.Txt", "1234567");
    makeHostDirectory(c, "DIR");
    std::uint32_t bytes = 0;
    ASSERT_EQ(files->fileLength("SEVEN.TXT", bytes), Error::none);
    EXPECT_EQ(bytes, 7u);
    EXPECT_EQ(files->fileLength("EIGHT.TXT", bytes), Error::fileNotFound);
    EXPECT_EQ(files->fileLength("DIR", bytes), Error::accessDenied);
}

TEST_F(Names, RemoveDeletesOnlyWritableFiles) {
    c.write("Gone.Txt", "");
    c.write("KEEP.TXT", "");
    makeHostDirectory(c, "DIR");
    ASSERT_EQ(files->setAttributes("KEEP.TXT", attribute::readOnly), Error::none);
    // The lower-case DOS name reaches the mixed-case host file "Gone.Txt".
    EXPECT_EQ(files->remove("gone.txt"), Error::none);
    EXPECT_FALSE(hostExists(c, "Gone.Txt"));
    // A second removal of the same name finds nothing.
    EXPECT_EQ(files->remove("gone.txt"), Error::fileNotFound);
    EXPECT_EQ(files->remove("KEEP.TXT"), Error::accessDenied);
    EXPECT_TRUE(hostExists(c, "KEEP.TXT"));
    // remove never deletes a directory; removeDirectory does that.
    EXPECT_EQ(files->remove("DIR"), Error::accessDenied);
    EXPECT_EQ(files->remove("NODIR\\X"), Error::pathNotFound);
}

// rename refuses any existing target, even the source itself, and leaves the target's content
// untouched.
TEST_F(Names, RenameNeverReplaces) {
    c.write("Game/Old.Txt", "old");
    c.write("Game/TAKEN.TXT", "taken");
    EXPECT_EQ(files->rename("GAME\\OLD.TXT", "game\\taken.txt"), Error::accessDenied);
    EXPECT_EQ(files->rename("GAME\\OLD.TXT", "GAME\\OLD.TXT"), Error::accessDenied);
    EXPECT_EQ(c.read("Game/TAKEN.TXT"), "taken");
    EXPECT_EQ(files->rename("GAME\\NONE.TXT", "GAME\\X.TXT"), Error::fileNotFound);
    EXPECT_EQ(files->rename("GAME\\OLD.TXT", "NODIR\\X.TXT"), Error::pathNotFound);

    // Drive letters and names are matched in either case, and the new entry keeps the caller's
    // spelling "New.Txt".
    ASSERT_EQ(files->rename("c:\\game\\old.txt", "C:\\GAME\\New.Txt"), Error::none);
    EXPECT_EQ(c.read("Game/New.Txt"), "old");
    EXPECT_FALSE(hostExists(c, "Game/Old.Txt"));

    // Both drives live on the same host file system here, so the host can move between them.
    ASSERT_EQ(files->rename("C:\\GAME\\NEW.TXT", "D:\\Moved.Txt"), Error::none);
    EXPECT_EQ(d.read("Moved.Txt"), "old");

    // A directory can be renamed too, and its contents move with it.
    ASSERT_EQ(files->rename("C:\\GAME", "C:\\Renamed"), Error::none);
    EXPECT_TRUE(hostExists(c, "Renamed/TAKEN.TXT"));
}

// Unlike rename, replace overwrites an existing target. When no target exists, it acts as a
// rename.
TEST_F(Names, ReplacePutsAFileInPlaceOfAnotherOrOfNone) {
    c.write("Game/new.$$$", "new");
    c.write("Game/Slot.Sav", "old");
    ASSERT_EQ(files->replace("GAME\\NEW.$$$", "game\\slot.sav"), Error::none);
    // The entry that was there keeps its host spelling; no second spelling appears beside it.
    EXPECT_EQ(c.read("Game/Slot.Sav"), "new");
    // The source entry is gone once the replace is done.
    EXPECT_FALSE(hostExists(c, "Game/new.$$$"));
    EXPECT_FALSE(hostExists(c, "Game/slot.sav"));

    c.write("Game/new.$$$", "first");
    ASSERT_EQ(files->replace("GAME\\NEW.$$$", "GAME\\Fresh.Sav"), Error::none);
    EXPECT_EQ(c.read("Game/Fresh.Sav"), "first");

    // Refusals leave both files as they were.
    c.write("Game/new.$$$", "newer");
    makeHostDirectory(c, "Game/Dir.Sav");
    ASSERT_EQ(files->setAttributes("GAME\\FRESH.SAV", attribute::readOnly), Error::none);
    // Each row pairs a call with the error it must return. The rows cover a missing source, a
    // directory as source, a read-only target, a directory as target and a missing target
    // directory.
    const struct {
        const char* from;
        const char* to;
        Error expected;
    } refusals[] = {
        {"GAME\\NONE.$$$", "GAME\\SLOT.SAV", Error::fileNotFound},
        {"GAME\\DIR.SAV", "GAME\\SLOT.SAV", Error::accessDenied},
        {"GAME\\NEW.$$$", "GAME\\FRESH.SAV", Error::accessDenied},
        {"GAME\\NEW.$$$", "GAME\\DIR.SAV", Error::accessDenied},
        {"GAME\\NEW.$$$", "NODIR\\SLOT.SAV", Error::pathNotFound},
    };
    // Rows run in order against the same files, so any row that changed a file would spoil the
    // checks after the loop.
    for (const auto& r : refusals) {
        EXPECT_EQ(files->replace(r.from, r.to), r.expected) << r.from << " " << r.to;
    }
    EXPECT_EQ(c.read("Game/new.$$$"), "newer");
    EXPECT_EQ(c.read("Game/Slot.Sav"), "new");
    EXPECT_EQ(c.read("Game/Fresh.Sav"), "first");
}

// The observer gets a name for each host step that changes a file, before the step runs. replace
// announces three steps: a sync, the rename, then a sync of the directory.
TEST_F(Names, EveryStepThatChangesAFileIsAnnouncedBeforeItIsTaken) {
    std::vector<std::string> steps;
    files->setStepObserver([&](std::string_view step) {
        // Nothing of the step has happened yet when it is announced.
        if (step == "replace: rename") {
            // When the rename is announced, OLD.TXT still holds its old content, which proves the
            // announcement comes first.
            EXPECT_EQ(c.read("OLD.TXT"), "old");
        }
        steps.emplace_back(step);
    });
    c.write("OLD.TXT", "old");
    Handle handle = -1;
    ASSERT_EQ(files->create("NEW.TXT", 0, handle), Error::none);
    std::uint32_t written = 0;
    ASSERT_EQ(files->write(handle, "new", 3, written), Error::none);
    ASSERT_EQ(files->close(handle), Error::none);
    ASSERT_EQ(files->replace("NEW.TXT", "OLD.TXT"), Error::none);
    ASSERT_EQ(files->rename("OLD.TXT", "MOVED.TXT"), Error::none);
    ASSERT_EQ(files->remove("MOVED.TXT"), Error::none);
    // close makes no step, so only the calls that change files appear, in call order.
    const std::vector<std::string> expected = {
        "create", "write", "replace: sync", "replace: rename", "replace: sync directory",
        "rename", "remove"};
    EXPECT_EQ(steps, expected);
}

// makeDirectory refuses a name held by a directory or by a file, and also the root of a drive.
TEST_F(Names, MakeDirectoryRefusesExistingNames) {
    c.write("Taken/FILE.TXT", "");
    EXPECT_EQ(files->makeDirectory("TAKEN"), Error::accessDenied);
    EXPECT_EQ(files->makeDirectory("TAKEN\\file.txt"), Error::accessDenied);
    EXPECT_EQ(files->makeDirectory("NODIR\\NEW"), Error::pathNotFound);
    EXPECT_EQ(files->makeDirectory("C:\\"), Error::accessDenied);
    // The new directory keeps the caller's spelling "Fresh" under the existing host directory
    // "Taken".
    ASSERT_EQ(files->makeDirectory("taken\\Fresh"), Error::none);
    EXPECT_EQ(attributesOf(*files, "TAKEN\\FRESH"), attribute::directory);
    EXPECT_TRUE(hostExists(c, "Taken/Fresh"));
}

TEST_F(Names, RemoveDirectoryNeedsAnEmptyOtherDirectory) {
    c.write("Full/FILE.TXT", "");
    makeHostDirectory(c, "Here");
    makeHostDirectory(c, "Empty");
    // A directory that holds a file is refused. A file named as a directory, or a missing name,
    // gives pathNotFound.
    EXPECT_EQ(files->removeDirectory("FULL"), Error::accessDenied);
    EXPECT_EQ(files->removeDirectory("FULL\\FILE.TXT"), Error::pathNotFound);
    EXPECT_EQ(files->removeDirectory("NONE"), Error::pathNotFound);

    ASSERT_EQ(files->changeDirectory("HERE"), Error::none);
    // The current directory of a drive cannot be removed, however it is named, and it stays on the
    // host.
    EXPECT_EQ(files->removeDirectory("C:\\here"), Error::currentDirectory);
    EXPECT_EQ(files->removeDirectory("."), Error::currentDirectory);
    EXPECT_TRUE(hostExists(c, "Here"));

    // Relative to the current directory HERE, "..\\EMPTY" names the empty sibling, which is
    // removed.
    ASSERT_EQ(files->removeDirectory("..\\EMPTY"), Error::none);
    EXPECT_FALSE(hostExists(c, "Empty"));
}

TEST(FileSystemClock, NowIsTheHostLocalTime) {
    const std::time_t before = std::time(nullptr);
    const DateTime now = FileSystem::now();
    std::tm local{};
    // localtime_r fills tm_year counting from 1900 and tm_mon counting from zero, hence the
    // offsets below.
    ASSERT_NE(::localtime_r(&before, &local), nullptr);
    EXPECT_EQ(now.year, local.tm_year + 1900);
    EXPECT_EQ(now.month, local.tm_mon + 1);
    EXPECT_EQ(now.day, local.tm_mday);
    EXPECT_EQ(now.dayOfWeek, local.tm_wday);
    // hundredths is the fraction of a second, so it must be below 100.
    EXPECT_LT(now.hundredths, 100);
    // Compares times as seconds of the day, e.g. 10:02:05 gives 36125. now must be taken no
    // earlier than the reading before it, and at most two seconds later.
    const int seconds = now.hour * 3600 + now.minute * 60 + now.second;
    const int expected = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    EXPECT_LE(seconds - expected, 2);
    EXPECT_GE(seconds - expected, 0);
}

}  // namespace
}  // namespace platform::dos

// DOS paths reaching host files: case, separators, drives and current directories.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos/file_system.h"
#include "tests/platform/dos/dos_fixture.h"

namespace platform::dos {
namespace {

constexpr int driveC = 2, driveD = 3;

class PathLookup : public DosTest {
  protected:
    // The content of the file a DOS path opens, or "error N".
    std::string contentOf(std::string_view path) {
        Handle handle = -1;
        // On failure, returns the error's number as text, so one expected string can stand for
        // either content or a failure.
        if (const Error error = files->open(path, OpenMode::read, handle); error != Error::none) {
            return "error " + std::to_string(static_cast<int>(error));
        }
        // A single read of at most 64 bytes covers the short contents written here; only the count
        // of bytes actually read is kept.
        char buffer[64];
        std::uint32_t count = 0;
        EXPECT_EQ(files->read(handle, buffer, sizeof buffer, count), Error::none);
        EXPECT_EQ(files->close(handle), Error::none);
        return std::string(buffer, count);
    }
};

TEST_F(PathLookup, FindsHostNamesWhateverTheCaseOrSeparator) {
    c.write("game/HALL.RCS", "hall");
    c.write("Data/sub/Mixed.Txt", "mixed");
    c.write("Long Directory Name/README.markdown", "long");
    struct Case {
        const char* dos;
        const char* host;  // below C:
        const char* content;
    };
    // Each DOS spelling must open the same host file and map back to its host spelling. The rows
    // mix separators, omit the drive, start with a backslash, and use "." and ".." components.
    const Case cases[] = {
        {"C:\\GAME\\hall.RCS", "game/HALL.RCS", "hall"},
        {"c:/Game/Hall.rcs", "game/HALL.RCS", "hall"},
        {"C:\\game\\HALL.RCS", "game/HALL.RCS", "hall"},
        {"\\GAME\\HALL.RCS", "game/HALL.RCS", "hall"},
        {"GAME/hall.rcs", "game/HALL.RCS", "hall"},
        {"c:\\data/SUB\\mixed.TXT", "Data/sub/Mixed.Txt", "mixed"},
        {"C:\\DATA\\.\\SUB\\..\\SUB\\MIXED.TXT", "Data/sub/Mixed.Txt", "mixed"},
        {"C:\\long directory name\\readme.MARKDOWN", "Long Directory Name/README.markdown", "long"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.dos);
        EXPECT_EQ(contentOf(item.dos), item.content);
        std::string host;
        // hostPath returns the spelling found on the host, not the caller's, joined below the
        // drive's host directory.
        EXPECT_EQ(files->hostPath(item.dos, host), Error::none);
        EXPECT_EQ(host, c.path() + "/" + item.host);
    }
}

// When several host spellings fit, the exact one wins. Otherwise the first in byte order wins:
// upper-case letters sort before lower-case, so "tWIN.txt" gets "TWIN.TXT". Likewise "dir" gets
// "DIR" over "Dir", since 'I' sorts before 'i'.
TEST_F(PathLookup, ExactCaseWinsOverOtherSpellings) {
    c.write("TWIN.TXT", "upper");
    c.write("Twin.TXT", "mixed");
    c.write("twin.txt", "lower");
    c.write("Dir/F", "in Dir");
    c.write("DIR/F", "in DIR");
    EXPECT_EQ(contentOf("twin.txt"), "lower");
    EXPECT_EQ(contentOf("Twin.TXT"), "mixed");
    EXPECT_EQ(contentOf("TWIN.TXT"), "upper");
    EXPECT_EQ(contentOf("tWIN.txt"), "upper");  // no exact spelling: first in byte order
    EXPECT_EQ(contentOf("Dir\\F"), "in Dir");
    EXPECT_EQ(contentOf("DIR\\F"), "in DIR");
    EXPECT_EQ(contentOf("dir\\F"), "in DIR");
}

// A name ending in a single dot is that name without an extension. This holds for a directory part
// as well as for the final name.
TEST_F(PathLookup, TrailingDotIsTheNameWithoutExtension) {
    c.write("SAVE", "save");
    c.write("GAME/NOTE", "note");
    struct Case {
        const char* dos;
        const char* content;
    };
    // The two rows with doubled dots must fail, with a different error number for the final name
    // than for a directory part.
    const Case cases[] = {
        {"SAVE.", "save"},
        {"c:\\save.", "save"},
        {"GAME.\\NOTE.", "note"},
        {"game./note", "note"},
        {"GAME\\NOTE..", "error 2"},  // two dots are not an empty
                                      // extension
        {"GAME..\\NOTE", "error 3"},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(contentOf(item.dos), item.content) << item.dos;
    }

    // Creating one writes the name DOS means, whichever way it is written.
    Handle handle = -1;
    // Creating through trailing dots writes the names without the dots on the host.
    ASSERT_EQ(files->create("GAME.\\NEW.", 0, handle), Error::none);
    EXPECT_EQ(files->close(handle), Error::none);
    EXPECT_TRUE(hostExists(c, "GAME/NEW"));
    EXPECT_FALSE(hostExists(c, "GAME/NEW."));
    // Creating "SAVE." reaches the existing SAVE and empties it, rather than adding a "SAVE."
    // entry beside it.
    ASSERT_EQ(files->create("SAVE.", 0, handle), Error::none);
    EXPECT_EQ(files->close(handle), Error::none);
    EXPECT_EQ(c.read("SAVE"), "");
    EXPECT_FALSE(hostExists(c, "SAVE."));

    FindData data;
    // A search reports the stored name without the trailing dot.
    ASSERT_EQ(files->findFirst("SAVE.", 0, data), Error::none);
    EXPECT_EQ(data.name, "SAVE");
    ASSERT_EQ(files->findFirst("GAME.\\NOTE.", 0, data), Error::none);
    EXPECT_EQ(data.name, "NOTE");
}

// A host directory may hold spellings of one DOS name that are different kinds of entry.
TEST_F(PathLookup, TheKindACallNeedsChoosesAmongSpellings) {
    // The host holds a file DATA and a directory data, and Mixed holds a file Data and a directory
    // data. Each call picks the spelling whose kind it needs.
    c.write("DATA", "the file");
    c.write("data/INNER.TXT", "inner");
    c.write("Mixed/Data", "file below");
    makeHostDirectory(c, "Mixed/data/deeper");
    // As a directory part, only the directory "data" fits, whatever case the caller uses.
    EXPECT_EQ(contentOf("DATA\\INNER.TXT"), "inner");
    EXPECT_EQ(contentOf("Data\\inner.txt"), "inner");
    // open needs a file, so "data" reaches the file DATA even though the directory's spelling
    // matches exactly.
    EXPECT_EQ(contentOf("data"), "the file");  // opening needs a file, not the exact spelling
    EXPECT_EQ(contentOf("DATA"), "the file");
    EXPECT_EQ(contentOf("MIXED\\DATA"), "file below");

    FindData data;
    ASSERT_EQ(files->findFirst("DATA\\*.*", 0, data), Error::none);
    EXPECT_EQ(data.name, "INNER.TXT");
    // Searching inside MIXED\\DATA lists the directory data, whose first entry is ".".
    ASSERT_EQ(files->findFirst("MIXED\\DATA\\*.*", attribute::directory, data), Error::none);
    EXPECT_EQ(data.name, ".");

    ASSERT_EQ(files->changeDirectory("C:\\DATA"), Error::none);
    EXPECT_EQ(contentOf("INNER.TXT"), "inner");
    ASSERT_EQ(files->changeDirectory("C:\\MIXED\\DATA\\DEEPER"), Error::none);
    std::string directory;
    ASSERT_EQ(files->currentDirectory(-1, directory), Error::none);
    EXPECT_EQ(directory, "MIXED\\DATA\\DEEPER");
    // From MIXED\\DATA\\DEEPER, "..\\..\\DATA" climbs to MIXED and opens the file Data there.
    EXPECT_EQ(contentOf("..\\..\\DATA"), "file below");
    ASSERT_EQ(files->changeDirectory("\\"), Error::none);

    // Calls that take any kind keep the exact spelling, and the name counts as taken.
    std::uint8_t attributes = 0;
    // getAttributes accepts either kind, so the exact spelling decides: "DATA" is the file and
    // "data" is the directory.
    ASSERT_EQ(files->getAttributes("DATA", attributes), Error::none);
    EXPECT_EQ(attributes, attribute::archive);
    ASSERT_EQ(files->getAttributes("data", attributes), Error::none);
    EXPECT_EQ(attributes, attribute::directory);
    // makeDirectory counts the name as taken because some spelling of it exists.
    EXPECT_EQ(files->makeDirectory("Data"), Error::accessDenied);

    ASSERT_EQ(files->remove("DATA\\INNER.TXT"), Error::none);
    // removeDirectory needs a directory, so it removes "data" and leaves the file DATA in place.
    ASSERT_EQ(files->removeDirectory("DATA"), Error::none);
    EXPECT_FALSE(hostExists(c, "data"));
    EXPECT_EQ(c.read("DATA"), "the file");
}

TEST_F(PathLookup, NewNamesKeepTheCallersCaseInExistingDirectories) {
    makeHostDirectory(c, "game");
    c.write("game/HALL.RCS", "old content");
    Handle handle = -1;
    // The directory is found under its host spelling "game", and the new file keeps the caller's
    // "NewFile.Sav".
    ASSERT_EQ(files->create("C:\\GAME\\NewFile.Sav", 0, handle), Error::none);
    EXPECT_EQ(files->close(handle), Error::none);
    EXPECT_TRUE(hostExists(c, "game/NewFile.Sav"));

    // An existing file in another case is the same DOS name: truncated, not doubled.
    ASSERT_EQ(files->create("c:\\game\\hall.rcs", 0, handle), Error::none);
    EXPECT_EQ(files->close(handle), Error::none);
    // No lower-case twin appears; instead the existing HALL.RCS is emptied.
    EXPECT_FALSE(hostExists(c, "game/hall.rcs"));
    EXPECT_EQ(c.read("game/HALL.RCS"), "");

    ASSERT_EQ(files->makeDirectory("C:\\GAME\\SaveGame"), Error::none);
    EXPECT_TRUE(hostExists(c, "game/SaveGame"));

    std::string host;
    // hostPath also resolves a name that does not exist yet, keeping the caller's spelling, space
    // included.
    ASSERT_EQ(files->hostPath("c:/GAME/Not Yet.There", host), Error::none);
    EXPECT_EQ(host, c.path() + "/game/Not Yet.There");
}

// DOS keeps 8 characters of a name and 3 of its extension, so a long name reaches, and makes, the
// entry of its cut name. A host entry of the whole name comes first: host paths are DOS paths too.
TEST_F(PathLookup, LongNamesAreCutAsDosCutsThem) {
    c.write("GAME/STRGARDE.RCS", "garden");
    c.write("GAME/hall.rcs", "hall");
    c.write("My-Games-Folder/inside.txt", "whole name");
    c.write("My-Games/inside.txt", "cut name");
    c.write("Long Directory Name/README.markdown", "not a DOS name");
    // Each row pairs a path with what opening it yields. "strgarden.RCS" cuts to "strgarde.RCS",
    // and "hall.rcsx" cuts its extension to "rcs". "my-games-folder" exists whole, so it wins over
    // its cut "my-games". "my-games-elsewhere" has no whole entry, so it reaches "my-games".
    // "strgarden.R" cuts to "strgarde.R", which does not exist.
    const std::pair<const char*, const char*> opened[] = {
        {"C:\\GAME\\strgarden.RCS", "garden"},
        {"c:/game/STRGARDENS.rcs", "garden"},
        {"C:\\GAME\\hall.rcsx", "hall"},
        {"C:\\my-games-folder\\INSIDE.TXT", "whole name"},
        {"C:\\my-games-elsewhere\\inside.txt", "cut name"},
        {"C:\\long directory name\\readme.markdown", "not a DOS name"},
        {"C:\\GAME\\strgarden.R", "error 2"},
        {"C:\\GAME\\strgar.den.RCS", "error 2"},  // two dots: not a name DOS cuts
    };
    for (const auto& [path, content] : opened) {
        EXPECT_EQ(contentOf(path), content) << path;
    }

    // The save a game calls strgarden is made under the cut name, where the long name finds it.
    Handle handle = -1;
    // The long name is created under its cut name with the caller's case, "strgarde.SAV".
    ASSERT_EQ(files->create("C:\\GAME\\strgarden.SAV", 0, handle), Error::none);
    std::uint32_t written = 0;
    ASSERT_EQ(files->write(handle, "saved", 5, written), Error::none);
    EXPECT_EQ(files->close(handle), Error::none);
    EXPECT_EQ(c.read("GAME/strgarde.SAV"), "saved");
    EXPECT_FALSE(hostExists(c, "GAME/strgarden.SAV"));
    // Any long name that cuts to the same name reaches the entry: "STRGARDENXYZ.SAVE" gives
    // "STRGARDE.SAV".
    EXPECT_EQ(contentOf("C:\\GAME\\STRGARDENXYZ.SAVE"), "saved");
    std::string host;
    ASSERT_EQ(files->hostPath("C:\\GAME\\notyetthere.txt", host), Error::none);
    // A missing long name is cut as well: "notyetthere.txt" becomes "notyetth.txt".
    EXPECT_EQ(host, c.path() + "/GAME/notyetth.txt");

    FindData data;
    // The search pattern is cut the same way, and the names found come back in upper case.
    ASSERT_EQ(files->findFirst("C:\\GAME\\strgarden.*", 0, data), Error::none);
    EXPECT_EQ(data.name, "STRGARDE.RCS");
    ASSERT_EQ(files->findNext(data), Error::none);
    EXPECT_EQ(data.name, "STRGARDE.SAV");
    EXPECT_EQ(files->findNext(data), Error::noMoreFiles);
    ASSERT_EQ(files->findFirst("C:\\my-games-folder\\*.*", 0, data), Error::none);
    EXPECT_EQ(data.name, "INSIDE.TXT");

    // Both sides of rename are cut: the source reaches "strgarde.SAV", and "gardenpath" becomes
    // "gardenpa".
    ASSERT_EQ(files->rename("C:\\GAME\\strgarden.SAV", "C:\\GAME\\gardenpath.SAV"), Error::none);
    EXPECT_EQ(c.read("GAME/gardenpa.SAV"), "saved");
    // "gardenpaths.SAV" reaches "gardenpa.SAV", but "strgardens.RCS" cuts to the existing
    // "strgarde.RCS".
    EXPECT_EQ(files->rename("C:\\GAME\\gardenpaths.SAV", "C:\\GAME\\strgardens.RCS"),
              Error::accessDenied);  // the cut target exists
    ASSERT_EQ(files->remove("C:\\GAME\\gardenpaths.SAV"), Error::none);
    EXPECT_FALSE(hostExists(c, "GAME/gardenpa.SAV"));

    ASSERT_EQ(files->makeDirectory("C:\\GAME\\savedgames"), Error::none);
    EXPECT_TRUE(hostExists(c, "GAME/savedgam"));
    // "SAVEDGAMES2" also cuts to "savedgam", which now exists.
    EXPECT_EQ(files->makeDirectory("C:\\GAME\\SAVEDGAMES2"), Error::accessDenied);
    ASSERT_EQ(files->changeDirectory("C:\\game\\savedgames"), Error::none);
    std::string directory;
    ASSERT_EQ(files->currentDirectory(-1, directory), Error::none);
    // The current directory is reported under its cut name, in upper case.
    EXPECT_EQ(directory, "GAME\\SAVEDGAM");
    ASSERT_EQ(files->changeDirectory("C:\\my-games-folder"), Error::none);
    ASSERT_EQ(files->currentDirectory(-1, directory), Error::none);
    // A directory reached by its whole host name keeps that whole name in the report.
    EXPECT_EQ(directory, "MY-GAMES-FOLDER");
    EXPECT_EQ(contentOf("inside.txt"), "whole name");
    // The current directory cannot be removed, so the test returns to the root first.
    ASSERT_EQ(files->changeDirectory("\\"), Error::none);
    ASSERT_EQ(files->removeDirectory("C:\\GAME\\SAVEDGAMES"), Error::none);
    EXPECT_FALSE(hostExists(c, "GAME/savedgam"));
}

TEST_F(PathLookup, EachDriveKeepsItsOwnCurrentDirectory) {
    c.write("FILE.TXT", "c root");
    d.write("Sub/FILE.TXT", "d sub");
    d.write("FILE.TXT", "d root");

    ASSERT_EQ(files->changeDirectory("D:\\SUB"), Error::none);
    // Changing D:'s directory leaves the current drive on C:.
    EXPECT_EQ(files->currentDrive(), driveC);
    std::string directory;
    ASSERT_EQ(files->currentDirectory(driveD, directory), Error::none);
    EXPECT_EQ(directory, "SUB");
    // -1 asks for the current drive, C:, whose directory is still the root, reported as "".
    ASSERT_EQ(files->currentDirectory(-1, directory), Error::none);
    EXPECT_EQ(directory, "");

    EXPECT_EQ(contentOf("FILE.TXT"), "c root");
    // "D:FILE.TXT" without a backslash is relative to D:'s current directory SUB, while "D:\\"
    // starts from D:'s root.
    EXPECT_EQ(contentOf("D:FILE.TXT"), "d sub");
    EXPECT_EQ(contentOf("D:\\FILE.TXT"), "d root");
    EXPECT_EQ(contentOf("d:..\\file.txt"), "d root");

    ASSERT_EQ(files->setCurrentDrive(driveD), Error::none);
    EXPECT_EQ(contentOf("FILE.TXT"), "d sub");
    EXPECT_EQ(contentOf("C:FILE.TXT"), "c root");
    // Numbers outside the mounted drives are refused and leave the current drive as it was.
    EXPECT_EQ(files->setCurrentDrive(0), Error::invalidDrive);
    EXPECT_EQ(files->setCurrentDrive(26), Error::invalidDrive);
    EXPECT_EQ(files->currentDrive(), driveD);
    EXPECT_EQ(files->currentDirectory(0, directory), Error::invalidDrive);
}

// fullPath works on the text alone: a missing name such as NEW still resolves. The result is in
// upper case with backslashes and has no trailing separator except at a root.
TEST_F(PathLookup, FullPathResolvesTextOnly) {
    makeHostDirectory(c, "game");
    ASSERT_EQ(files->changeDirectory("GAME"), Error::none);
    // "" and "c:" give C:'s current directory, and "D:" gives D:'s root because its current
    // directory is still the root. Repeated separators collapse, trailing dots drop, and climbing
    // above the root is an error even when it goes through a missing name.
    const std::pair<const char*, const char*> cases[] = {
        {"", "C:\\GAME"},
        {"c:", "C:\\GAME"},
        {"x.txt", "C:\\GAME\\X.TXT"},
        {"..\\New\\.\\File.Txt", "C:\\NEW\\FILE.TXT"},
        {"d:/a/b/", "D:\\A\\B"},
        {"D:", "D:\\"},
        {"C:\\", "C:\\"},
        {"\\\\x//y", "C:\\X\\Y"},
        {"save.", "C:\\GAME\\SAVE"},
        {"..\\game.\\Save.\\", "C:\\GAME\\SAVE"},
        {"C:\\Missing\\..\\..\\game", "error"},
    };
    for (const auto& [path, expected] : cases) {
        std::string full;
        const Error error = files->fullPath(path, full);
        // Any failure is mapped to "error", so one table can hold both outcomes.
        EXPECT_EQ(error == Error::none ? full : "error", expected) << path;
    }
}

TEST_F(PathLookup, BadPathsFailCleanly) {
    c.write("GAME/HALL.RCS", "");
    const std::string longName(256, 'N');
    std::string longPath;
    // Repeats a nine-character component until the path is longer than 1024 characters.
    while (longPath.size() <= 1024) {
        longPath += "\\ABCDEFGH";
    }
    struct Case {
        std::string path;
        Error error;
    };
    // Climbing above a root, whether relative or absolute, gives pathNotFound. An unmounted drive
    // letter gives invalidDrive with or without a backslash. An overlong name or path gives
    // pathNotFound.
    const Case cases[] = {
        {"C:\\..", Error::pathNotFound},
        {"..\\GAME\\HALL.RCS", Error::pathNotFound},
        {"C:\\GAME\\..\\..\\GAME\\HALL.RCS", Error::pathNotFound},
        {"Q:\\HALL.RCS", Error::invalidDrive},
        {"e:HALL.RCS", Error::invalidDrive},
        {"C:\\GAME\\" + longName, Error::pathNotFound},
        {"C:" + longPath, Error::pathNotFound},
    };
    // Each bad path must fail the same way in fullPath, open and changeDirectory.
    for (const Case& item : cases) {
        SCOPED_TRACE(item.path.substr(0, 40));
        std::string full;
        EXPECT_EQ(files->fullPath(item.path, full), item.error);
        Handle handle = -1;
        EXPECT_EQ(files->open(item.path, OpenMode::read, handle), item.error);
        EXPECT_EQ(files->changeDirectory(item.path), item.error);
    }
    // Just under the limits is still a path.
    std::string full;
    EXPECT_EQ(files->fullPath("C:\\" + std::string(255, 'N'), full), Error::none);

    // Wildcards name a search: the text resolves, but no file is opened by it.
    EXPECT_EQ(files->fullPath("c:\\game\\*.RCS", full), Error::none);
    EXPECT_EQ(full, "C:\\GAME\\*.RCS");
    Handle handle = -1;
    // A wildcard resolves as text but opens nothing, and it fails as a missing path, as does
    // changeDirectory with "?".
    EXPECT_EQ(files->open("C:\\GAME\\*.RCS", OpenMode::read, handle), Error::pathNotFound);
    EXPECT_EQ(files->changeDirectory("C:\\GAM?"), Error::pathNotFound);
}

TEST_F(PathLookup, MissingNamesTellDirectoryFromFile) {
    c.write("GAME/HALL.RCS", "");
    struct Case {
        const char* path;
        Error error;
    };
    // A name below an existing file counts as a missing directory. The empty path and a drive root
    // leave no file to open, so they give fileNotFound.
    const Case cases[] = {
        {"C:\\GAME\\NOFILE.DAT", Error::fileNotFound},
        {"C:\\NODIR\\HALL.RCS", Error::pathNotFound},
        {"C:\\GAME\\HALL.RCS\\X", Error::pathNotFound},
        {"", Error::fileNotFound},
        {"C:\\", Error::fileNotFound},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.path);
        Handle handle = -1;
        EXPECT_EQ(files->open(item.path, OpenMode::read, handle), item.error);
        std::uint8_t attributes = 0;
        // getAttributes must report the same errors as open.
        EXPECT_EQ(files->getAttributes(item.path, attributes), item.error);
    }
    std::string host;
    EXPECT_EQ(files->hostPath("C:\\NODIR\\HALL.RCS", host), Error::pathNotFound);
}

TEST_F(PathLookup, NameEndsAtNul) {
    c.write("X.TXT", "x");
    // The view runs on past a NUL byte; the name stops at that NUL, so "X.TXT" opens.
    EXPECT_EQ(contentOf(std::string_view("X.TXT\0junk", 10)), "x");
}

TEST_F(PathLookup, ChangeDirectoryNeedsAnExistingDirectory) {
    c.write("Games/Deep/F", "");
    // A file, or a path through a file, is not a directory.
    EXPECT_EQ(files->changeDirectory("C:\\GAMES\\F"), Error::pathNotFound);
    EXPECT_EQ(files->changeDirectory("C:\\GAMES\\F\\X"), Error::pathNotFound);
    EXPECT_EQ(files->changeDirectory("C:\\NONE"), Error::pathNotFound);
    ASSERT_EQ(files->changeDirectory("c:\\games\\deep"), Error::none);
    // An empty path leaves the current directory as it was.
    ASSERT_EQ(files->changeDirectory(""), Error::none);
    std::string directory;
    ASSERT_EQ(files->currentDirectory(driveC, directory), Error::none);
    EXPECT_EQ(directory, "GAMES\\DEEP");
    // ".." moves up one level, and "\\" returns to the root, which is reported as "".
    ASSERT_EQ(files->changeDirectory(".."), Error::none);
    ASSERT_EQ(files->currentDirectory(driveC, directory), Error::none);
    EXPECT_EQ(directory, "GAMES");
    ASSERT_EQ(files->changeDirectory("\\"), Error::none);
    ASSERT_EQ(files->currentDirectory(driveC, directory), Error::none);
    EXPECT_EQ(directory, "");
}

// Restores the host's current directory after a test moves it.
class HostDirectoryGuard {
  public:
    // getcwd is given no buffer here, and the buffer it returns is released with std::free once
    // the destructor has changed back.
    HostDirectoryGuard() : saved_(::getcwd(nullptr, 0)) {}
    ~HostDirectoryGuard() {
        EXPECT_EQ(::chdir(saved_), 0);
        std::free(saved_);
    }

  private:
    char* saved_;
};

TEST_F(PathLookup, StartsWhereTheHostCurrentDirectoryLies) {
    makeHostDirectory(c, "Work/Sub");
    const HostDirectoryGuard guard;
    ASSERT_EQ(::chdir((c.path() + "/Work/Sub").c_str()), 0);
    // start must run after the chdir, because it takes the host current directory as the starting
    // place.
    start();
    std::string directory;
    ASSERT_EQ(files->currentDirectory(driveC, directory), Error::none);
    EXPECT_EQ(directory, "WORK\\SUB");
    ASSERT_EQ(files->currentDirectory(driveD, directory), Error::none);
    // D: stays at its root, since the host directory lies below C: only.
    EXPECT_EQ(directory, "");  // the host directory is not inside D:
    EXPECT_EQ(files->currentDrive(), driveC);
}

// Where a program finds itself at start, for drive tables a user writes: on C: wherever C: holds
// the start directory, else on the drive that does, so that relative names mean the directory
// the program was started in.
TEST_F(PathLookup, StartsOnTheDriveThatHoldsTheStartDirectory) {
    struct Case {
        const char* what;
        std::vector<std::pair<char, std::string>> mounts;  // below "c" or "d"
        std::string start;
        char drive;
        std::string directory;  // the current directory of that drive
        bool onADrive = true;
    };
    // The first rows show C: is chosen whenever it holds the start directory, and otherwise the
    // drive that does. The deepest root wins, so "d/Sub/X" lands on E:, not D:. Two drives with
    // the same root go to the lower letter. When no drive holds the start directory, the program
    // stays on C:, or without C: on the lowest mounted letter, at the root.
    const std::vector<Case> cases = {
        {"below C:", {{'C', "c"}, {'D', "d"}}, "c/Work/Sub", 'C', "WORK\\SUB"},
        {"at D:'s root, outside C:", {{'C', "c"}, {'D', "d"}}, "d", 'D', ""},
        {"below D:, outside C:", {{'C', "c"}, {'D', "d"}}, "d/Sub", 'D', "SUB"},
        {"D: inside C:, C: holds it too", {{'C', "c"}, {'D', "c/Disc"}}, "c/Disc", 'C', "DISC"},
        {"outside every drive", {{'C', "c/Work"}, {'D', "d/Sub"}}, "d", 'C', "", false},
        {"the deepest root wins", {{'C', "c"}, {'D', "d"}, {'E', "d/Sub"}}, "d/Sub/X", 'E', "X"},
        {"the same root twice: the lower letter", {{'E', "d"}, {'D', "d"}}, "d/Sub", 'D', "SUB"},
        {"no C:, another holds it", {{'B', "d"}, {'E', "c"}}, "c/Work", 'E', "WORK"},
        {"no C:, none holds it", {{'E', "c/Work"}, {'B', "d/Sub"}}, "d", 'B', "", false},
    };
    makeHostDirectory(c, "Work/Sub");
    makeHostDirectory(c, "Disc");
    makeHostDirectory(d, "Sub/X");
    const HostDirectoryGuard guard;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Turns a place such as "c/Work" into a host path: the first letter picks the base
        // directory, and the rest is appended.
        const auto host = [&](const std::string& place) {
            return (place[0] == 'c' ? c.path() : d.path()) + place.substr(1);
        };
        // A fresh table for each case, so mounts from an earlier case do not remain.
        drives = DriveTable();
        for (const auto& [letter, place] : test.mounts) {
            drives.mount(letter, host(place));
        }
        ASSERT_EQ(::chdir(host(test.start).c_str()), 0);
        start();
        EXPECT_EQ(files->currentDrive(), test.drive - 'A');
        std::string directory;
        ASSERT_EQ(files->currentDirectory(-1, directory), Error::none);
        EXPECT_EQ(directory, test.directory);
        EXPECT_EQ(files->startedOnADrive(), test.onADrive);
        // The notice is empty exactly when the program started on a drive.
        EXPECT_EQ(startedOffTheDrivesNotice(*files).empty(), test.onADrive);
    }
}

TEST_F(PathLookup, CurrentDriveIsCElseTheFirstMounted) {
    drives.mount('B', d.path());
    start();
    EXPECT_EQ(files->currentDrive(), driveC);
    drives.unmount('C');
    start();
    EXPECT_EQ(files->currentDrive(), 1);
}

}  // namespace
}  // namespace platform::dos

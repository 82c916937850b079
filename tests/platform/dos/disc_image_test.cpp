// A drive that holds an ISO 9660 image: read like a CD, refusing every change, and a damaged
// image fails cleanly. The images are made here by xorriso from a small tree.

#include "platform/dos/disc_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/dos/drive_table.h"
#include "platform/dos/file_system.h"
#include "tests/platform/dos/dos_fixture.h"

namespace platform::dos {
namespace {

// Drives are numbered from 0 for A, so D is 3 and E is driveD + 1.
constexpr int driveD = 3;
// The ISO 9660 sector size; the volume descriptor sits at sector 16, that is byte 16 * sector.
constexpr std::size_t sector = 2048;

// The i / 251 term shifts the pattern by 8 or 9 between offsets 2048 apart, so a read from the
// wrong sector gives different bytes; 200000 bytes span 98 sectors.
std::string bigFile() {
    std::string bytes(200000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
    }
    return bytes;
}

// The shell's command -v exits with 0 only when the tool can be found.
bool haveXorriso() {
    return std::system("command -v xorriso >/dev/null 2>&1") == 0;
}

// Lays out the tree in `scratch` and writes it as `scratch`/disc.iso; `rockRidge` adds the
// Unix names a Linux tool records beside the 8.3 ones.
std::string makeImage(const TempDirectory& scratch, bool rockRidge = false) {
    // The mixed-case host name "Setup" checks that lookups ignore case, and the nested sub
    // directory gives a path three levels deep.
    makeHostDirectory(scratch, "tree/Setup/sub");
    scratch.write("tree/install.dat", "install script\r\n");
    scratch.write("tree/README", "read me");
    scratch.write("tree/Setup/big.bin", bigFile());
    scratch.write("tree/Setup/sub/deep.txt", "deep");
    const std::string image = scratch / "disc.iso";
    const std::string command = "xorriso -as mkisofs -quiet " +
                                std::string(rockRidge ? "-R" : "--norock") + " -V TESTDISC -o '" +
                                image + "' '" + (scratch / "tree") + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return image;
}

std::string readAll(FileSystem& files, const std::string& path) {
    Handle handle = 0;
    EXPECT_EQ(files.open(path, OpenMode::read, handle), Error::none) << path;
    // The 300000-byte buffer is larger than every file in the tree, so one read takes a whole
    // file; the string is then cut to the count read.
    std::string bytes(300000, '\0');
    std::uint32_t got = 0;
    EXPECT_EQ(files.read(handle, bytes.data(), static_cast<std::uint32_t>(bytes.size()), got),
              Error::none);
    files.close(handle);
    bytes.resize(got);
    return bytes;
}

std::vector<std::string> namesFound(FileSystem& files, const std::string& pattern,
                                    std::uint8_t mask) {
    std::vector<std::string> names;
    FindData data;
    // Names are collected in the order the search returns them, and the first error ends the
    // search.
    for (Error e = files.findFirst(pattern, mask, data); e == Error::none;
         e = files.findNext(data)) {
        names.push_back(data.name);
    }
    return names;
}

class DiscImageTest : public DosTest {
  protected:
    void SetUp() override {
        // Every test here needs a fresh image, so without xorriso the whole fixture is skipped.
        if (!haveXorriso()) {
            GTEST_SKIP() << "xorriso is not installed";
        }
        image = makeImage(d);
        mountImage();
    }
    void mountImage() {
        std::string error;
        // The table maps C to the fixture's host directory and D to the image file, which parse
        // takes as a disc image.
        auto table = DriveTable::parse("C: " + c.path() + "\nD: " + image + "\n", error);
        // An ASSERT in a void helper returns only from mountImage, so start() is skipped on a bad
        // table while the test is marked failed.
        ASSERT_TRUE(table) << error;
        drives = *table;
        start();
    }

    std::string image;
};

TEST_F(DiscImageTest, ReadsFilesByTheirDosNamesInAnyCase) {
    ASSERT_TRUE(drives.image(driveD));
    EXPECT_EQ(readAll(*files, "d:\\install.dat"), "install script\r\n");
    EXPECT_EQ(readAll(*files, "D:\\readme"), "read me");
    EXPECT_EQ(readAll(*files, "D:\\SETUP\\Sub\\DEEP.TXT"), "deep");
    EXPECT_EQ(readAll(*files, "D:\\setup\\big.bin"), bigFile());
    // DOS cuts a long name to 8.3 before it looks.
    EXPECT_EQ(readAll(*files, "D:\\install.data"), "install script\r\n");

    Handle handle = 0;
    // The errors follow DOS: a missing name gives fileNotFound, a missing directory or a file used
    // as one gives pathNotFound, and opening a directory gives accessDenied.
    EXPECT_EQ(files->open("D:\\nothere.txt", OpenMode::read, handle), Error::fileNotFound);
    EXPECT_EQ(files->open("D:\\nodir\\deep.txt", OpenMode::read, handle), Error::pathNotFound);
    EXPECT_EQ(files->open("D:\\readme\\deep.txt", OpenMode::read, handle), Error::pathNotFound);
    EXPECT_EQ(files->open("D:\\setup", OpenMode::read, handle), Error::accessDenied);
    std::uint32_t bytes = 0;
    EXPECT_EQ(files->fileLength("D:\\SETUP\\BIG.BIN", bytes), Error::none);
    EXPECT_EQ(bytes, 200000u);
}

TEST_F(DiscImageTest, SeeksAndReadsAcrossSectorsAndStopsAtTheEnd) {
    const std::string expected = bigFile();
    Handle handle = 0;
    ASSERT_EQ(files->open("D:\\SETUP\\BIG.BIN", OpenMode::read, handle), Error::none);
    std::uint32_t length = 0;
    EXPECT_EQ(files->length(handle, length), Error::none);
    EXPECT_EQ(length, expected.size());
    struct Case {
        std::int32_t offset;
        SeekOrigin origin;
        std::uint32_t count;
        std::uint32_t position;  // where the read starts
        std::uint32_t transferred;
    };
    // Positions chain from case to case: 2047 plus a 2-byte read leaves 2049, and 5 more is 2054;
    // after the 70000 bytes, -10 from the end is 199990, and its 10-byte read leaves the position
    // at the end. A seek past the end is accepted, and only the read comes back empty.
    const Case cases[] = {
        {2047, SeekOrigin::start, 2, 2047, 2},         // across one sector boundary
        {5, SeekOrigin::current, 70000, 2054, 70000},  // across several read slices
        {-10, SeekOrigin::end, 100, 199990, 10},       // cut at the end
        {0, SeekOrigin::current, 100, 200000, 0},      // at the end: nothing
        {500000, SeekOrigin::start, 10, 500000, 0},    // past the end: nothing
        {0, SeekOrigin::start, 200000, 0, 200000},     // all of it
    };
    for (const Case& test : cases) {
        std::uint32_t position = 0;
        ASSERT_EQ(files->seek(handle, test.offset, test.origin, position), Error::none);
        EXPECT_EQ(position, test.position);
        std::string bytes(test.count, '\0');
        std::uint32_t got = 0;
        EXPECT_EQ(files->read(handle, bytes.data(), test.count, got), Error::none);
        ASSERT_EQ(got, test.transferred) << "at " << test.position;
        EXPECT_EQ(bytes.substr(0, got),
                  expected.substr(std::min<std::size_t>(position, expected.size()), got));
    }
    std::uint32_t position = 0;
    // A seek before the start is refused, unlike one past the end.
    EXPECT_EQ(files->seek(handle, -1, SeekOrigin::start, position), Error::accessDenied);
    EXPECT_EQ(files->close(handle), Error::none);
}

TEST_F(DiscImageTest, DirectoriesAndSearchesShowTheDiscsEntriesReadOnly) {
    // With the directory bit in the mask SETUP is listed, and with mask 0 only files are; the root
    // has no . and .. entries, while SETUP has both.
    EXPECT_EQ(namesFound(*files, "D:\\*.*", attribute::directory),
              (std::vector<std::string>{"INSTALL.DAT", "README", "SETUP"}));
    EXPECT_EQ(namesFound(*files, "D:\\*.*", 0),
              (std::vector<std::string>{"INSTALL.DAT", "README"}));
    EXPECT_EQ(namesFound(*files, "d:\\setup\\*.*", attribute::directory),
              (std::vector<std::string>{".", "..", "BIG.BIN", "SUB"}));
    EXPECT_EQ(namesFound(*files, "D:\\SETUP\\B?G.*", 0), (std::vector<std::string>{"BIG.BIN"}));
    FindData data;
    EXPECT_EQ(files->findFirst("D:\\*.EXE", 0, data), Error::fileNotFound);
    EXPECT_EQ(files->findFirst("D:\\NODIR\\*.*", 0, data), Error::pathNotFound);
    ASSERT_EQ(files->findFirst("D:\\SETUP\\BIG.BIN", 0, data), Error::none);
    EXPECT_EQ(data.size, 200000u);
    // Disc files report read-only with archive, and SETUP below reports directory with read-only.
    EXPECT_EQ(data.attributes, attribute::readOnly | attribute::archive);
    EXPECT_NE(data.date, 0);

    std::uint8_t attributes = 0;
    EXPECT_EQ(files->getAttributes("D:\\SETUP", attributes), Error::none);
    EXPECT_EQ(attributes, attribute::directory | attribute::readOnly);
    EXPECT_EQ(files->getAttributes("D:\\README", attributes), Error::none);
    EXPECT_EQ(attributes & attribute::readOnly, attribute::readOnly);

    // A program may work on the disc: its current directory and relative names.
    ASSERT_EQ(files->setCurrentDrive(driveD), Error::none);
    ASSERT_EQ(files->changeDirectory("setup"), Error::none);
    std::string current;
    EXPECT_EQ(files->currentDirectory(-1, current), Error::none);
    EXPECT_EQ(current, "SETUP");
    EXPECT_EQ(readAll(*files, "sub\\deep.txt"), "deep");
    EXPECT_EQ(readAll(*files, "..\\readme"), "read me");
    // Changing into a file is refused as a missing path.
    EXPECT_EQ(files->changeDirectory("D:\\README"), Error::pathNotFound);
    std::string full;
    EXPECT_EQ(files->fullPath("sub\\deep.txt", full), Error::none);
    EXPECT_EQ(full, "D:\\SETUP\\SUB\\DEEP.TXT");
}

TEST_F(DiscImageTest, EveryChangeIsRefusedAsOnACdAndTheImageStaysAsItWas) {
    // The image's bytes are kept so it can be shown afterwards that no refused call touched them.
    const std::string before = d.read("disc.iso");
    // A file on C gives the rename and replace cases that move something onto the disc a real
    // source.
    c.write("new.txt", "new");
    Handle handle = 0;
    const std::vector<std::pair<const char*, std::function<Error()>>> changes = {
        {"open for writing", [&] { return files->open("D:\\README", OpenMode::write, handle); }},
        {"open for both", [&] { return files->open("D:\\README", OpenMode::readWrite, handle); }},
        {"create new", [&] { return files->create("D:\\NEW.TXT", 0, handle); }},
        {"create existing", [&] { return files->create("D:\\README", 0, handle); }},
        {"delete", [&] { return files->remove("D:\\README"); }},
        {"rename on the disc", [&] { return files->rename("D:\\README", "D:\\OTHER"); }},
        {"rename onto the disc", [&] { return files->rename("C:\\NEW.TXT", "D:\\NEW.TXT"); }},
        {"rename off the disc", [&] { return files->rename("D:\\README", "C:\\README"); }},
        {"replace on the disc", [&] { return files->replace("C:\\NEW.TXT", "D:\\README"); }},
        {"replace from the disc", [&] { return files->replace("D:\\README", "C:\\NEW.TXT"); }},
        {"read-only off", [&] { return files->setAttributes("D:\\README", 0); }},
        {"read-only on", [&] { return files->setAttributes("D:\\README", attribute::readOnly); }},
        {"make a directory", [&] { return files->makeDirectory("D:\\NEWDIR"); }},
        {"remove a directory", [&] { return files->removeDirectory("D:\\SETUP\\SUB"); }},
    };
    for (const auto& [what, change] : changes) {
        EXPECT_EQ(change(), Error::accessDenied) << what;
    }
    std::string host;
    EXPECT_EQ(files->hostPath("D:\\README", host), Error::accessDenied);
    EXPECT_EQ(d.read("disc.iso"), before);
    // new.txt still on C shows that the cross-drive rename and replace left their source alone.
    EXPECT_EQ(c.read("new.txt"), "new");
    EXPECT_EQ(readAll(*files, "D:\\README"), "read me");
}

// Built with Rock Ridge, the disc is mounted directly through DiscImage::open and mountImage on
// the standard table, and lookups and listings still use the upper-case 8.3 names.
TEST(DiscImage, RockRidgeNamesThatAre83NamesServeAsWell) {
    if (!haveXorriso()) {
        GTEST_SKIP() << "xorriso is not installed";
    }
    TempDirectory scratch;
    const std::string image = makeImage(scratch, true);
    DriveTable drives = DriveTable::standard();
    std::string error;
    auto disc = DiscImage::open(image, error);
    ASSERT_TRUE(disc) << error;
    drives.mountImage('D', image, disc);
    FileSystem files(drives);
    EXPECT_EQ(readAll(files, "D:\\SETUP\\SUB\\DEEP.TXT"), "deep");
    EXPECT_EQ(namesFound(files, "D:\\*.*", attribute::directory),
              (std::vector<std::string>{"INSTALL.DAT", "README", "SETUP"}));
}

TEST(DiscImage, TheDriveTableRefusesAFileThatIsNoImage) {
    TempDirectory scratch;
    // Forty sectors of 'x' reach past sector 16 but hold no volume signature, and the empty file
    // is too short; parse rejects both.
    scratch.write("game.iso", std::string(40 * sector, 'x'));
    scratch.write("empty.iso", "");
    makeHostDirectory(scratch, "dir");
    for (const char* name : {"game.iso", "empty.iso"}) {
        std::string error;
        EXPECT_FALSE(DriveTable::parse("\nD: " + (scratch / name), error)) << name;
        EXPECT_NE(error.find("line 2: " + (scratch / name) + ": not an ISO 9660 disc image"),
                  std::string::npos)
            << error;
    }
    // A directory, or a name that is not there yet, stays a drive of a host directory.
    std::string error;
    const auto table =
        DriveTable::parse("D: " + (scratch / "dir") + "\nE: " + (scratch / "no"), error);
    ASSERT_TRUE(table) << error;
    EXPECT_FALSE(table->image(driveD));
    EXPECT_FALSE(table->image(driveD + 1));
}

// Whatever the damage, every call on the drive answers with a DOS error or data: it never
// crashes, hangs or reads outside the image.
void exercise(const std::string& image) {
    std::string error;
    auto disc = DiscImage::open(image, error);
    // A refused image must say why; nothing more can be tried on it.
    if (!disc) {
        EXPECT_FALSE(error.empty());
        return;
    }
    DriveTable drives = DriveTable::standard();
    drives.mountImage('D', image, disc);
    FileSystem files(drives);
    for (const char* pattern : {"D:\\*.*", "D:\\SETUP\\*.*", "D:\\SETUP\\SUB\\*.*"}) {
        // The results are ignored: each call only has to return.
        namesFound(files, pattern, attribute::directory);
    }
    for (const char* path :
         {"D:\\INSTALL.DAT", "D:\\README", "D:\\SETUP\\BIG.BIN", "D:\\SETUP\\SUB\\DEEP.TXT"}) {
        Handle handle = 0;
        if (files.open(path, OpenMode::read, handle) != Error::none) {
            continue;
        }
        std::vector<char> bytes(300000);
        std::uint32_t got = 0;
        files.read(handle, bytes.data(), static_cast<std::uint32_t>(bytes.size()), got);
        EXPECT_LE(got, bytes.size());
        files.close(handle);
    }
}

class DamagedImageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!haveXorriso()) {
            GTEST_SKIP() << "xorriso is not installed";
        }
        // makeImage returns a full path, while scratch.read takes a name inside scratch, so only
        // the file name is passed.
        good = scratch.read(std::filesystem::path(makeImage(scratch)).filename().string());
    }
    // The offset of a directory record, found by its name in the directories (which the tool
    // writes after the root's first sector; the path tables before it name directories too).
    std::size_t recordOf(const std::string& name) const {
        const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(good[at]); };
        // The root's directory record starts at byte 156 of the primary volume descriptor in
        // sector 16.
        const std::size_t rootRecord = 16 * sector + 156;
        // A directory record's extent location is a little-endian field at bytes 2 to 5; its low
        // three bytes are read, which covers any image under 2^24 sectors.
        const std::size_t rootSector =
            byte(rootRecord + 2) | byte(rootRecord + 3) << 8 | byte(rootRecord + 4) << 16;
        const std::size_t at = good.find(name, rootSector * sector);
        EXPECT_NE(at, std::string::npos) << name;
        // A record's name field starts at its byte 33, so the record begins 33 bytes before the
        // name.
        return at - 33;
    }
    // ISO 9660 stores each 32-bit field twice, low byte first and then high byte first, so both
    // copies are written to keep them in agreement; at offset 2 of a record the field is the
    // extent location, and at 10 it is the data length.
    static void put32(std::string& bytes, std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<char>(value >> (8 * i));      // little-endian copy
            bytes[at + 7 - i] = static_cast<char>(value >> (8 * i));  // big-endian copy
        }
    }
    std::string write(const std::string& bytes) const {
        // Each call overwrites the same damaged.iso and returns its full path.
        scratch.write("damaged.iso", bytes);
        return scratch / "damaged.iso";
    }

    TempDirectory scratch;
    std::string good;
};

TEST_F(DamagedImageTest, ADamagedVolumeFailsToMountOrFailsEachCallCleanly) {
    constexpr std::size_t rootRecord = 16 * sector + 156;
    const std::size_t bigRecord = recordOf("BIG.BIN;1");
    const std::size_t setupRecord = recordOf("SETUP");
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        bool mounts;
    };
    // The first four cases break the volume descriptor or the root record, so opening must fail;
    // the rest damage a file, a directory or the tail, leave the volume mountable and go through
    // exercise. 0x00fffff0 sectors of 2048 bytes lie far beyond the image, and 0xfffff800 is one
    // sector short of 4 GiB.
    const Case cases[] = {
        {"cut before its volume descriptor", [](std::string& b) { b.resize(16 * sector); }, false},
        {"no volume signature", [](std::string& b) { b[16 * sector + 1] = 'X'; }, false},
        {"root directory past the end",
         [&](std::string& b) { put32(b, rootRecord + 2, 0x00fffff0); }, false},
        {"root directory of 4 GB", [&](std::string& b) { put32(b, rootRecord + 10, 0xfffff800); },
         false},
        {"a file recorded past the end",
         [&](std::string& b) { put32(b, bigRecord + 2, 0x7ffffff0); }, true},
        {"a file longer than the image",
         [&](std::string& b) { put32(b, bigRecord + 10, 0xfffffff0); }, true},
        {"a directory of 4 GB", [&](std::string& b) { put32(b, setupRecord + 10, 0xfffff800); },
         true},
        {"a directory of no length", [&](std::string& b) { put32(b, setupRecord + 10, 0); }, true},
        {"a directory record longer than its sector",
         [&](std::string& b) { b[setupRecord] = static_cast<char>(0xff); }, true},
        {"cut in the middle of a file", [](std::string& b) { b.resize(b.size() / 2); }, true},
    };
    for (const Case& test : cases) {
        // Labels any failure with the case's name.
        SCOPED_TRACE(test.what);
        // Each case damages a fresh copy of the good image, so damage from one case never carries
        // into the next.
        std::string bytes = good;
        test.damage(bytes);
        const std::string image = write(bytes);
        std::string error;
        EXPECT_EQ(DiscImage::open(image, error) != nullptr, test.mounts) << error;
        exercise(image);
    }
    // A file whose sectors are not all in the image gives an error, not bytes from elsewhere.
    std::string bytes = good;
    put32(bytes, bigRecord + 2, 0x7ffffff0);
    DriveTable drives = DriveTable::standard();
    std::string error;
    const std::string image = write(bytes);
    // The image still mounts with the file's location moved, so the failure shows only when the
    // file is read.
    drives.mountImage('D', image, DiscImage::open(image, error));
    FileSystem files(drives);
    Handle handle = 0;
    ASSERT_EQ(files.open("D:\\SETUP\\BIG.BIN", OpenMode::read, handle), Error::none);
    char buffer[16];
    std::uint32_t got = 0;
    // Opening succeeds, but the read of sectors outside the image fails with accessDenied and
    // reports no bytes.
    EXPECT_EQ(files.read(handle, buffer, sizeof buffer, got), Error::accessDenied);
    EXPECT_EQ(got, 0u);
}

TEST_F(DamagedImageTest, RandomDamageNeverCrashes) {
    // A fixed seed makes every run damage the same bytes, so a failure can be repeated.
    std::mt19937 random(20261213);
    for (int round = 0; round < 150; ++round) {
        std::string bytes = good;
        const int flips = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < flips; ++i) {
            // The volume descriptor and the directories, where the damage matters.
            const std::size_t at = 16 * sector + random() % (20 * sector);
            // The cast keeps the random number's low byte.
            bytes[at] = static_cast<char>(random());
        }
        exercise(write(bytes));
    }
}

}  // namespace
}  // namespace platform::dos

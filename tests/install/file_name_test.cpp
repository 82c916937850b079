// DOS names kept normalised and split, their pattern equality, and the directory walker.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "install/source/file_metrics.h"
#include "install/source/file_name.h"
#include "install/source/file_processor.h"
#include "tests/install/install_fixture.h"

namespace install {
namespace {

using FileNameTest = InstallTest;

// flags is compared with FileName::flags. In these cases 16 comes with a drive, 8 with a dir, 4
// with a name and 2 with an extension. Only the wildcard pattern reaches 31.
struct NameCase {
    std::string current;  // current drive and directory
    std::string text;
    std::string pathname, drive, dir, name, ext, directory, fileName;
    std::uint32_t flags;
};

TEST_F(FileNameTest, NormalisesAndSplits) {
    // These files make C:\GAMES\ZEPH and D:\DATA exist on the scratch drives.
    c.write("GAMES/ZEPH/X", "");
    d.write("DATA/X", "");
    const std::vector<NameCase> cases = {
        {"C:\\", "c:\\games\\zeph", "C:\\GAMES\\ZEPH", "C:", "\\GAMES\\", "ZEPH", "", "C:\\GAMES\\",
         "ZEPH", 16 | 8 | 4},
        {"D:\\", "DATA\\X.BO_", "D:\\DATA\\X.BO_", "D:", "\\DATA\\", "X", ".BO_", "D:\\DATA\\",
         "X.BO_", 16 | 8 | 4 | 2},
        {"C:\\GAMES", "name.old.txt", "C:\\GAMES\\NAME.OLD.TXT", "C:", "\\GAMES\\", "NAME.OLD",
         ".TXT", "C:\\GAMES\\", "NAME.OLD.TXT", 16 | 8 | 4 | 2},
        // Relative names are resolved against the current directory of their own drive.
        {"C:\\GAMES\\ZEPH", "d:data/*.bob", "D:\\DATA\\*.BOB", "D:", "\\DATA\\", "*", ".BOB",
         "D:\\DATA\\", "*.BOB", 31},
        {"C:\\GAMES\\ZEPH", "..\\..\\x", "C:\\X", "C:", "\\", "X", "", "C:\\", "X", 16 | 8 | 4},
        // The empty name is the current directory; a trailing separator stays.
        {"C:\\GAMES\\ZEPH", "", "C:\\GAMES\\ZEPH", "C:", "\\GAMES\\", "ZEPH", "", "C:\\GAMES\\",
         "ZEPH", 16 | 8 | 4},
        {"C:\\", "C:\\ZEPH\\", "C:\\ZEPH\\", "C:", "\\ZEPH\\", "", "", "C:\\ZEPH\\", "", 16 | 8},
        // ".." above the root cannot be resolved: the text stays as written, upper case.
        {"C:\\", "..\\A", "..\\A", "", "..\\", "A", "", "..\\", "A", 8 | 4},
    };
    for (const NameCase& test : cases) {
        SCOPED_TRACE(test.current + " + " + test.text);
        // Each case sets the current drive and directory before the name is built, so relative
        // text resolves against that state.
        changeTo(test.current);
        const FileName name(test.text);
        EXPECT_TRUE(name.valid());
        EXPECT_EQ(name.pathname(), test.pathname);
        EXPECT_EQ(name.drive(), test.drive);
        EXPECT_EQ(name.dir(), test.dir);
        EXPECT_EQ(name.name(), test.name);
        EXPECT_EQ(name.extension(), test.ext);
        EXPECT_EQ(name.directory(), test.directory);
        EXPECT_EQ(name.fileName(), test.fileName);
        EXPECT_EQ(name.flags(), test.flags);
    }
}

TEST_F(FileNameTest, ChangesAPartAndRebuildsTheName) {
    FileName log("C:\\ZEPH");
    log.appendName("install.log");
    EXPECT_EQ(log.pathname(), "C:\\ZEPH\\INSTALL.LOG");
    FileName script("D:\\");
    script.appendName("install.dat");
    EXPECT_EQ(script.pathname(), "D:\\INSTALL.DAT");
    FileName decoded("C:\\ZEPH\\X.BO_");
    decoded.setExtension(".BOB");
    EXPECT_EQ(decoded.pathname(), "C:\\ZEPH\\X.BOB");
    FileName beside("C:\\GAMES\\INSTALL.EXE");
    beside.setFileName("install.dat");
    EXPECT_EQ(beside.pathname(), "C:\\GAMES\\INSTALL.DAT");
    beside.setDirectory("D:\\DISC\\");
    EXPECT_EQ(beside.pathname(), "D:\\DISC\\INSTALL.DAT");
    FileName bare("C:\\ZEPH\\README");
    // Appending text re-splits the name, so the appended ".TXT" becomes the extension.
    bare.appendText(".TXT");
    EXPECT_EQ(bare.pathname(), "C:\\ZEPH\\README.TXT");
    EXPECT_EQ(bare.extension(), ".TXT");
}

TEST_F(FileNameTest, RefusesPartsLongerThanTheirFields) {
    // These are refused for a 9-character name, a 4-character extension, and a 150-character
    // directory. EIGHTCHR.TXT below shows that 8 and 3 characters fit.
    for (const std::string& text :
         std::vector<std::string>{"C:\\ZEPH\\LONGNAME9.TXT", "C:\\ZEPH\\X.LONG",
                                  "C:\\" + std::string(150, 'A') + "\\X"}) {
        SCOPED_TRACE(text);
        FileName name(text);
        EXPECT_FALSE(name.valid());
        EXPECT_EQ(name.pathname(), "");
        // Appending a valid part to a refused name must leave it invalid.
        name.appendName("OK.TXT");
        EXPECT_FALSE(name.valid()) << "a refused name stays refused";
    }
    FileName fits("C:\\ZEPH\\EIGHTCHR.TXT");
    EXPECT_TRUE(fits.valid());
    // A valid name becomes invalid when one part is set too long.
    fits.setExtension(".TOOLONG");
    EXPECT_FALSE(fits.valid());
}

TEST_F(FileNameTest, PatternEqualityComparesNameAndExtensionFields) {
    struct EqualityCase {
        std::string left, right;
        bool equal;
    };
    // With wildcards only the name and extension fields are compared, position by position. A
    // blank pattern position does not match a real letter, as HALLS shows, while '?' matches even
    // an empty position.
    const std::vector<EqualityCase> cases = {
        {"C:\\ZEPH\\X.BOB", "C:\\ZEPH\\X.BOB", true},
        {"C:\\ZEPH\\X.BOB", "D:\\ZEPH\\X.BOB", false},  // no wildcards: whole names
        {"C:\\A\\*.BOB", "D:\\B\\HALL.BOB", true},      // wildcards: drive and dir not compared
        {"C:\\A\\*.BOB", "D:\\B\\HALL.BO_", false},
        {"C:\\A\\H?LL.*", "C:\\A\\HALL.RCS", true},
        {"C:\\A\\H?LL.*", "C:\\A\\HALLS.RCS", false},  // the pattern's padding is a blank
        {"C:\\A\\*.*", "C:\\A\\README.TXT", true},
        {"C:\\A\\*.*", "C:\\A\\README", false},  // the extension field starts with the dot
        {"C:\\A\\?.BOB", "C:\\A\\.BOB", true},   // '?' matches the padding
    };
    for (const EqualityCase& test : cases) {
        SCOPED_TRACE(test.left + " == " + test.right);
        // Both operators are checked, with the operands swapped for !=, so they agree in either
        // order.
        EXPECT_EQ(FileName(test.left) == FileName(test.right), test.equal);
        EXPECT_EQ(FileName(test.right) != FileName(test.left), !test.equal);
    }
}

TEST_F(FileNameTest, MetricsTellFilesFromDirectories) {
    d.write("DATA/X.BOB", "x");
    // exists holds for files and directories alike, and the lower-case d:\data still resolves.
    EXPECT_TRUE(FileMetrics::exists("D:\\DATA\\X.BOB"));
    EXPECT_TRUE(FileMetrics::exists("d:\\data"));
    EXPECT_TRUE(FileMetrics::isDirectory("D:\\DATA"));
    EXPECT_FALSE(FileMetrics::isDirectory("D:\\DATA\\X.BOB"));
    EXPECT_FALSE(FileMetrics::exists("D:\\DATA\\Y.BOB"));
    EXPECT_FALSE(FileMetrics::exists(""));
}

TEST_F(FileNameTest, WalkerVisitsMatchingFilesUntilACallbackSaysStop) {
    d.write("DATA/A.BOB", "a");
    d.write("DATA/B.BOB", "bb");
    d.write("DATA/C.BOB", "ccc");
    d.write("DATA/D.BO_", "d");
    d.write("DATA/SUB/E.BOB", "e");

    // The callback returns 0 to go on. D.BO_ misses the pattern, and SUB\E.BOB is not reached
    // without recursion.
    FileProcessor walker;
    walker.setPathname("D:\\DATA\\*.BOB");
    std::vector<std::string> seen;
    walker.setCallback([&](const FileInfo& info) {
        seen.push_back(std::string(info.name.view()) + " " + std::to_string(info.size));
        return std::int32_t{0};
    });
    EXPECT_EQ(walker.process(), 0);
    // Sorted because the test does not rely on the order files are visited within a directory.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"D:\\DATA\\A.BOB 1", "D:\\DATA\\B.BOB 2",
                                              "D:\\DATA\\C.BOB 3"}));

    seen.clear();
    walker.setRecurse(true);
    EXPECT_EQ(walker.process(), 0);
    // Left unsorted here, so back() shows the subdirectory's file was visited last.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.back(), "D:\\DATA\\SUB\\E.BOB 1") << "subdirectories after the files";

    seen.clear();
    walker.setRecurse(false);
    walker.setCallback([&](const FileInfo& info) {
        seen.push_back(std::string(info.name.view()));
        // A nonzero return stops the walk, and process hands that value back.
        return seen.size() == 2 ? std::int32_t{-1} : std::int32_t{0};
    });
    EXPECT_EQ(walker.process(), -1);
    EXPECT_EQ(seen.size(), 2u) << "the third file is never seen";

    // A directory that does not exist is not an error: process returns 0.
    walker.setPathname("D:\\NOWHERE\\*.BOB");
    EXPECT_EQ(walker.process(), 0);
}

}  // namespace
}  // namespace install

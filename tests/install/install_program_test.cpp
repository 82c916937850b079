// The install program from end to end on a disc made in the test, and the batch file it writes
// run through dosrun with stand-in programs that record how they were started.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/install/compressed_fixture.h"
#include "tests/install/tga_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_directory.h"

namespace install {
namespace {

namespace fs = std::filesystem;
using testing_support::ChildResult;
using testing_support::TempDirectory;

// C: is the test's directory, where install runs and looks for its pictures; D: is the disc.
// The programs are copies in C:\BIN, so that each finds its stand-in companions beside itself.
class InstallProgramTest : public ::testing::Test {
  protected:
    InstallProgramTest() {
        // C: is the test directory itself and D: its disc subdirectory, both named relative to the
        // table's directory.
        root.write("drives.ini", "C: .\nD: disc\n");
        fs::create_directories(root / "disc");
        fs::create_directories(root / "BIN");
        copyProgram(INSTALL_BINARY, "install");
        copyProgram(RECORDER_BINARY, "setsound");
    }

    void copyProgram(const std::string& from, const std::string& name) {
        // Overwriting lets a program be copied again under a name already present.
        fs::copy_file(from, root / ("BIN/" + name), fs::copy_options::overwrite_existing);
    }

    ChildResult install(const std::vector<std::string>& arguments) {
        return testing_support::runProgram(root / "BIN/install", arguments, root.path(),
                                           {"DISPLAY", "WAYLAND_DISPLAY"});
    }
    ChildResult installScript(const std::string& script) {
        // The script always sits on the disc and is named to the installer by its DOS path.
        root.write("disc/INSTALL.DAT", script);
        return install({"D:\\INSTALL.DAT"});
    }

    // The recorder copies write calls.txt beside themselves, so every recorded start is read from
    // BIN.
    std::string calls() const { return root.read("BIN/calls.txt"); }

    TempDirectory root;
};

TEST_F(InstallProgramTest, CopiesAndDecodesIntoANewDeepDirectory) {
    root.write("disc/DATA/A.BOB", "plain bytes");
    // B.BO_ is compressed; the pattern *.BOB still picks it up and it is decoded to B.BOB. C.TXT
    // matches nothing.
    root.write("disc/DATA/B.BO_", literalStream("compressed bytes"));
    root.write("disc/DATA/C.TXT", "not matched");
    // Pattern and destination are separated by any run of spaces, and the destination's missing
    // directories are created.
    const ChildResult run = installScript("DATA\\*.BOB   C:\\GAMES\\ZEPH\\DEEP\r\n");

    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.output, "Installation successful\n");
    EXPECT_EQ(root.read("GAMES/ZEPH/DEEP/A.BOB"), "plain bytes");
    EXPECT_EQ(root.read("GAMES/ZEPH/DEEP/B.BOB"), "compressed bytes");
    EXPECT_FALSE(fs::exists(root / "GAMES/ZEPH/DEEP/C.TXT"));
    EXPECT_EQ(root.read("GAMES/ZEPH/DEEP/INSTALL.LOG"),
              "Copy file from D:\\DATA\\A.BOB to C:\\GAMES\\ZEPH\\DEEP\\A.BOB\r\n"
              "File installed successfully\r\n"
              "Decompress file from D:\\DATA\\B.BO_ to C:\\GAMES\\ZEPH\\DEEP\\B.BOB\r\n"
              "File installed successfully\r\n");
    // The batch file runs setsound only when dig.ini is absent, then starts the game with the disc
    // and installation paths.
    EXPECT_EQ(root.read("GAMES/ZEPH/DEEP/ZEPH.BAT"),
              "@echo off\r\n"
              "if not exist C:\\GAMES\\ZEPH\\DEEP\\dig.ini C:\\GAMES\\ZEPH\\DEEP\\setsound\r\n"
              "vrama zeph D:\\zeph C:\\GAMES\\ZEPH\\DEEP\r\n");
    // The recorder logs its working directory, which is the installation directory.
    EXPECT_EQ(calls(), "setsound|" + (root / "GAMES/ZEPH/DEEP") + "\n")
        << "the sound set-up runs once, in the installation directory";
}

// Started in a directory no drive holds, with no argument, from a place no drive holds either:
// both are said plainly before the installer's own message.
TEST_F(InstallProgramTest, StartedOffTheDrivesSaysSo) {
    TempDirectory away;
    // On this table C: is away's subdirectory c, so away itself is on no drive; D: is the root's
    // disc by absolute path.
    away.write("drives.ini", "C: c\nD: " + root / "disc" + "\n");
    fs::create_directories(away / "c");
    const ChildResult run = testing_support::runProgram(
        root / "BIN/install", {}, away.path(), {"DISPLAY", "WAYLAND_DISPLAY", "VRAMA_DRIVES"});
    EXPECT_EQ(run.errors, "install: the current directory " + away.path() +
                              " is on no drive of the drive table " + away / "drives.ini" +
                              "; working from C:\\ instead\n"
                              "install: the program's directory " +
                              root / "BIN" + " is on no drive of the drive table " +
                              away / "drives.ini" +
                              ", so the install.dat beside it cannot be named; give the "
                              "installation script as the argument\n");
    // As before: the program's host path read as a DOS path on this table's C:.
    EXPECT_TRUE(run.output.ends_with("\\BIN\\INSTALL.DAT' not found\n")) << run.output;
}

TEST_F(InstallProgramTest, APatternWithoutExtensionIsInstalledTwice) {
    root.write("disc/README", "read me");
    const ChildResult run = installScript("README C:\\ZEPH");
    EXPECT_EQ(run.output, "Installation successful\n");
    const std::string copy =
        "Copy file from D:\\README to C:\\ZEPH\\README\r\n"
        "File installed successfully\r\n";
    // A name without extension goes through the installer twice, so the log holds the same copy
    // twice.
    EXPECT_EQ(root.read("ZEPH/INSTALL.LOG"), copy + copy);
    EXPECT_EQ(root.read("ZEPH/README"), "read me");
}

TEST_F(InstallProgramTest, AWildcardExtensionCannotNameADecodedFile) {
    root.write("disc/DATA/X.BO_", literalStream("x"));
    // *.* matches X.BO_, but the decoded name keeps '*' as its extension. Only that file fails:
    // the exit code stays 0 and the batch file is still written.
    const ChildResult run = installScript("DATA\\*.* C:\\ZEPH");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "Destination file error\n");
    EXPECT_EQ(root.read("ZEPH/INSTALL.LOG"),
              "Decompress file from D:\\DATA\\X.BO_ to C:\\ZEPH\\X.*\r\n"
              "Destination file error\r\n");
    EXPECT_TRUE(fs::exists(root / "ZEPH/ZEPH.BAT")) << "the batch file is written all the same";
}

TEST_F(InstallProgramTest, AReadOnlyDestinationIsOverwritten) {
    root.write("disc/A.TXT", "new");
    root.write("ZEPH/A.TXT", "old and longer");
    // Owner and group may only read, yet the install replaces the file.
    fs::permissions(root / "ZEPH/A.TXT", fs::perms::owner_read | fs::perms::group_read);
    const ChildResult run = installScript("A.TXT C:\\ZEPH");
    EXPECT_EQ(run.output, "Installation successful\n");
    EXPECT_EQ(root.read("ZEPH/A.TXT"), "new");
}

TEST_F(InstallProgramTest, ATruncatedCompressedFileStopsTheInstaller) {
    // "abc" as literals is 27 bits plus the 15-bit end code, 6 bytes in all. Three bytes cut into
    // the third literal, so the decoder runs out of input.
    root.write("disc/DATA/B.BO_", literalStream("abc").substr(0, 3));
    const ChildResult run = installScript("DATA\\*.BOB C:\\ZEPH");
    EXPECT_EQ(run.exitCode, 255);
    EXPECT_EQ(run.output, "Fatal error: Fatal error in InputBit!\n");
    EXPECT_FALSE(fs::exists(root / "ZEPH/ZEPH.BAT"));
    EXPECT_EQ(calls(), "") << "no sound set-up after a fatal stop";
}

TEST_F(InstallProgramTest, APictureOfAnotherKindStopsBeforeAnyCopy) {
    TgaPicture picture;
    // Type 9 is refused while the picture is read, before any file is touched.
    picture.imageType = 9;
    root.write("install.tga", picture.bytes());
    root.write("disc/A.TXT", "a");
    const ChildResult run = installScript("A.TXT C:\\ZEPH");
    EXPECT_EQ(run.exitCode, 255);
    EXPECT_EQ(run.output, "Image type = \t\nImage type 9\n");
    EXPECT_TRUE(run.errors.ends_with("bad image type in .tga file \n")) << run.errors;
    EXPECT_FALSE(fs::exists(root / "ZEPH/A.TXT"));
}

// Started on the disc, as a player starts an installer from its drive, with the machine's drive
// table named (the one up the directories would mount other drives): it starts on D:\ and shows
// the disc's slide show (this one stops it, which shows it was read); files go to C:.
TEST_F(InstallProgramTest, StartedOnTheDiscItShowsTheDiscsSlides) {
    // The drive table passed by VRAMA_DRIVES puts C: on hd, while the installer starts in the disc
    // directory.
    root.write("machine.ini", "C: hd\nD: disc\n");
    fs::create_directories(root / "hd");
    root.write("disc/INSTALL.DAT", "A.TXT C:\\ZEPH");
    root.write("disc/A.TXT", "a");
    const auto installOnDisc = [&] {
        ::setenv("VRAMA_DRIVES", (root / "machine.ini").c_str(), 1);
        const ChildResult run =
            testing_support::runProgram(root / "BIN/install", {"D:\\INSTALL.DAT"}, root / "disc",
                                        {"DISPLAY", "WAYLAND_DISPLAY"});
        ::unsetenv("VRAMA_DRIVES");
        return run;
    };
    TgaPicture picture;
    picture.imageType = 9;
    root.write("disc/install.tga", picture.bytes());
    // This first run fails on the disc's picture, which proves the slide show was read from the
    // disc.
    const ChildResult stopped = installOnDisc();
    EXPECT_EQ(stopped.exitCode, 255);
    EXPECT_EQ(stopped.output, "Image type = \t\nImage type 9\n");

    fs::remove(root / "disc/install.tga");
    const ChildResult run = installOnDisc();
    EXPECT_EQ(run.output, "Installation successful\n") << run.errors;
    EXPECT_EQ(root.read("hd/ZEPH/A.TXT"), "a");
    EXPECT_EQ(calls(), "setsound|" + (root / "hd/ZEPH") + "\n");
    // Everything went to hd, and nothing landed beside the script on D:.
    EXPECT_FALSE(fs::exists(root / "disc/ZEPH")) << "nothing is written to the disc";
}

bool onPath(const char* program) {
    // command -v exits 0 only when the program is found, so system returns 0 exactly then.
    const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

TEST_F(InstallProgramTest, InAWindowAFatalMessageWaitsForAKey) {
    if (!onPath("xvfb-run") || !onPath("xdotool")) {
        GTEST_SKIP() << "needs xvfb-run and xdotool (scripts/install-dependencies installs them)";
    }
    // The X libraries keep memory to the end of the process; the installer's own memory is
    // leak-checked by the headless tests.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    TgaPicture picture;
    // A 16-bit picture is refused, which gives a fatal message for the window to show.
    picture.pixelBits = 16;
    root.write("install.tga", picture.bytes());
    root.write("disc/INSTALL.DAT", "");
    // xvfb-run -a picks a free display and runs the window script under it, with the installer and
    // its script as arguments.
    const ChildResult run = testing_support::runProgram(
        "/usr/bin/xvfb-run",
        {"-a", "-s", "-screen 0 1024x768x24", "/bin/bash", INSTALL_WINDOW_SCRIPT,
         root / "BIN/install", "D:\\INSTALL.DAT"},
        root.path(), {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    EXPECT_NE(run.output.find("status 255"), std::string::npos) << run.output;
    EXPECT_NE(run.errors.find("bad bits per pel in .tga file \n"), std::string::npos) << run.errors;
}

TEST_F(InstallProgramTest, FindsItsScriptFromTheCommandLineOrBesideItself) {
    struct Case {
        std::vector<std::string> arguments;
        std::string output;
    };
    // A named script is reported upper-cased. With no argument, or with two arguments, the
    // installer falls back to INSTALL.DAT beside itself, named C:\BIN. A missing script still
    // exits 0.
    const std::vector<Case> missing = {
        {{"D:\\nope.dat"}, "Data file 'D:\\NOPE.DAT' not found\n"},
        {{}, "Data file 'C:\\BIN\\INSTALL.DAT' not found\n"},
        {{"D:\\A.DAT", "D:\\B.DAT"}, "Data file 'C:\\BIN\\INSTALL.DAT' not found\n"},
    };
    root.write("disc/A.DAT", "");
    for (const Case& test : missing) {
        const ChildResult run = install(test.arguments);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.output, test.output);
    }
    EXPECT_FALSE(fs::exists(root / "ZEPH.BAT"));
    EXPECT_EQ(calls(), "");

    root.write("BIN/A.TXT", "a");
    // A lower-case install.dat beside the program is found by the DOS name.
    root.write("BIN/install.dat", "A.TXT C:\\ZEPH");
    EXPECT_EQ(install({}).output, "Installation successful\n");
    EXPECT_EQ(root.read("ZEPH/A.TXT"), "a");
}

TEST_F(InstallProgramTest, AScriptThatCannotBeReadInstallsNothing) {
    // A directory and a file without permissions both stand for scripts that cannot be read.
    fs::create_directories(root / "disc/DIR.DAT");
    root.write("disc/LOCKED.DAT", "A.TXT C:\\ZEPH");
    fs::permissions(root / "disc/LOCKED.DAT", fs::perms::none);
    root.write("disc/A.TXT", "a");
    for (const std::string name : {"DIR.DAT", "LOCKED.DAT"}) {
        // When the file is readable anyway, that case is skipped.
        if (name == "LOCKED.DAT" && std::ifstream(root / "disc/LOCKED.DAT").good()) {
            continue;  // the superuser reads it all the same
        }
        const ChildResult run = install({"D:\\" + name});
        EXPECT_EQ(run.exitCode, 0) << name;
        EXPECT_EQ(run.output, "Data file 'D:\\" + name + "' cannot be read\n");
    }
    EXPECT_FALSE(fs::exists(root / "ZEPH"));
    EXPECT_FALSE(fs::exists(root / "ZEPH.BAT"));
    EXPECT_EQ(calls(), "");
}

TEST_F(InstallProgramTest, AFileDecompressedOntoItselfIsKept) {
    const std::string packed = literalStream("abc");
    root.write("disc/A.BO_", packed);
    const ChildResult run = installScript("A.BO_ D:\\");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "Installation successful\n");
    EXPECT_EQ(root.read("disc/A.BO_"), packed);
}

// Each compressed file may copy bytes that an earlier one of the same run left in the window.
TEST_F(InstallProgramTest, TheDecodersWindowCarriesOverFromFileToFile) {
    root.write("disc/A.BO_", literalStream("hello"));
    // B.BO_ holds only a match, so its content can come only from the bytes A.BO_ left in the
    // window, starting at position 1.
    root.write("disc/B.BO_", matchStream(1, 5));
    const ChildResult run = installScript("A.BOB C:\\ZEPH B.BOB C:\\ZEPH");
    EXPECT_EQ(run.output, "Installation successful\n");
    EXPECT_EQ(root.read("ZEPH/A.BOB"), "hello");
    EXPECT_EQ(root.read("ZEPH/B.BOB"), "hello");
}

TEST_F(InstallProgramTest, AnEmptyScriptLeavesItsFilesInTheCurrentDirectory) {
    // A script of blanks installs nothing but still writes an empty log and the batch file into
    // the current directory C:\.
    const ChildResult run = installScript(" \r\n ");
    EXPECT_EQ(run.output, "Installation successful\n");
    EXPECT_EQ(root.read("INSTALL.LOG"), "");
    EXPECT_TRUE(fs::exists(root / "ZEPH.BAT"));
}

TEST_F(InstallProgramTest, TheBatchFileRunsTheSoundSetUpOnceThenTheGame) {
    root.write("disc/A.TXT", "a");
    ASSERT_EQ(installScript("A.TXT C:\\GAMES\\ZEPH").output, "Installation successful\n");
    copyProgram(DOSRUN_BINARY, "dosrun");
    // A recorder stands in for vrama so the game's start is logged too.
    copyProgram(RECORDER_BINARY, "vrama");
    const std::string target = root / "GAMES/ZEPH";
    // Played from the installation directory with the table that made C:, two directories up.
    fs::remove(root / "BIN/calls.txt");

    // zeph.bat is found in the installation directory; echo off keeps the output empty.
    ChildResult run = testing_support::runProgram(root / "BIN/dosrun", {"zeph.bat"}, target);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "") << "echo is off";
    EXPECT_EQ(calls(),
              "setsound|" + target + "\n" + "vrama|" + target + "|zeph|D:\\zeph|C:\\GAMES\\ZEPH\n");

    fs::remove(root / "BIN/calls.txt");
    // DIG.INI in upper case satisfies the batch file's dig.ini test, so setsound is skipped; ZEPH
    // without an extension still finds the batch file.
    root.write("GAMES/ZEPH/DIG.INI", "");
    run = testing_support::runProgram(root / "BIN/dosrun", {"ZEPH"}, target);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(calls(), "vrama|" + target + "|zeph|D:\\zeph|C:\\GAMES\\ZEPH\n");

    // An unknown command gives exit code 1 and the DOS message.
    run = testing_support::runProgram(root / "BIN/dosrun", {"nosuch"}, target);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "Bad command or file name\n");
}

}  // namespace
}  // namespace install

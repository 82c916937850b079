// The installer's reading of its script and where its sound set-up leaves the user.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "install/source/installer.h"
#include "platform/dos/command_interpreter.h"
#include "tests/install/install_fixture.h"

namespace install {
namespace {

using InstallerTest = InstallTest;

// Collects each FileName's pathname in list order, so that whole lists compare as plain strings in
// EXPECT_EQ; an empty list gives an empty vector.
std::vector<std::string> pathnames(const BC_TUnbounded<FileName>& names) {
    std::vector<std::string> result;
    for (std::uint32_t i = 0; i < names.length(); ++i) {
        result.push_back(names[i].pathname());
    }
    return result;
}

TEST_F(InstallerTest, ScriptTokensPairUpWhateverTheLayout) {
    changeTo("C:\\");
    // Tokens are split by CR LF, a blank line, spaces, tab, vertical tab and form feed, and pair
    // up in order as source then destination: "a.bob" with "C:\ZEPH" and "B\*.*" with "d:\x",
    // while "E" is left alone. Sources resolve against the script's directory D:\DISC and come
    // back upper-cased.
    d.write("DISC/INSTALL.DAT", "a.bob C:\\ZEPH\r\n\r\n  B\\*.*\t\vd:\\x\fE");
    const Installer installer(FileName("D:\\DISC\\INSTALL.DAT"));
    EXPECT_EQ(pathnames(installer.sources()),
              (std::vector<std::string>{"D:\\DISC\\A.BOB", "D:\\DISC\\B\\*.*", "D:\\DISC\\E"}));
    EXPECT_EQ(pathnames(installer.destinations()),
              (std::vector<std::string>{"C:\\ZEPH", "D:\\X", "C:\\"}))
        << "an odd token out goes to the current directory";
}

// The script is a text file: the end-of-file mark 1Ah ends it wherever it comes.
TEST_F(InstallerTest, TheEndOfFileMarkEndsTheScript) {
    changeTo("C:\\");
    const struct {
        std::string script;
        std::vector<std::string> sources;
        std::vector<std::string> destinations;
    } cases[] = {
        {"A.BOB C:\\ZEPH\x1a\r\nB.BOB D:\\X\r\n", {"D:\\A.BOB"}, {"C:\\ZEPH"}},
        {"A.BOB C:\\ZEPH\r\n\x1a", {"D:\\A.BOB"}, {"C:\\ZEPH"}},
        {"\x1a A.BOB C:\\ZEPH", {"D:\\"}, {"C:\\"}},
    };
    for (const auto& test : cases) {
        d.write("INSTALL.DAT", test.script);
        const Installer installer(FileName("D:\\INSTALL.DAT"));
        EXPECT_EQ(pathnames(installer.sources()), test.sources) << test.script;
        EXPECT_EQ(pathnames(installer.destinations()), test.destinations) << test.script;
    }
}

// Checked before the installer starts too; a script that goes away meanwhile is no success.
TEST_F(InstallerTest, AScriptThatCannotBeReadIsASourceError) {
    changeTo("C:\\");
    // A directory at the script's path lets the name exist while reading it as a file fails, so
    // install() reaches its own read of the script.
    std::filesystem::create_directories(d / "INSTALL.DAT");
    Installer installer(FileName("D:\\INSTALL.DAT"));
    installer.install();
    EXPECT_EQ(installer.resultMessage(), "Source error");
}

TEST_F(InstallerTest, SoundSetUpRunsInTheFirstDestinationAndStaysThere) {
    changeTo("C:\\");
    d.write("INSTALL.DAT", "X D:\\GAMES\\ZEPH");
    // An empty directory as the program path means the sound utility cannot be found.
    const TempDirectory noPrograms;
    platform::dos::CommandInterpreter commands(*files, noPrograms.path(), out);
    // With this interpreter in the platform context, the installer's commands run through it and
    // print to `out`.
    platform::context().commands = &commands;
    Installer installer(FileName("D:\\INSTALL.DAT"));
    installer.install();
    installer.runSoundSetup();
    EXPECT_EQ(out.text(), "Bad command or file name\n") << "a missing utility is not fatal";
    // 3 is drive D here, counting A as 0, and D is the drive of the first destination.
    EXPECT_EQ(files->currentDrive(), 3);
    std::string directory;
    files->currentDirectory(-1, directory);
    EXPECT_EQ(directory, "GAMES\\ZEPH");
    EXPECT_EQ(installer.resultMessage(), "Installation successful");
}

TEST_F(InstallerTest, AFileInstalledOntoItselfIsKept) {
    changeTo("C:\\");
    // The script sits in D:\, so D:\A.TXT is copied onto itself.
    d.write("INSTALL.DAT", "A.TXT d:\\");
    d.write("a.txt", "keep me");
    Installer installer(FileName("D:\\INSTALL.DAT"));
    installer.install();
    EXPECT_EQ(installer.resultMessage(), "Installation successful");
    EXPECT_EQ(d.read("a.txt"), "keep me");
}

}  // namespace
}  // namespace install

// The command interpreter: which programs a command reaches, the batch language, and where the
// programs it starts run.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/dos/command_interpreter.h"
#include "platform/dos/file_system.h"
#include "tests/support/temp_directory.h"

namespace platform::dos {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDirectory;

class CommandInterpreterTest : public ::testing::Test {
  protected:
    CommandInterpreterTest() {
        fs::create_directories(programs / "x");
        fs::copy_file(RECORDER_BINARY, programs / "tool");
        drives.mount('C', disk.path());
        files = std::make_unique<FileSystem>(drives);
        commands = std::make_unique<CommandInterpreter>(*files, programs.path(), output);
    }
    std::string takeCalls() {
        std::string calls = programs.read("calls.txt");
        fs::remove(programs / "calls.txt");
        return calls;
    }

    TempDirectory programs;
    TempDirectory disk;
    DriveTable drives;
    std::unique_ptr<FileSystem> files;
    CapturedConsole output;
    std::unique_ptr<CommandInterpreter> commands;
};

TEST_F(CommandInterpreterTest, CommandsReachOnlyTheProgramsBesideTheInterpreter) {
    struct Case {
        std::string line;
        std::string arguments;  // as recorded after the working directory; "-" for not run
        int status;
    };
    const std::vector<Case> cases = {
        {"tool a  b", "|a|b", 0},
        {"C:\\ANY\\WHERE\\TOOL.EXE x", "|x", 0},
        {"  TOOL", "", 0},
        {"tool.txt", "-", CommandInterpreter::kNotFound},
        {"to;ol", "-", CommandInterpreter::kNotFound},
        {"x", "-", CommandInterpreter::kNotFound},  // a directory is no program
        {"missing", "-", CommandInterpreter::kNotFound},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.line);
        output = CapturedConsole();
        EXPECT_EQ(commands->run(test.line), test.status);
        if (test.arguments == "-") {
            EXPECT_EQ(output.text(), "Bad command or file name\n");
            EXPECT_EQ(takeCalls(), "");
        } else {
            EXPECT_EQ(output.text(), "");
            EXPECT_EQ(takeCalls(), "tool|" + disk.path() + test.arguments + "\n");
        }
    }
}

// Installed on a Linux system the programs carry the package's prefix (vrama-setsound), while
// games and their batch files name them as on DOS; a program under the DOS name comes first.
TEST_F(CommandInterpreterTest, CommandsReachTheProgramsUnderThePackagesNames) {
    fs::copy_file(RECORDER_BINARY, programs / "vrama-setsound");
    fs::copy_file(RECORDER_BINARY, programs / "vrama-tool");
    EXPECT_EQ(commands->run("C:\\ZEPH\\SETSOUND.EXE x"), 0);
    EXPECT_EQ(takeCalls(), "vrama-setsound|" + disk.path() + "|x\n");
    EXPECT_EQ(commands->run("tool"), 0);
    EXPECT_EQ(takeCalls(), "tool|" + disk.path() + "\n");
}

TEST_F(CommandInterpreterTest, BatchFilesRunLineByLineInTheCurrentDirectory) {
    disk.write("SUB/F.TXT", "");
    disk.write("SUB/GO.BAT",
               "echo on\r\ntool 1\r\n@tool 2\r\nrem tool 3\r\n"
               "if exist C:\\SUB\\f.txt tool 4\r\nif not exist F.TXT tool 5\r\n"
               "@echo off\r\ntool 6\r\n\x1atool 7\r\n");
    ASSERT_EQ(files->changeDirectory("C:\\SUB"), Error::none);
    EXPECT_EQ(commands->run("go"), 0);
    const std::string here = disk / "SUB";
    EXPECT_EQ(takeCalls(), "tool|" + here + "|1\ntool|" + here + "|2\ntool|" + here + "|4\ntool|" +
                               here + "|6\n");
    EXPECT_EQ(output.text(),
              "echo on\ntool 1\nrem tool 3\nif exist C:\\SUB\\f.txt tool 4\n"
              "if not exist F.TXT tool 5\n");
}

TEST_F(CommandInterpreterTest, ABatchFileCallingItselfEnds) {
    disk.write("LOOP.BAT", "@LOOP\r\n");
    EXPECT_EQ(commands->run("C:\\LOOP.BAT"), CommandInterpreter::kNotFound);
    EXPECT_EQ(output.text(), "Bad command or file name\n");
}

// A program started on another drive still sees the interpreter's drives, not the table (or
// none) its own start directory would give it.
TEST_F(CommandInterpreterTest, ProgramsGetTheInterpretersDriveTable) {
    programs.write("drivesof", "#!/bin/sh\nprintf '%s' \"${VRAMA_DRIVES-unset}\" > \"$0.txt\"\n");
    fs::permissions(programs / "drivesof", fs::perms::owner_all);
    disk.write("drives.ini", "D: disc\n");
    disk.write("disc/drives.ini", "D: elsewhere\n");
    std::string error;
    const auto table = DriveTable::load(disk.path(), error);
    ASSERT_TRUE(table) << error;
    FileSystem onD(*table);
    CommandInterpreter fromD(onD, programs.path(), output);
    ASSERT_EQ(onD.setCurrentDrive(3), Error::none);
    EXPECT_EQ(fromD.run("drivesof"), 0);
    EXPECT_EQ(programs.read("drivesof.txt"), disk / "drives.ini");

    // A standard table goes on as the standard table: set, and empty.
    EXPECT_EQ(commands->run("drivesof"), 0);
    EXPECT_EQ(programs.read("drivesof.txt"), "");
}

}  // namespace
}  // namespace platform::dos

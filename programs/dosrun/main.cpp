// dosrun COMMAND [ARGUMENTS...]: runs a batch file such as zeph.bat, or a program, through the
// command interpreter, with the drive table of the current directory (see DriveTable::find).
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/console/console.h"
#include "platform/dos/command_interpreter.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/file_system.h"
#include "platform/dos/program_location.h"

namespace {

// Writes the long help to standard output, with the program's base name put in for %s.
void printHelp(const char* program) {
    std::printf(
        "Runs a batch file such as zeph.bat, or a program, the way the DOS command interpreter "
        "would, with the drive table of the current directory.\n"
        "Usage: %s COMMAND [ARGUMENTS...]\n"
        "\n"
        "The programs a command names (vrama, setsound) are the ones beside this program, "
        "whatever drive and directory the command gives, under that name or as vrama-NAME "
        "(vrama-setsound); nothing goes through a shell.\n"
        "\n"
        "Exit status: that of the last program run, 1 after \"Bad command or file name\", 2 for "
        "a missing command.\n",
        program);
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string_view program = argc > 0 ? std::string_view(argv[0]) : "dosrun";
    // With no slash, rfind returns npos and npos + 1 wraps to 0, so the whole name is kept:
    // "./bin/dosrun" becomes "dosrun", and "dosrun" stays "dosrun".
    const std::string name(program.substr(program.rfind('/') + 1));
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s COMMAND [ARGUMENTS...]   (e.g. %s zeph.bat)\n",
                     name.c_str(), name.c_str());
        // Status 2 for a missing command, as the help text promises.
        return 2;
    }
    // No DOS command is named "--help": the option cannot hide one.
    if (std::string_view(argv[1]) == "--help" && argc == 2) {
        // Only a lone --help prints help. "--help X" goes to the interpreter as a command line.
        printHelp(name.c_str());
        return 0;
    }
    std::string error;
    // The drive table is looked up from the current directory. If none can be built, nothing runs
    // and the status is 1.
    const auto drives = platform::dos::DriveTable::find(".", error);
    if (!drives) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
        return 1;
    }
    platform::dos::FileSystem files(*drives);
    if (const std::string notice = platform::dos::startedOffTheDrivesNotice(files);
        !notice.empty()) {
        // The notice is only a warning; the command still runs.
        std::fprintf(stderr, "%s: %s\n", name.c_str(), notice.c_str());
    }
    platform::TerminalConsole out;
    platform::dos::CommandInterpreter commands(files, platform::dos::executableDirectory(), out);
    // The arguments are joined with single spaces into one DOS command line. An argument that
    // contains spaces therefore becomes several words, and no quoting is kept.
    std::string line = argv[1];
    for (int i = 2; i < argc; ++i) {
        line += ' ';
        line += argv[i];
    }
    // The exit status is whatever the interpreter's run returns.
    return commands.run(line);
}

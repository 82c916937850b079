// dosrun COMMAND [ARGUMENTS...]: runs a batch file such as zeph.bat, or a program, through the
// command interpreter, with the drive table of the current directory (see DriveTable::find).
#include <cstdio>
#include <string>

#include "platform/console/console.h"
#include "platform/dos/command_interpreter.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/file_system.h"
#include "platform/dos/program_location.h"

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: dosrun COMMAND [ARGUMENTS...]   (e.g. dosrun zeph.bat)\n");
        return 2;
    }
    std::string error;
    const auto drives = platform::dos::DriveTable::find(".", error);
    if (!drives) {
        std::fprintf(stderr, "dosrun: %s\n", error.c_str());
        return 1;
    }
    platform::dos::FileSystem files(*drives);
    if (const std::string notice = platform::dos::startedOffTheDrivesNotice(files);
        !notice.empty()) {
        std::fprintf(stderr, "dosrun: %s\n", notice.c_str());
    }
    platform::TerminalConsole out;
    platform::dos::CommandInterpreter commands(files, platform::dos::executableDirectory(), out);
    std::string line = argv[1];
    for (int i = 2; i < argc; ++i) {
        line += ' ';
        line += argv[i];
    }
    return commands.run(line);
}

#pragma once
// The command interpreter: runs a command line as DOS would, either a batch file (the part of the
// batch language an installer writes: "@", "echo off", "rem", "if [not] exist NAME COMMAND", and
// programs with arguments) or a program. The system's programs (vrama, setsound, ...) are the host
// programs that lie beside the running one: a command names one by its last path component,
// whatever drive and directory it gives, and reaches it under that name or, as installed on a
// Linux system, with the prefix "vrama-". No text ever reaches a host shell.

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Console;
}

namespace platform::dos {

class FileSystem;

class CommandInterpreter {
  public:
    // What a command that cannot be found ends with.
    static constexpr int kNotFound = 1;
    // A program the command names is looked for under that name, then under this prefix and the
    // name (setsound, then vrama-setsound): the names the programs are installed under.
    static constexpr std::string_view kInstalledPrefix = "vrama-";

    // Programs are looked for in the host directory `programDirectory`; messages go to `output`.
    CommandInterpreter(FileSystem& files, std::string programDirectory, Console& output);

    // Runs one command line and returns the exit status of the last program it ran (0 when it
    // ran none), or kNotFound after "Bad command or file name". Programs start in the host
    // directory of the current DOS directory, read the interpreter's drive table whatever drive
    // that is on, and are waited for.
    int run(std::string_view commandLine);

  private:
    int runBatchFile(const std::string& path);
    int runProgram(const std::string& command, const std::vector<std::string>& arguments);
    // The batch file a command names, if it names one that exists.
    bool findBatchFile(const std::string& command, std::string& path);
    std::string hostCurrentDirectory() const;

    FileSystem& files_;
    std::string programDirectory_;
    Console& output_;
    bool echo_ = true;
    int depth_ = 0;
};

}  // namespace platform::dos

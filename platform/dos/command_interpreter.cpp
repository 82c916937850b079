/*
 * Interprets DOS command lines. run splits a line into blank-separated words and handles rem, echo
 * and if exist itself. It passes anything else to findBatchFile and runBatchFile, or else to
 * runProgram. runBatchFile feeds each of its lines back to run, so batch files and if commands
 * nest through recursion bounded by depth_. echo_ is shared by all levels and put back when a
 * batch file ends. runProgram maps the command's last name onto a host executable in the program
 * directory and waits for it, started in the host directory of the current DOS directory.
 */
#include "platform/dos/command_interpreter.h"

#include <cctype>

#include "platform/console/console.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/file_system.h"
#include "platform/dos/host_process.h"

namespace platform::dos {

namespace {

// Batch files are small; a larger one is not one the installer wrote.
constexpr std::uint32_t kLargestBatchFile = 64 * 1024;
// A batch file that runs itself would otherwise never end.
constexpr int kDeepestNesting = 8;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Blanks are spaces and tabs only, with no quoting, so "  a  b" gives a and b.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> result;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) {
            ++i;
        }
        if (i > start) {
            result.emplace_back(line.substr(start, i - start));
        }
    }
    return result;
}

std::string lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return result;
}

// The command line after its first `count` words.
std::string_view afterWords(std::string_view line, int count) {
    // Blanks after the last skipped word stay. "echo  hi" with count 1 leaves "  hi", and run's
    // echo drops only the first blank, printing " hi".
    std::size_t i = 0;
    for (int word = 0; word < count; ++word) {
        while (i < line.size() && isBlank(line[i])) {
            ++i;
        }
        while (i < line.size() && !isBlank(line[i])) {
            ++i;
        }
    }
    return line.substr(i);
}

// The last path component of a command, without a program extension: "C:\ZEPH\SETSOUND.EXE"
// names "setsound".
std::string programName(std::string_view command) {
    const std::size_t cut = command.find_last_of("\\/:");
    // A command with no separator is its own name. "C:\" leaves an empty name, which passes the
    // character check and is rejected by runProgram.
    std::string name = lower(cut == std::string_view::npos ? command : command.substr(cut + 1));
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) {
        const std::string extension = name.substr(dot);
        // Any other extension means no program, so README.TXT gives an empty name. A.B.EXE leaves
        // a.b, which the character check rejects.
        if (extension != ".exe" && extension != ".com") {
            return {};
        }
        name.resize(dot);
    }
    for (const char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') {
            return {};  // only plain names: a command cannot reach outside the program directory
        }
    }
    return name;
}

bool hasExtension(std::string_view command) {
    const std::size_t cut = command.find_last_of("\\/:");
    const std::string_view last = cut == std::string_view::npos ? command : command.substr(cut + 1);
    return last.find('.') != std::string_view::npos;
}

bool readWhole(FileSystem& files, const std::string& path, std::string& text) {
    Handle handle = 0;
    if (files.open(path, OpenMode::read, handle) != Error::none) {
        return false;
    }
    std::uint32_t size = 0;
    // A file longer than kLargestBatchFile is refused unread; the handle is closed either way.
    bool good = files.length(handle, size) == Error::none && size <= kLargestBatchFile;
    if (good) {
        text.resize(size);
        std::uint32_t read = 0;
        good = files.read(handle, text.data(), size, read) == Error::none;
        text.resize(read);
    }
    files.close(handle);
    return good;
}

}  // namespace

CommandInterpreter::CommandInterpreter(FileSystem& files, std::string programDirectory,
                                       Console& output)
    : files_(files), programDirectory_(std::move(programDirectory)), output_(output) {}

int CommandInterpreter::run(std::string_view commandLine) {
    std::vector<std::string> parts = words(commandLine);
    if (parts.empty()) {
        return 0;
    }
    const std::string keyword = lower(parts[0]);
    if (keyword == "rem") {
        return 0;
    }
    if (keyword == "echo") {
        // Only exactly "echo on" or "echo off" switches echoing; "echo off now" is printed
        // instead.
        if (parts.size() == 2 && (lower(parts[1]) == "off" || lower(parts[1]) == "on")) {
            echo_ = lower(parts[1]) == "on";
        } else {
            std::string_view text = afterWords(commandLine, 1);
            if (!text.empty()) {
                // Drops the one blank that separates echo from its text, so a bare echo prints an
                // empty line.
                text.remove_prefix(1);
            }
            output_.write(std::string(text) + "\n");
        }
        return 0;
    }
    if (keyword == "if") {
        const bool negated = parts.size() > 1 && lower(parts[1]) == "not";
        const int first = negated ? 2 : 1;
        // "if not exist A.DAT GO" has five words, the least allowed when first is 2.
        if (static_cast<int>(parts.size()) < first + 3 || lower(parts[first]) != "exist") {
            output_.write("Syntax error\n");
            return kNotFound;
        }
        std::uint8_t attributes = 0;
        const bool exists = files_.getAttributes(parts[first + 1], attributes) == Error::none;
        // The condition holds when exists differs from negated; otherwise the line does nothing
        // and yields 0.
        if (exists == negated) {
            return 0;
        }
        // The rest of the line runs as a full command, so it may be another if or a batch file.
        return run(afterWords(commandLine, first + 2));
    }
    std::string batch;
    if (findBatchFile(parts[0], batch)) {
        return runBatchFile(batch);
    }
    return runProgram(parts[0], parts);
}

bool CommandInterpreter::findBatchFile(const std::string& command, std::string& path) {
    const std::string name = lower(command);
    std::string candidate;
    // "GO.BAT" is taken as named, "GO" becomes GO.BAT, and "SETUP.EXE" is left for runProgram.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".bat") == 0) {
        candidate = command;
    } else if (!hasExtension(command)) {
        candidate = command + ".BAT";
    } else {
        return false;
    }
    std::uint8_t attributes = 0;
    if (files_.getAttributes(candidate, attributes) != Error::none ||
        (attributes & attribute::directory) != 0) {
        return false;
    }
    path = candidate;
    return true;
}

int CommandInterpreter::runBatchFile(const std::string& path) {
    std::string text;
    // Hitting the nesting limit is reported like a missing file, which stops a batch file that
    // calls itself after eight levels.
    if (depth_ >= kDeepestNesting || !readWhole(files_, path, text)) {
        output_.write("Bad command or file name\n");
        return kNotFound;
    }
    if (const std::size_t end = text.find('\x1a'); end != std::string::npos) {
        text.resize(end);  // Ctrl-Z ends a DOS text file
    }
    ++depth_;
    const bool echoBefore = echo_;
    int status = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        // Lines end at LF. A CR before the LF is dropped below, and the last line may lack an LF.
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        bool quiet = false;
        if (!line.empty() && line.front() == '@') {
            quiet = true;
            line.remove_prefix(1);
        }
        // Blank lines, and a lone @, neither echo nor change the status.
        if (words(line).empty()) {
            continue;
        }
        if (echo_ && !quiet) {
            output_.write(std::string(line) + "\n");
        }
        status = run(line);
    }
    // Restoring echo_ keeps an echo off inside this file from silencing its caller.
    echo_ = echoBefore;
    --depth_;
    return status;
}

int CommandInterpreter::runProgram(const std::string& command,
                                   const std::vector<std::string>& arguments) {
    const std::string name = programName(command);
    std::string program = programDirectory_ + "/" + name;
    // Installed for every user of a Linux system the programs carry the package's prefix, so that
    // "setsound" says whose it is; games and their batch files still name them as on a disc.
    if (!name.empty() && !host::isExecutableFile(program)) {
        // Reached only when the plain name is not executable; the prefixed name is then tried.
        program = programDirectory_ + "/" + std::string(kInstalledPrefix) + name;
    }
    if (name.empty() || programDirectory_.empty() || !host::isExecutableFile(program)) {
        output_.write("Bad command or file name\n");
        return kNotFound;
    }
    std::vector<std::string> argv = arguments;
    argv[0] = name;
    // The program may start on any drive; it reads the drive table this interpreter has, not
    // whatever table its start directory would lead it to.
    const std::string drives = std::string(kDriveTableVariable) + "=" + files_.drives().source();
    const int status = host::runAndWait(program, argv, hostCurrentDirectory(), {drives});
    // A negative status means the program did not run, and it is reported like a missing program.
    if (status < 0) {
        output_.write("Bad command or file name\n");
        return kNotFound;
    }
    return status;
}

std::string CommandInterpreter::hostCurrentDirectory() const {
    std::string directory;
    if (files_.currentDirectory(-1, directory) != Error::none) {
        return {};
    }
    // Drive 2 with directory ZEPH gives C:\ZEPH, which is then mapped to a host path; any failure
    // yields an empty string.
    const std::string dosPath =
        std::string(1, static_cast<char>('A' + files_.currentDrive())) + ":\\" + directory;
    std::string host;
    if (files_.hostPath(dosPath, host) != Error::none) {
        return {};
    }
    return host;
}

}  // namespace platform::dos

/*
 * Turns failed contract checks into reports. The source path is reduced to a module name, and the
 * message is written with a time stamp to assert.log when that file can be opened. It is printed
 * as an error whether or not the log opened, and the program then ends with the fatal status. The
 * table maps the installer's file base names to the module names used in reports.
 */
#include "install/source/contract.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "install/source/output.h"
#include "install/source/stream.h"
#include "platform/dos/file_system.h"
#include "platform/program_end.h"

namespace install {

namespace {

struct ModuleOf {
    std::string_view file;  // without directories and extension
    const char* module;
};

constexpr ModuleOf kModules[] = {
    {"installer", "install"},
    {"installer_setup", "install"},
    {"install_main", "install"},
    {"file_transfer", "install"},
    {"decompress", "install"},
    {"result_codes", "install"},
    {"file_processor", "fileproc"},
    {"file_name", "fileproc"},
    {"file_metrics", "fileproc"},
    {"slide_show", "bitmaps"},
    {"bitmap", "tga"},
    {"checked_string", "string"},
    {"const_string", "conststr"},
    {"tokeniser", "tokenisr"},
    {"stream", "stdio"},
    {"output", "stdio"},
    {"contract", "stdio"},
    {"unbounded_sequence", "usequenc"},
    {"palette", "palette"},
    {"bit_block", "bitblock"},
    {"colour", "colour"},
};

// The 26-character form of a date and time, e.g. "Wed Jan 02 02:03:55 1980\n".
std::string timeStamp() {
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const platform::dos::DateTime now = platform::dos::FileSystem::now();
    // The modulo keeps both indexes in range: a month numbered 1 to 12 maps to 0 to 11, so 1 gives
    // "Jan" because (1 + 11) % 12 is 0, and 12 gives "Dec" because 23 % 12 is 11.
    return format("%s %s %02d %02d:%02d:%02d %d\n", days[now.dayOfWeek % 7],
                  months[(now.month + 11) % 12], now.day, now.hour, now.minute, now.second,
                  now.year);
}

[[noreturn]] void report(const std::string& first, const std::string& second) {
    Stream log;
    // A log that cannot be opened does not stop the report; the message still goes to the error
    // output.
    if (log.open("assert.log", StreamMode::writeText)) {
        log.write(timeStamp());
        log.write(first + "\n");
        log.write(second);
        log.close();
    }
    printError(first + "\n\n" + second);
    // A failed check is a failure of the run, never its success.
    platform::endProgram(kFatalExitStatus);
}

}  // namespace

std::string moduleName(std::string_view path) {
    std::string_view name = path;
    // Strips directories at either kind of separator, then everything from the first dot. For
    // example, "install/source/file_name.cpp" becomes "file_name", and the table maps that to
    // "fileproc".
    if (const std::size_t slash = name.find_last_of("/\\"); slash != std::string_view::npos) {
        name.remove_prefix(slash + 1);
    }
    if (const std::size_t dot = name.find('.'); dot != std::string_view::npos) {
        name = name.substr(0, dot);
    }
    for (const ModuleOf& entry : kModules) {
        if (entry.file == name) {
            return entry.module;
        }
    }
    return std::string(name);
}

void assertionFailed(const char* expression, const char* sourceFile, std::uint32_t line) {
    // The second part is empty here, so the printed message is the first line followed by two
    // newlines.
    report(format("Assertion failed: %s, file %s, line %u", expression,
                  moduleName(sourceFile).c_str(), line),
           {});
}

void invariantFailed(const char* expression, const char* sourceFile, std::uint32_t line,
                     const char* callingFile, std::uint32_t callingLine) {
    report(format("Invariant failed: %s, file %s, line %u", expression,
                  moduleName(sourceFile).c_str(), line),
           format("Called from file %s, line %u\n", moduleName(callingFile).c_str(), callingLine));
}

}  // namespace install

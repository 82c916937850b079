#include "install/source/contract.h"

#include <cstdlib>
#include <string>

#include "install/source/output.h"
#include "install/source/stream.h"
#include "platform/dos/file_system.h"
#include "platform/program_end.h"

namespace install {

namespace {

// The 26-character form of a date and time, e.g. "Wed Jan 02 02:03:55 1980\n".
std::string timeStamp() {
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const platform::dos::DateTime now = platform::dos::FileSystem::now();
    return format("%s %s %02d %02d:%02d:%02d %d\n", days[now.dayOfWeek % 7],
                  months[(now.month + 11) % 12], now.day, now.hour, now.minute, now.second,
                  now.year);
}

[[noreturn]] void report(const std::string& first, const std::string& second) {
    Stream log;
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

void assertionFailed(const char* expression, const char* module, std::uint32_t line) {
    report(format("Assertion failed: %s, file %s, line %u", expression, module, line), {});
}

void invariantFailed(const char* expression, const char* module, std::uint32_t line,
                     const char* callingModule, std::uint32_t callingLine) {
    report(format("Invariant failed: %s, file %s, line %u", expression, module, line),
           format("Called from file %s, line %u\n", callingModule, callingLine));
}

}  // namespace install

/*
 * Formats printf-style text into a string and writes it to the platform console, or to standard
 * output when there is no console. fatalError adds a prefix and ends the program with status 255.
 */
#include "install/lzss/messages.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/console/console.h"
#include "platform/context.h"
#include "platform/program_end.h"

namespace install::lzss {

namespace {

std::string formatted(const char* format, std::va_list arguments) {
    std::va_list measuring;
    va_copy(measuring, arguments);
    // The text is measured first on a copy of the arguments, because a va_list can be walked only
    // once; an empty or failed format gives an empty string.
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length <= 0) {
        return {};
    }
    // This leaves room for the terminating null that vsnprintf writes; the resize drops it again.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, arguments);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void writeOut(const std::string& text) {
    if (platform::Console* console = platform::context().console) {
        console->write(text);
    } else {
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
    }
}

}  // namespace

void fatalError(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const std::string message = formatted(format, arguments);
    va_end(arguments);
    writeOut("Fatal error: " + message);
    platform::endProgram(255);
}

void printMessage(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const std::string message = formatted(format, arguments);
    va_end(arguments);
    writeOut(message);
}

void reportUnknownArguments(std::span<const char* const> extraArguments) {
    for (const char* argument : extraArguments) {
        printMessage("Unknown argument: %s\n", argument);
    }
}

}  // namespace install::lzss

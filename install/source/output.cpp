/*
 * Writes text to the platform's standard output and standard error consoles, and builds
 * printf-style strings. printOut writes nothing when there is no console, and printError falls
 * back to printOut. format gathers its arguments for formatList, which measures the text first and
 * then formats it.
 */
#include "install/source/output.h"

#include <cstdio>

#include "platform/console/console.h"
#include "platform/context.h"

namespace install {

void printOut(std::string_view text) {
    if (platform::Console* console = platform::context().console) {
        console->write(text);
    }
}

void printError(std::string_view text) {
    if (platform::Console* errors = platform::context().errors) {
        errors->write(text);
    } else {
        printOut(text);
    }
}

std::string formatList(const char* pattern, std::va_list arguments) {
    std::va_list copy;
    // Measuring consumes a va_list, so it works on a copy and leaves the original for the second
    // pass.
    va_copy(copy, arguments);
    const int size = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    if (size <= 0) {
        return {};
    }
    // The extra byte takes vsnprintf's terminating null, which the resize drops.
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), pattern, arguments);
    text.resize(static_cast<std::size_t>(size));
    return text;
}

std::string format(const char* pattern, ...) {
    std::va_list arguments;
    va_start(arguments, pattern);
    std::string text = formatList(pattern, arguments);
    va_end(arguments);
    return text;
}

}  // namespace install

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/console/console.h"
#include "platform/context.h"

namespace platform {

void TerminalConsole::write(std::string_view text) {
    std::fflush(nullptr);  // keep order with anything a library printed through stdio
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(descriptor_, p, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;  // nobody to tell: the terminal itself is gone
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

void reportProblem(std::string_view line) {
    static TerminalConsole standardError(STDERR_FILENO);
    Console& errors = context().errors != nullptr ? *context().errors : standardError;
    errors.write(line);
    errors.write("\n");
}

}  // namespace platform

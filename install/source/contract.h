#pragma once
// Design by contract for the installer: every precondition, postcondition and invariant is a
// condition with the text it is reported by. A failed one is written to "assert.log" in the
// current directory and to standard error, with the module and line of the check, and ends the
// installer with its fatal status.

#include <cstdint>
#include <source_location>

namespace install {

// The installer's status for every stop it cannot go on from.
inline constexpr int kFatalExitStatus = 255;

[[noreturn]] void assertionFailed(const char* expression, const char* module, std::uint32_t line);
[[noreturn]] void invariantFailed(const char* expression, const char* module, std::uint32_t line,
                                  const char* callingModule, std::uint32_t callingLine);

// The file name of a source path, without its directories: the module a check is reported from.
constexpr const char* moduleName(const char* path) {
    const char* name = path;
    for (const char* p = path; *p != '\0'; ++p) {
        if (*p == '/' || *p == '\\') {
            name = p + 1;
        }
    }
    return name;
}

// Checks `condition`, reported by `text` (the condition as it reads in the module's contract).
inline void require(bool condition, const char* text,
                    std::source_location where = std::source_location::current()) {
    if (!condition) {
        assertionFailed(text, moduleName(where.file_name()), where.line());
    }
}

// Checks an object's invariant at `where`, on behalf of the operation called from `caller`.
inline void requireInvariant(bool holds, std::source_location caller,
                             std::source_location where = std::source_location::current()) {
    if (!holds) {
        invariantFailed("invariant()", moduleName(where.file_name()), where.line(),
                        moduleName(caller.file_name()), caller.line());
    }
}

}  // namespace install

#pragma once
// Design by contract for the installer: every precondition, postcondition and invariant is a
// condition with the text it is reported by. A failed one is written to "assert.log" in the
// current directory and to standard error, with the module and line of the check, and ends the
// installer with its fatal status.

#include <cstdint>

namespace install {

// Where a check is written, as SourceLocation gives it; clang 14 with this standard
// library has no SourceLocation, while both compilers have the builtins.
class SourceLocation {
  public:
    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            std::uint32_t line = __builtin_LINE()) {
        return SourceLocation(file, line);
    }
    constexpr const char* file_name() const { return file_; }
    constexpr std::uint32_t line() const { return line_; }

  private:
    constexpr SourceLocation(const char* file, std::uint32_t line) : file_(file), line_(line) {}
    const char* file_;
    std::uint32_t line_;
};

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
                    SourceLocation where = SourceLocation::current()) {
    if (!condition) {
        assertionFailed(text, moduleName(where.file_name()), where.line());
    }
}

// Checks an object's invariant at `where`, on behalf of the operation called from `caller`.
inline void requireInvariant(bool holds, SourceLocation caller,
                             SourceLocation where = SourceLocation::current()) {
    if (!holds) {
        invariantFailed("invariant()", moduleName(where.file_name()), where.line(),
                        moduleName(caller.file_name()), caller.line());
    }
}

}  // namespace install

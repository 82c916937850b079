#pragma once
// Design by contract for the installer: every precondition, postcondition and invariant is a
// condition with the text it is reported by. A failed one is written to "assert.log" in the
// current directory and to standard error, with the module and line of the check, and ends the
// installer with its fatal status.

#include <cstdint>
#include <string>
#include <string_view>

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

// Report the check at `line` of `sourceFile` (a path, as SourceLocation gives it) under the
// file's module name.
[[noreturn]] void assertionFailed(const char* expression, const char* sourceFile,
                                  std::uint32_t line);
[[noreturn]] void invariantFailed(const char* expression, const char* sourceFile,
                                  std::uint32_t line, const char* callingFile,
                                  std::uint32_t callingLine);

// The module a source file belongs to, as checks are reported: "string" for the text class,
// "usequenc" for the sequence, "fileproc" for file names and the directory walk, and so on. The
// reports name modules rather than our file names, so that they read the same whatever a file is
// called; a file outside the installer is reported by its name without extension.
std::string moduleName(std::string_view path);

// Checks `condition`, reported by `text` (the condition as it reads in the module's contract).
inline void require(bool condition, const char* text,
                    SourceLocation where = SourceLocation::current()) {
    if (!condition) {
        assertionFailed(text, where.file_name(), where.line());
    }
}

// Checks an object's invariant at `where`, on behalf of the operation called from `caller`.
inline void requireInvariant(bool holds, SourceLocation caller,
                             SourceLocation where = SourceLocation::current()) {
    if (!holds) {
        invariantFailed("invariant()", where.file_name(), where.line(), caller.file_name(),
                        caller.line());
    }
}

}  // namespace install

#pragma once
// What the coder and its tools say on standard output, and the one way they stop on a fault.

#include <span>

namespace install::lzss {

// Prints "Fatal error: " and the formatted message, then ends the program with status 255.
[[noreturn]] void fatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Prints formatted text on standard output (the platform's console).
void printMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The coder takes no options: every argument it is handed is reported and otherwise ignored.
void reportUnknownArguments(std::span<const char* const> extraArguments);

}  // namespace install::lzss

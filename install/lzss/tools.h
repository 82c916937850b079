#pragma once
// The two command-line front ends of the coder: compress a file, expand a file. Each takes the
// input and output file names (DOS paths) and then any further arguments, which the coder
// reports as unknown, and returns the program's exit status.

#include <span>
#include <string_view>

namespace install::lzss {

// Exit status after the usage line: nothing was done.
inline constexpr int kUsageStatus = 1;

// Prints what it compressed and the figures of the result.
int runCompressionTool(std::string_view programName, std::span<const char* const> arguments);
// Prints nothing but faults.
int runExpansionTool(std::string_view programName, std::span<const char* const> arguments);

}  // namespace install::lzss

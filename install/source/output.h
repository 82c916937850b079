#pragma once
// The installer's standard output and standard error, through the platform's consoles.

#include <cstdarg>
#include <string>
#include <string_view>

namespace install {

void printOut(std::string_view text);
void printError(std::string_view text);

// printf-style formatting into a string.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string formatList(const char* pattern, std::va_list arguments);

}  // namespace install

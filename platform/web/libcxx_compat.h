#pragma once
// Included before every file of the browser build: the C++ library that comes with Debian's
// emscripten predates reading floating-point numbers with std::from_chars, which the game's
// bearings use. This fills the gap with the same grammar (fixed notation: an optional minus,
// digits, an optional point and digits) and the C library's correctly rounded conversion.

#if defined(__cplusplus) && defined(__EMSCRIPTEN__)
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format) {
    const char* p = first;
    if (p != last && *p == '-') {
        ++p;
    }
    std::size_t digits = 0;
    while (p != last && *p >= '0' && *p <= '9') {
        ++p;
        ++digits;
    }
    if (p != last && *p == '.') {
        ++p;
        while (p != last && *p >= '0' && *p <= '9') {
            ++p;
            ++digits;
        }
    }
    if (digits == 0 || format != chars_format::fixed) {
        return {first, errc::invalid_argument};
    }
    const std::string text(first, p);
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) {
        return {first, errc::invalid_argument};
    }
    if (parsed == HUGE_VAL || parsed == -HUGE_VAL) {
        return {p, errc::result_out_of_range};
    }
    value = parsed;
    return {p, errc{}};
}

}  // namespace std
#endif
#endif

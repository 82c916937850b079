/*
 * Parses the whole-word numbers of input scripts with std::from_chars, refusing any leftover
 * character and any value over the caller's bound.
 */
#include "platform/headless/script_numbers.h"

#include <charconv>

namespace platform {

std::optional<std::uint64_t> parseUnsigned(std::string_view text, std::uint64_t max) {
    int base = 10;
    // The length check leaves a bare "0x" in base 10, where it fails at the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    // from_chars would accept a sign-less prefix of the text; a script number must be all digits.
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    // For example, "0x1F" with max 255 gives 31, and "256" with the same max gives nothing.
    if (text.empty() || error != std::errc{} || stop != end || value > max) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> parseSigned(std::string_view text, int limit) {
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // A digit must follow the sign, so "-", "+" alone and "+-3" give nothing.
    if (text.empty() || text[0] < '0' || text[0] > '9') {
        return std::nullopt;
    }
    std::uint64_t magnitude = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, magnitude);
    if (error != std::errc{} || stop != end || magnitude > static_cast<std::uint64_t>(limit)) {
        return std::nullopt;
    }
    const int value = static_cast<int>(magnitude);
    // The magnitude is at most limit, which is an int, so the cast and the negation stay within
    // int. For example, "-32767" with limit 32767 gives -32767.
    return negative ? -value : value;
}

}  // namespace platform

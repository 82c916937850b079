#pragma once
// Numbers as input scripts write them.

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// Decimal, or hexadecimal after 0x (either case); nothing unless the whole text is such a number
// no larger than `max`.
std::optional<std::uint64_t> parseUnsigned(std::string_view text, std::uint64_t max);

// Decimal with an optional sign; nothing unless the whole text is such a number with a magnitude
// no larger than `limit`.
std::optional<int> parseSigned(std::string_view text, int limit);

}  // namespace platform

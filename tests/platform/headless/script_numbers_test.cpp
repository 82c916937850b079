/*
 * Checks the two number readers used by input scripts. parseUnsigned takes decimal or 0x
 * hexadecimal, with no sign or blanks. parseSigned takes decimal with an optional sign. Both
 * return nothing for empty, malformed or out-of-range text instead of clamping.
 */
#include "platform/headless/script_numbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <utility>

namespace platform {
namespace {

TEST(ScriptNumbers, UnsignedIsDecimalOrHexadecimalUpToTheLimit) {
    const std::pair<std::string_view, std::optional<std::uint64_t>> cases[] = {
        {"0", 0},
        {"255", 255},
        {"007", 7},
        {"0x1f", 31},
        {"0XFF", 255},
        {"256", std::nullopt},  // over the limit
        {"0x100", std::nullopt},
        {"", std::nullopt},
        {"0x", std::nullopt},
        {"+1", std::nullopt},
        {"-1", std::nullopt},
        {"1a", std::nullopt},
        {" 1", std::nullopt},
        {"0x-1", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parseUnsigned(text, 255), expected);
    }
    // At the full 64-bit limit, the last digit decides: one more than the maximum must be rejected
    // rather than wrap around.
    EXPECT_EQ(parseUnsigned("18446744073709551615", UINT64_MAX), UINT64_MAX);
    EXPECT_EQ(parseUnsigned("18446744073709551616", UINT64_MAX), std::nullopt);
}

TEST(ScriptNumbers, SignedIsDecimalWithinTheMagnitude) {
    // The limit is a magnitude. With 100, both -100 and 100 pass, and a number too long for any
    // integer type is rejected rather than overflowing.
    const std::pair<std::string_view, std::optional<int>> cases[] = {
        {"0", 0},
        {"-5", -5},
        {"+7", 7},
        {"100", 100},
        {"-100", -100},
        {"101", std::nullopt},
        {"-101", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parseSigned(text, 100), expected);
    }
}

}  // namespace
}  // namespace platform

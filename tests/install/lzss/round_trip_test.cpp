// Whatever goes in comes back out, and data that cannot be compressed grows by at most one bit
// a byte.
#include <gtest/gtest.h>

#include "tests/install/lzss/lzss_fixture.h"

namespace install::lzss::testing {
namespace {

using RoundTripTest = LzssTest;

// A table of 16-bit little-endian values, as binary game files hold them.
std::string recordBytes(std::size_t count) {
    std::string bytes;
    for (std::size_t i = 0; bytes.size() < count; ++i) {
        const auto value = static_cast<std::uint16_t>(i * i % 1500);
        bytes += static_cast<char>(value & 0xFF);
        bytes += static_cast<char>(value >> 8);
    }
    return bytes.substr(0, count);
}

TEST_F(RoundTripTest, VariedFilesComeBackUnchanged) {
    const std::string block = randomBytes(16384, 21);
    const struct {
        const char* name;
        std::string input;
    } cases[] = {
        {"empty", ""},
        {"one byte", "\xFF"},
        {"two bytes", "zz"},
        {"text", textBytes(100000)},
        {"records", recordBytes(70000)},
        {"zeros", std::string(100000, '\0')},
        // Repeats exactly one window apart: too far for any match.
        {"period of the window", block + block + block},
        {"period one short of the window", block.substr(1) + block.substr(1) + block.substr(1)},
        {"mixed, many windows", textBytes(300000) + randomBytes(200000, 8) + recordBytes(300000) +
                                    std::string(50000, 'x') + textBytes(200000)},
    };
    for (const auto& c : cases) {
        const std::string packed = compress(c.input);
        EXPECT_EQ(expand(packed), c.input) << c.name;
        EXPECT_LE(packed.size(), (9 * c.input.size() + 15 + 7) / 8) << c.name;
    }
}

TEST_F(RoundTripTest, IncompressibleDataGrowsByOneBitAByteAndTextShrinks) {
    const std::string noise = randomBytes(200000, 17);
    const std::string packed = compress(noise);
    EXPECT_EQ(expand(packed), noise);
    EXPECT_GT(packed.size(), noise.size());
    EXPECT_LE(packed.size(), (9 * noise.size() + 15 + 7) / 8);

    EXPECT_LT(compress(textBytes(100000)).size(), 100000u / 3);
}

}  // namespace
}  // namespace install::lzss::testing

#include "tests/install/compressed_fixture.h"

#include <cstdint>

namespace install {

std::string literalStream(const std::string& bytes) {
    std::string stream;
    std::uint8_t rack = 0;
    std::uint8_t mask = 0x80;
    auto bit = [&](bool one) {
        if (one) {
            rack |= mask;
        }
        mask >>= 1;
        if (mask == 0) {
            stream.push_back(static_cast<char>(rack));
            rack = 0;
            mask = 0x80;
        }
    };
    for (const char c : bytes) {
        bit(true);
        for (int b = 7; b >= 0; --b) {
            bit(((static_cast<std::uint8_t>(c) >> b) & 1) != 0);
        }
    }
    for (int b = 0; b < 15; ++b) {
        bit(false);
    }
    if (mask != 0x80) {
        stream.push_back(static_cast<char>(rack));
    }
    return stream;
}

}  // namespace install

/*
 * Hashes what the screen shows: the frame is rendered to RGB and fed through 64-bit FNV-1a, and
 * the mode byte is hashed after the pixels by continuing from the pixel hash.
 */
#include "platform/headless/frame_hash.h"

#include <cstdio>
#include <vector>

namespace platform {

std::uint64_t fnv1a64(std::span<const std::uint8_t> bytes, std::uint64_t hash) {
    constexpr std::uint64_t kPrime = 0x100000001b3ull;
    for (const std::uint8_t byte : bytes) {
        hash ^= byte;
        hash *= kPrime;
    }
    return hash;
}

std::uint64_t hashFrame(const Vga& vga) {
    std::vector<std::uint8_t> rgb(std::size_t{kScreenWidth} * kScreenHeight * 3);
    renderRgb(vga, rgb.data());
    const std::uint8_t mode = vga.mode();
    return fnv1a64({&mode, 1}, fnv1a64(rgb));
}

std::string frameHashText(const Vga& vga) {
    char text[17];
    // The 16 digits plus the terminating zero exactly fill the 17-byte buffer.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hashFrame(vga)));
    return text;
}

}  // namespace platform

#include "platform/image/bitmap_info.h"

#include <algorithm>

namespace platform::image {

namespace {

void put16(BitmapInfo& info, std::size_t at, std::uint16_t value) {
    info[at] = static_cast<std::uint8_t>(value);
    info[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void put32(BitmapInfo& info, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        info[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

}  // namespace

BitmapInfo makeBitmapInfo(int width, int height, std::span<const RgbColour> colours) {
    BitmapInfo info{};
    put32(info, 0, bitmapHeaderBytes);
    put32(info, 4, static_cast<std::uint32_t>(width));
    // Positive: the caller gets rows by number, so the bottom-up convention does not apply.
    put32(info, 8, static_cast<std::uint32_t>(height));
    put16(info, 12, 1);  // planes
    put16(info, 14, 8);  // bits per pixel
    // 16: no compression (0)
    put32(info, 20, static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height));
    // 24, 28: pixels per metre unknown (0)
    put32(info, 32, bitmapColourEntries);  // colours used
    // 36: all colours important (0)

    const std::size_t count = std::min(colours.size(), bitmapColourEntries);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = bitmapHeaderBytes + 4 * i;
        info[at] = colours[i].blue;
        info[at + 1] = colours[i].green;
        info[at + 2] = colours[i].red;
    }
    return info;
}

}  // namespace platform::image

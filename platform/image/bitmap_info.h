#pragma once
// The colour table the image kit hands to its caller: a 40-byte bitmap header followed by 256
// entries of blue, green, red, reserved, as the old display drivers expected it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace platform::image {

inline constexpr std::size_t bitmapHeaderBytes = 40;
inline constexpr std::size_t bitmapColourEntries = 256;
inline constexpr std::size_t bitmapInfoBytes = bitmapHeaderBytes + 4 * bitmapColourEntries;

struct RgbColour {
    std::uint8_t red = 0, green = 0, blue = 0;
};

using BitmapInfo = std::array<std::uint8_t, bitmapInfoBytes>;

// An 8-bit picture of `width` x `height` with the given colours; entries past the last colour
// (and all of them when there are none) are black. Colours past the 256th are ignored.
BitmapInfo makeBitmapInfo(int width, int height, std::span<const RgbColour> colours);

}  // namespace platform::image

#pragma once
// Pictures as the converters hold them: true colour with alpha as read from a PNG, and colour
// indexes with their palette as the game's files hold them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tools::convert {

struct RgbColour {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const RgbColour&) const = default;
};
using Palette = std::vector<RgbColour>;  // at most 256 entries

struct IndexedPicture {
    int width = 0;
    int height = 0;
    Palette palette;
    std::vector<std::uint8_t> pixels;  // width * height indexes, top row first

    std::uint8_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first
};

// A PNG as read: always its colours, and its own indexes when the file is paletted.
struct SourcePicture {
    RgbaPicture colours;
    std::optional<IndexedPicture> indexed;
    std::vector<std::pair<std::string, std::string>> texts;  // the PNG's text chunks
};

// The picture's colours, every pixel opaque.
RgbaPicture expand(const IndexedPicture& picture);

}  // namespace tools::convert

#pragma once
// PNG pictures on the host: screenshots, replay frames and the converters' input.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform::image {

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3 bytes, row after row
};

// Writes an 8-bit RGB PNG; returns false (and says why in `error`) when it cannot.
bool writePng(const std::string& hostPath, const RgbPicture& picture, std::string& error);
// Reads any PNG as 8-bit RGB (alpha dropped, palettes expanded).
bool readPng(const std::string& hostPath, RgbPicture& picture, std::string& error);

// A PNG as its file holds it: a paletted one keeps its indexes, palette and transparency (an
// author's colours and their order matter to the converters); any other kind comes as RGBA.
struct StoredPng {
    int width = 0;
    int height = 0;
    bool paletted = false;
    std::vector<std::uint8_t> pixels;   // one index per pixel when paletted, else 4 bytes RGBA
    std::vector<std::uint8_t> palette;  // 3 bytes per entry, red first
    std::vector<std::uint8_t> alphas;   // the first entries' opacity; the others are opaque
    // The text chunks (keyword, text), in the file's order: tools keep facts a picture cannot
    // show there, such as an icon's hot spot.
    std::vector<std::pair<std::string, std::string>> texts;
};
bool readStoredPng(const std::string& hostPath, StoredPng& picture, std::string& error);

// The 320 x 200 screen scaled by whole pixels to 4:3: five columns and six rows per pixel, so
// each pixel is 1.2 times as tall as it is wide, as on the monitors the game was made for.
RgbPicture scaleScreenToFourThree(const std::uint8_t* rgb320x200);

}  // namespace platform::image

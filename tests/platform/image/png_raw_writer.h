#pragma once
// Writes PNG files of any colour type, depth and interlacing with libpng's full interface, so
// that the reader is tried on kinds of file the program itself never writes.

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform::image::fixtures {

struct RawPng {
    int width = 0;
    int height = 0;
    int colourType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<std::uint8_t> rows;  // packed rows as stored in the file, top row first
    std::vector<png_color> palette;
    std::vector<png_byte> transparency;  // tRNS alphas for palette entries
};

// Throws std::runtime_error when libpng refuses.
void writeRawPng(const std::string& hostPath, const RawPng& png);

}  // namespace platform::image::fixtures

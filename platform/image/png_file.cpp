// Writing PNG pictures and scaling the screen for them.

#include "platform/image/png_file.h"

#include <png.h>

#include <algorithm>
#include <cstring>

namespace platform::image {

namespace {

constexpr int screenWidth = 320;
constexpr int screenHeight = 200;
constexpr int columnsPerPixel = 5;
constexpr int rowsPerPixel = 6;

}  // namespace

bool writePng(const std::string& hostPath, const RgbPicture& picture, std::string& error) {
    // Zero or negative sides are refused before any file is created.
    if (picture.width <= 0 || picture.height <= 0) {
        error = "cannot write an empty picture to " + hostPath;
        return false;
    }
    // A 2 x 3 picture needs exactly 18 bytes, and any other size is refused rather than read past
    // or short.
    const std::size_t expected =
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 3;
    if (picture.rgb.size() != expected) {
        error = "picture of " + std::to_string(picture.width) + " x " +
                std::to_string(picture.height) + " has " + std::to_string(picture.rgb.size()) +
                " bytes instead of " + std::to_string(expected);
        return false;
    }
    // Zeroing the struct before setting the version is what libpng's simplified write API expects.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    // libpng removes a partly written file itself when it fails.
    const int written =
        png_image_write_to_file(&image, hostPath.c_str(), 0, picture.rgb.data(), 0, nullptr);
    png_image_free(&image);
    if (written == 0) {
        error = "cannot write " + hostPath + ": " + image.message;
        return false;
    }
    return true;
}

// The source must hold 320 x 200 x 3 = 192000 bytes. The result is 1600 x 1200, with 4800 bytes
// per row.
RgbPicture scaleScreenToFourThree(const std::uint8_t* rgb320x200) {
    RgbPicture scaled;
    scaled.width = screenWidth * columnsPerPixel;
    scaled.height = screenHeight * rowsPerPixel;
    const std::size_t rowBytes = static_cast<std::size_t>(scaled.width) * 3;
    scaled.rgb.resize(rowBytes * static_cast<std::size_t>(scaled.height));
    for (int y = 0; y < screenHeight; ++y) {
        const std::uint8_t* source = rgb320x200 + static_cast<std::size_t>(y) * screenWidth * 3;
        // Source row y starts output row 6y: for y = 2 that is 57600 bytes in, the start of row
        // 12.
        auto first = scaled.rgb.begin() + static_cast<std::ptrdiff_t>(y * rowsPerPixel * rowBytes);
        auto out = first;
        for (int x = 0; x < screenWidth; ++x, source += 3) {
            for (int copy = 0; copy < columnsPerPixel; ++copy) {
                // Source pixel x fills output columns 5x to 5x + 4, so pixel 10 covers columns 50
                // to 54.
                out = std::copy(source, source + 3, out);
            }
        }
        // The other rows of the band repeat the first.
        for (int copy = 1; copy < rowsPerPixel; ++copy) {
            // Each copy goes from the band's first row to a later row, so source and destination
            // never overlap, and rows 13 to 17 repeat row 12.
            std::copy(first, first + static_cast<std::ptrdiff_t>(rowBytes),
                      first + static_cast<std::ptrdiff_t>(copy * rowBytes));
        }
    }
    return scaled;
}

}  // namespace platform::image

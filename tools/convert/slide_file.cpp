/*
 * Builds the installer's slide-show pictures: slideFrom cuts a screen-sized, fully opaque RGBA
 * view out of a wider picture, and encodeSlide turns an indexed picture into the bytes of a
 * colour-mapped TGA.
 */
#include "tools/convert/slide_file.h"

#include <algorithm>

#include "tools/convert/convert_error.h"
#include "tools/convert/little_endian.h"

namespace tools::convert {

std::string encodeSlide(const IndexedPicture& picture, const std::string& name) {
    // The bounds also keep width and height within the 16-bit header fields written below, and an
    // empty picture is refused rather than written.
    if (picture.width < 1 || picture.height < 1 || picture.width > slideWidth ||
        picture.height > slideHeight) {
        throw ConvertError(name + " is " + std::to_string(picture.width) + " x " +
                           std::to_string(picture.height) + " pixels: a slide is at most " +
                           std::to_string(slideWidth) + " x " + std::to_string(slideHeight));
    }
    if (picture.palette.size() > 256) {
        throw ConvertError(name + " has more than 256 colours");
    }
    // An 18-byte header, 768 bytes of colour map and one byte a pixel: a full 320 x 200 slide
    // comes to 18 + 768 + 64 000 = 64 786 bytes.
    std::string bytes;
    bytes.push_back(0);  // no image id
    bytes.push_back(1);  // a colour map follows
    bytes.push_back(1);  // uncompressed, colour-mapped
    putU16(bytes, 0);    // first colour map entry
    putU16(bytes, 256);  // colour map length
    // Each colour map entry is 24 bits, three bytes.
    bytes.push_back(24);
    putU16(bytes, 0);  // origin
    putU16(bytes, 0);
    putU16(bytes, static_cast<std::uint16_t>(picture.width));
    putU16(bytes, static_cast<std::uint16_t>(picture.height));
    bytes.push_back(8);
    bytes.push_back(0);  // bottom-up rows, no alpha
    for (std::size_t i = 0; i < 256; ++i) {
        const RgbColour colour = i < picture.palette.size() ? picture.palette[i] : RgbColour{};
        // TGA stores colour map entries blue first.
        bytes.push_back(static_cast<char>(colour.blue));
        bytes.push_back(static_cast<char>(colour.green));
        bytes.push_back(static_cast<char>(colour.red));
    }
    // The last row goes out first, matching the bottom-up flag in the descriptor byte.
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            bytes.push_back(static_cast<char>(picture.at(x, y)));
        }
    }
    return bytes;
}

RgbaPicture slideFrom(const RgbaPicture& picture, int column) {
    RgbaPicture slide{slideWidth, slideHeight, {}};
    // The slide starts black with full alpha, so an empty source and the screen outside the
    // picture stay black.
    slide.rgba.assign(static_cast<std::size_t>(slideWidth) * slideHeight * 4, 0);
    for (std::size_t i = 3; i < slide.rgba.size(); i += 4) {
        slide.rgba[i] = 255;
    }
    if (picture.width < 1 || picture.height < 1) {
        return slide;
    }
    // Only the top 200 rows of a taller picture are used; a shorter one is centred: 168 rows give
    // top = (200 - 168) / 2 = 16.
    const int rows = std::min(picture.height, slideHeight);
    const int top = (slideHeight - rows) / 2;
    // A picture narrower than the screen is copied once, not repeated; the remaining columns stay
    // black.
    const int width = std::min(picture.width, slideWidth);
    // Brings any column, negative ones too, into 0 to width - 1: column -10 on a 1536-wide
    // panorama starts at 1526, and later columns wrap back to 0.
    const int start = ((column % picture.width) + picture.width) % picture.width;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < width; ++x) {
            const int from = (start + x) % picture.width;
            const std::size_t source =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                 static_cast<std::size_t>(from)) *
                4;
            const std::size_t target =
                (static_cast<std::size_t>(top + y) * slideWidth + static_cast<std::size_t>(x)) * 4;
            std::copy_n(picture.rgba.begin() + static_cast<std::ptrdiff_t>(source), 4,
                        slide.rgba.begin() + static_cast<std::ptrdiff_t>(target));
            // Any transparency in the source is dropped.
            slide.rgba[target + 3] = 255;
        }
    }
    return slide;
}

}  // namespace tools::convert

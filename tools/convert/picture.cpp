/*
 * Turns an indexed picture into RGBA by looking up each index in its palette. An index past the
 * palette's end becomes black, and alpha is always 255.
 */
#include "tools/convert/picture.h"

namespace tools::convert {

RgbaPicture expand(const IndexedPicture& picture) {
    RgbaPicture result;
    result.width = picture.width;
    result.height = picture.height;
    result.rgba.resize(picture.pixels.size() * 4);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const std::uint8_t index = picture.pixels[i];
        const RgbColour colour =
            index < picture.palette.size() ? picture.palette[index] : RgbColour{};
        result.rgba[i * 4] = colour.red;
        result.rgba[i * 4 + 1] = colour.green;
        result.rgba[i * 4 + 2] = colour.blue;
        result.rgba[i * 4 + 3] = 255;
    }
    return result;
}

}  // namespace tools::convert

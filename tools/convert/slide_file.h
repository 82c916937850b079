#pragma once
// Slide-show pictures for the installer: uncompressed colour-mapped TGA files of 8 bits a pixel
// with a 256-entry colour map of 24 bits, rows stored bottom-up, no image id.

#include <string>

#include "tools/convert/picture.h"

namespace tools::convert {

inline constexpr int slideWidth = 320;
inline constexpr int slideHeight = 200;

// The TGA bytes; the palette is padded with black to 256 entries. Throws ConvertError (naming
// `name`) for a picture larger than the screen or with more than 256 colours.
std::string encodeSlide(const IndexedPicture& picture, const std::string& name);

// A screen-sized picture cut from `picture`: `slideWidth` columns from `column` on (wrapping
// round, as a panorama does), the rows centred and the rest of the screen black.
RgbaPicture slideFrom(const RgbaPicture& picture, int column);

}  // namespace tools::convert

#pragma once
// Panorama pictures (`.BOB`): a GIF of 1536 x 168 pixels with a table of 256 colours.

#include <string>

#include "tools/convert/picture.h"

namespace tools::convert {

inline constexpr int panoramaWidth = 1536;
inline constexpr int panoramaHeight = 168;

// The GIF bytes; the palette is padded with black to 256 entries. Throws ConvertError (naming
// `name`) when the picture is not 1536 x 168.
std::string encodePanorama(const IndexedPicture& picture, const std::string& name);
// The picture of a panorama file; throws ConvertError for anything but a 1536 x 168 GIF.
IndexedPicture decodePanorama(const std::string& bytes, const std::string& name);

// Refuses a picture of another size than width x height with a message naming `name`.
void requireSize(const std::string& name, int width, int height, int wantedWidth, int wantedHeight);

}  // namespace tools::convert

#pragma once
// Icons (`.MIC`): four 32-bit little-endian numbers (width, height, hot-spot column, hot-spot
// row) and then width x height colour indexes, row after row; index 255 is transparent. An icon
// has no palette: its indexes are drawn in the colours of the panorama shown under it.

#include <string>

#include "tools/convert/colour_mapping.h"
#include "tools/convert/picture.h"

namespace tools::convert {

inline constexpr std::uint8_t transparentIndex = 255;
// Larger than the screen makes no sense for a cursor picture.
inline constexpr int largestIconWidth = 320;
inline constexpr int largestIconHeight = 200;

struct Icon {
    int width = 0;
    int height = 0;
    int hotColumn = 0;
    int hotRow = 0;
    std::vector<std::uint8_t> pixels;
};

// The icon's indexes for a PNG: a pixel less than half opaque becomes 255. With a palette
// (options.palette) the other pixels are mapped to its first 255 colours; without one the PNG
// must be paletted and its own indexes are kept, none of them 255 unless transparent.
Icon iconFromPicture(const NamedPicture& source, const ColourOptions& options, int hotColumn,
                     int hotRow);

std::string encodeIcon(const Icon& icon);
// Throws ConvertError for a file too short, too long or with sizes no icon has.
Icon decodeIcon(const std::string& bytes, const std::string& name);

// The icon as a paletted picture, 255 transparent; entries the palette lacks are grey.
IndexedPicture iconPicture(const Icon& icon, const Palette& palette);

}  // namespace tools::convert

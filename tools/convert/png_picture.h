#pragma once
// PNG files for the converters: read with their palette indexes kept, written paletted so that
// an author's colours and their order come back exactly.

#include <optional>
#include <string>

#include "tools/convert/picture.h"

namespace tools::convert {

// Throws ConvertError for a missing, unreadable or damaged file and for one that is not a PNG.
SourcePicture readPngPicture(const std::string& path);

// Writes an 8-bit paletted PNG; `transparentIndex`, when given, is fully transparent.
void writeIndexedPng(const std::string& path, const IndexedPicture& picture,
                     std::optional<std::uint8_t> transparentIndex = std::nullopt);

}  // namespace tools::convert

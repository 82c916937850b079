#pragma once
// PNG files for the converters: read with their palette indexes kept, written paletted so that
// an author's colours and their order come back exactly.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/convert/picture.h"

namespace tools::convert {

// Throws ConvertError for a missing, unreadable or damaged file and for one that is not a PNG.
SourcePicture readPngPicture(const std::string& path);

using PngTexts = std::vector<std::pair<std::string, std::string>>;

// Writes an 8-bit paletted PNG; `transparentIndex`, when given, is fully transparent. `texts`
// become text chunks (keyword, text), before the pixels.
void writeIndexedPng(const std::string& path, const IndexedPicture& picture,
                     std::optional<std::uint8_t> transparentIndex = std::nullopt,
                     const PngTexts& texts = {});

}  // namespace tools::convert

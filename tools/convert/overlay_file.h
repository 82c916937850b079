#pragma once
// Overlay animations (`.PAN`): a 32-bit frame count, then per frame the strips of 32 columns
// that differ from the clean panorama, each as a 16-bit strip number, a 32-bit length and the
// runs of rows that differ (skip byte, count byte, count x 32 pixels); FFFFh ends a frame.
// Every frame is stored against the clean picture, not against the frame before it.

#include <string>
#include <vector>

#include "tools/convert/picture.h"

namespace tools::convert {

inline constexpr int stripWidth = 32;
inline constexpr int stripCount = 48;
inline constexpr std::size_t largestStripBytes = 10752;

// The runs of rows in which strip `strip` of `frame` differs from `clean`; empty when none do.
std::string encodeStripChanges(const IndexedPicture& clean, const IndexedPicture& frame, int strip);
// The whole file; every picture must be a panorama (1536 x 168) indexed in the clean one's
// palette.
std::string encodeOverlay(const IndexedPicture& clean, const std::vector<IndexedPicture>& frames);
// Each frame drawn over the clean picture. Throws ConvertError for a file that is cut short,
// names a strip past 47, codes more than 168 rows or has bytes after its last frame.
std::vector<IndexedPicture> decodeOverlay(const std::string& bytes, const IndexedPicture& clean,
                                          const std::string& name);

}  // namespace tools::convert

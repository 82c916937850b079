#pragma once
// Films (`.FLC`): the published FLIC format with 256 colours. The first frame is stored whole
// (run-length coded), later frames as word deltas against the frame before, each with a colour
// chunk listing the entries that changed; a ring frame back to the first closes the file.

#include <string>
#include <vector>

#include "tools/convert/picture.h"

namespace tools::convert {

inline constexpr int largestFilmWidth = 320;
inline constexpr int largestFilmHeight = 168;

// `frames` all have one size, at most 320 x 168, and each its own palette (they may share it).
// `millisecondsPerFrame` goes into the header's speed field for other players.
std::string encodeFilm(const std::vector<IndexedPicture>& frames, int millisecondsPerFrame = 100);
// The frames the header announces (not the ring frame), each with the palette in force.
// Throws ConvertError for a file that is cut short, too large for the view or not a FLIC.
std::vector<IndexedPicture> decodeFilm(const std::string& bytes, const std::string& name);

}  // namespace tools::convert

#pragma once
// Decoding a panorama picture through the image kit. The kit's callbacks take no context, so the
// targets are process-wide: the panorama's pixels (set once by the Game) and the palette (set
// before each decode).

#include "engine/base/matrix.h"
#include "engine/base/string.h"
#include "engine/state/screen.h"

namespace engine {

extern Matrix* panoramaPixelsTarget;

// Decodes the GIF file at `path` into *panoramaPixelsTarget and `palette` (blue, green, red,
// 8 bits each). Rows past the panorama's last row and bytes past column 1535 are not stored.
// Returns true when the colour table arrived, i.e. the palette now holds the picture's colours.
bool loadPanoramaPicture(const String& path, Buffer<Colour>& palette);

}  // namespace engine

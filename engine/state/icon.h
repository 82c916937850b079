#pragma once
// Icons: the cursor pictures drawn over the view, each a block of colour indexes with a hot spot.
// Colour 255 is transparent.

#include <cstdint>
#include <memory>

#include "engine/base/buffer.h"
#include "engine/base/string.h"

namespace engine {

inline constexpr std::uint8_t kTransparent = 255;

struct Icon {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t hotSpotColumn = 0;
    std::int32_t hotSpotRow = 0;
    Buffer<std::uint8_t> pixels;  // width x height, row after row
};

// Reads the icon file (name, ".MIC") from the installation directory: four 32-bit numbers
// (width, height, hot-spot column, hot-spot row) and the pixels. A file that is missing, or
// shorter than its header says, gives an empty icon, which draws nothing.
std::unique_ptr<Icon> loadIcon(const String& name);

}  // namespace engine

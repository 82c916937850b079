/*
 * Scans down from the top for the first row that differs, then up from the bottom for the last,
 * comparing whole rows with memcmp; rows between the two are never compared.
 */
#include "platform/sdl/changed_rows.h"

#include <cstring>

#include "platform/video/vga.h"

namespace platform::sdl {

namespace {
bool rowDiffers(const std::uint8_t* shown, const std::uint8_t* frame, int row) {
    const std::size_t offset = static_cast<std::size_t>(row) * kScreenWidth;
    return std::memcmp(shown + offset, frame + offset, kScreenWidth) != 0;
}
}  // namespace

RowBand changedRows(const std::uint8_t* shown, const std::uint8_t* frame) {
    int first = 0;
    while (first < kScreenHeight && !rowDiffers(shown, frame, first)) {
        ++first;
    }
    if (first == kScreenHeight) {
        return {};
    }
    int last = kScreenHeight - 1;
    // Stops at first, which is already known to differ.
    while (last > first && !rowDiffers(shown, frame, last)) {
        --last;
    }
    return {first, last - first + 1};
}

}  // namespace platform::sdl

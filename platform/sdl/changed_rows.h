#pragma once
// Which rows of a 320 x 200 frame differ from the frame on screen, so that only those are
// converted and sent to the window: a player moving the cursor up and down, or a small animation,
// changes a few rows of the 200.

#include <cstdint>

namespace platform::sdl {

// The rows from `first` to `first + count - 1`; count 0: none.
struct RowBand {
    int first = 0;
    int count = 0;
};

// The smallest band holding every row in which `frame` differs from `shown`.
RowBand changedRows(const std::uint8_t* shown, const std::uint8_t* frame);

}  // namespace platform::sdl

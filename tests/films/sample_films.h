#pragma once
// Test films that use every chunk kind the player decodes, made with the test FLIC writer.

#include <cstdint>

#include "tests/films/flic_writer.h"

namespace testing_support {

// A picture with runs, noise and stripes, different for each seed.
FlicPicture pattern(int width, int height, unsigned seed);

// Both palettes (whole and in packets), byte run, deltas with line skips, last-pixel words,
// copied and repeated pairs, black, copy, an unknown chunk and a frame without chunks, then a
// ring frame. The width must be even.
FlicFile everyChunkFilm(std::uint16_t magic, int width, int height);

}  // namespace testing_support

#pragma once
// The two palette chunks: packets of (skip, count, count colours) that change some entries of the
// screen's palette and leave the others as they were. The new colours are installed with the next
// frame presented.

#include "engine/actions/film/chunk_reader.h"
#include "engine/state/screen.h"

namespace engine::film {

// COLOR_256: 8-bit components, scaled to the colour registers' 6 bits.
void decodeColour256(ChunkReader data, Screen& screen);
// COLOR_64: components already in 6 bits.
void decodeColour64(ChunkReader data, Screen& screen);

}  // namespace engine::film

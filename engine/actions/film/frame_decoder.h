#pragma once
// One frame's chunks, held in memory, decoded in file order into the view and the palette.

#include <cstddef>
#include <cstdint>

#include "engine/actions/film/film_area.h"
#include "engine/state/screen.h"

namespace engine::film {

// FLIC chunk types the player decodes; every other type is passed over.
enum ChunkType : std::uint16_t {
    kColour256 = 4,
    kDeltaFlc = 7,
    kColour64 = 11,
    kBlack = 13,
    kByteRun = 15,
    kCopy = 16,
};

// Decodes up to `chunkCount` chunks of the `size` bytes at `chunks`. A chunk that claims more
// bytes than the frame has left is decoded as far as the frame goes and ends the frame, as does
// a chunk too short for its own header.
void decodeFrame(const std::uint8_t* chunks, std::size_t size, std::uint16_t chunkCount,
                 Screen& screen, const FilmArea& area);

}  // namespace engine::film

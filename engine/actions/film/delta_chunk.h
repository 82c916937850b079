#pragma once
// DELTA_FLC: the changes from the previous frame, line by line, in pairs of pixels. Each coded
// line may be preceded by words that skip unchanged lines and by one that sets the line's last
// pixel, then holds packets of (column skip, pixel pairs copied or one pair repeated).

#include "engine/actions/film/chunk_reader.h"
#include "engine/actions/film/film_area.h"

namespace engine::film {

void decodeDeltaFlc(ChunkReader data, const FilmArea& area);

}  // namespace engine::film

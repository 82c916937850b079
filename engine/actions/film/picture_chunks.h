#pragma once
// The chunks that paint the whole film area: BLACK clears it, FLI_COPY holds every pixel as it
// is, BYTE_RUN holds every row run-length coded.

#include "engine/actions/film/chunk_reader.h"
#include "engine/actions/film/film_area.h"

namespace engine::film {

void decodeBlack(const FilmArea& area);
void decodeCopy(ChunkReader data, const FilmArea& area);
void decodeByteRun(ChunkReader data, const FilmArea& area);

}  // namespace engine::film

// Films (.FLC): played as the journey between positions, every frame through the chunk decoders
// into the view and the palette.
#include <cstddef>
#include <cstdint>

#include "engine/actions/media.h"
#include "fuzz/support/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Game& game = fuzz::game();
    fuzz::writeGameFile("fz", ".FLC", data, size);
    engine::playJourneyFilm(game, "fz");
    return 0;
}

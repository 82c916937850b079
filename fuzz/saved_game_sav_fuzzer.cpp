// Saved games (.SAV): loaded into the game as the load action does, then saved again.
#include <cstddef>
#include <cstdint>

#include "engine/actions/media.h"
#include "fuzz/support/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Game& game = fuzz::game();
    fuzz::writeGameFile("fz", ".SAV", data, size);
    engine::loadGame(game, "fz");
    engine::saveGame(game, "fzout");
    return 0;
}

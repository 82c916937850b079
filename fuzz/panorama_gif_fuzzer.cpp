// Panorama pictures (.BOB, a GIF): through the image kit into the game's panorama, its clean strip
// copy and the view.
#include <cstddef>
#include <cstdint>

#include "engine/view/panorama.h"
#include "fuzz/support/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Game& game = fuzz::game();
    static engine::Panorama panorama{game, "fz"};
    fuzz::writeGameFile("fz", ".BOB", data, size);
    panorama.loadPicture("fz");
    game.screen.compose(game.panoramaPixels, 0, 0, *engine::defaultIcon());
    return 0;
}

// Overlay animations (.PAN): started on the panorama as a one-shot and as a cyclic animation,
// stepped frame by frame as the frame loop does, with the strips drawn under the view.
#include <cstddef>
#include <cstdint>

#include "engine/view/panorama.h"
#include "fuzz/support/fuzz_game.h"

namespace {

// Far more frames than a small input holds; a longer animation only repeats what these show.
constexpr int kMostFrames = 64;

void play(engine::Game& game, engine::Panorama& panorama, bool cyclic) {
    panorama.startAnimation("fz", cyclic);
    for (int frame = 0; frame < kMostFrames && panorama.isAnimationPlaying("fz"); ++frame) {
        if (cyclic && frame == kMostFrames / 2) {
            panorama.restAnimation("fz");
        }
        panorama.drawPendingAnimationStrips(game.cursor.bearing);
        panorama.stepAnimations();
        game.cursor.bearing = static_cast<std::uint16_t>((game.cursor.bearing + 97) % 1536);
    }
    panorama.destroyAllAnimations();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Game& game = fuzz::game();
    static engine::Panorama panorama{game, "fz"};
    game.panorama = &panorama;
    fuzz::writeGameFile("fz", ".PAN", data, size);
    play(game, panorama, false);
    play(game, panorama, true);
    return 0;
}

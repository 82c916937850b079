// Icons (.MIC): loaded and drawn with the hot spot inside the view, at its corners and beyond.
#include <cstddef>
#include <cstdint>

#include "engine/state/icon.h"
#include "fuzz/support/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Game& game = fuzz::game();
    fuzz::writeGameFile("fz", ".MIC", data, size);
    const auto icon = engine::loadIcon("fz");
    static constexpr std::int32_t kPlaces[][2] = {
        {84, 160}, {0, 0}, {167, 319}, {-40, -40}, {300, 500}, {-2147483647, 2147483647}};
    for (const auto& place : kPlaces) {
        game.screen.drawIcon(place[0], place[1], *icon);
    }
    return 0;
}

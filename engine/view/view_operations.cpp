#include "engine/view/view_operations.h"

#include "engine/state/game.h"

namespace engine {

void setBearing(Game& game, std::uint16_t bearing) {
    // Saved games and scripts hand bearings in; only 0 to 1535 name a column of the panorama.
    bearing = static_cast<std::uint16_t>(bearing % kPanoramaWidth);
    game.cursor.bearing = bearing;
    game.cursor.mouse.setPosition(bearing, game.cursor.y);
}

void turnBy(Game& game, std::uint16_t columns) {
    setBearing(game, static_cast<std::uint16_t>((game.cursor.bearing + columns + kPanoramaWidth) %
                                                kPanoramaWidth));
}

void turnTo(Game& game, std::uint16_t target) {
    // A bearing off the panorama could never be reached; turning to its column is what it means.
    target = static_cast<std::uint16_t>(target % kPanoramaWidth);
    const int current = game.cursor.bearing;
    const int left = target < current ? current - target : current - target + kPanoramaWidth;
    const int right = target < current ? target - current + kPanoramaWidth : target - current;
    const int step = left < right ? -1 : 1;
    while (game.cursor.bearing != target) {
        const auto next = static_cast<std::uint16_t>((game.cursor.bearing + step + kPanoramaWidth) %
                                                     kPanoramaWidth);
        setBearing(game, next);
        restoreFlaggedVisibleStrips(game.panoramaPixels, game.backgroundStrips, next);
        const Icon* move = game.verbIcons.lookupOrAppend("move");
        game.screen.compose(game.panoramaPixels, next, game.cursor.y, *move);
    }
}

}  // namespace engine

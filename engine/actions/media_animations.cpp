#include "engine/actions/media.h"
#include "engine/state/game.h"
#include "engine/view/panorama.h"

// Animations live in the slots of the panorama being shown; before the main loop has made one
// there is nothing to start or ask about.

namespace engine {

void startAnimation(Game& game, const String& name, bool cyclic) {
    if (game.panorama != nullptr) {
        game.panorama->startAnimation(name, cyclic);
    }
}

void restAnimation(Game& game, const String& name) {
    if (game.panorama != nullptr) {
        game.panorama->restAnimation(name);
    }
}

void removeAnimation(Game& game, const String& name) {
    if (game.panorama != nullptr) {
        game.panorama->removeAnimation(name);
    }
}

bool animationIsPlaying(const Game& game, const String& name) {
    return game.panorama != nullptr && game.panorama->isAnimationPlaying(name);
}

}  // namespace engine

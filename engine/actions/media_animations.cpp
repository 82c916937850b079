#include "engine/actions/media.h"

// Until overlay animations are built, no animation is ever in a slot.

namespace engine {

void startAnimation(Game&, const String&, bool) {}
void restAnimation(Game&, const String&) {}
void removeAnimation(Game&, const String&) {}
bool animationIsPlaying(const Game&, const String&) {
    return false;
}

}  // namespace engine

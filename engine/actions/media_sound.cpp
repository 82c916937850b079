#include "engine/actions/media.h"

// Until the sound system is built, the game is silent, as when no sound file can be opened.

namespace engine {

void playSound(Game&, const String&, bool) {}
void stopSound(Game&, const String&) {}
bool soundIsPlaying(const Game&, const String&) {
    return false;
}
void serviceSound() {}
void stopAllSounds() {}

}  // namespace engine

/*
 * Hands each sound request to the process's single sound system, turning the script name into its
 * .RAW resource path. The Game argument goes unused.
 */
#include "engine/actions/media.h"
#include "engine/actions/sound_system.h"
#include "engine/base/resource_path.h"

namespace engine {

void playSound(Game&, const String& name, bool isVoice) {
    // A voice is passed as 1, which lets the system take a channel that an effect holds.
    soundSystem().play(resourcePath(name, ".RAW"), isVoice ? 1 : 0);
}

void stopSound(Game&, const String& name) {
    soundSystem().stop(resourcePath(name, ".RAW"));
}

bool soundIsPlaying(const Game&, const String& name) {
    return soundSystem().isPlaying(resourcePath(name, ".RAW")) != 0;
}

void serviceSound() {
    soundSystem().service();
}

void stopAllSounds() {
    soundSystem().stopAll();
}

}  // namespace engine

#include "engine/actions/media.h"

// Until the overlay animations, the sound system, the film player, the inventory and the saved
// games are built, each operation behaves as its piece does when the file it names is missing:
// nothing plays, nothing is drawn, nothing is kept.

namespace engine {

void startAnimation(Game&, const String&, bool) {}
void restAnimation(Game&, const String&) {}
void removeAnimation(Game&, const String&) {}
bool animationIsPlaying(const Game&, const String&) {
    return false;
}

void playSound(Game&, const String&, bool) {}
void stopSound(Game&, const String&) {}
bool soundIsPlaying(const Game&, const String&) {
    return false;
}

void playJourneyFilm(Game&, const String&) {}
void playPacedFilm(Game&, const String&) {}
bool playSkippableFilm(Game&, const String&) {
    return true;
}

void ownItem(Game&, const String&) {}
void getItem(Game&, const String&) {}
void dropItem(Game&, const String&) {}
void dropHeldItem(Game&) {}
void destroyItem(Game&, const String&) {}
void leaveInventory(Game&) {}

void saveGame(Game&, const String&) {}
void loadGame(Game&, const String&) {}

}  // namespace engine

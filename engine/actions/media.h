#pragma once
// The game's media and possessions as script actions and queries reach them: overlay animations
// on the current panorama, sound effects and voices, films, the inventory and the item in hand,
// and saved games. Names come as scripts write them, without directory or extension.

#include "engine/base/string.h"

namespace engine {

class Game;

// Overlay animations in the current panorama's slots.
void startAnimation(Game& game, const String& name, bool cyclic);
void restAnimation(Game& game, const String& name);
void removeAnimation(Game& game, const String& name);
bool animationIsPlaying(const Game& game, const String& name);

// Sound effects and voices on the four channels; a voice may take a channel an effect holds.
void playSound(Game& game, const String& name, bool isVoice);
void stopSound(Game& game, const String& name);
bool soundIsPlaying(const Game& game, const String& name);
// Keeps the playing sounds streaming: once per frame, and between the frames of a film.
void serviceSound();
// Stops every sound (loading a saved game does).
void stopAllSounds();

// Films into the view. The journey film runs without a frame clock, `flic` films at 10 frames a
// second, and an intro film can be stopped by a key: it answers true when it ran to its end.
void playJourneyFilm(Game& game, const String& name);
void playPacedFilm(Game& game, const String& name);
bool playSkippableFilm(Game& game, const String& name);

// The inventory and the item in hand.
void ownItem(Game& game, const String& name);
void getItem(Game& game, const String& name);
void dropItem(Game& game, const String& name);
void dropHeldItem(Game& game);
void destroyItem(Game& game, const String& name);
void leaveInventory(Game& game);

// Saved games.
void saveGame(Game& game, const String& name);
void loadGame(Game& game, const String& name);

}  // namespace engine

#pragma once
// Scene after scene, and inside a scene frame after frame at one frame every 6 hundredths.

#include <cstdint>
#include <functional>

namespace engine {

class Game;

// Returns when the game's quit flag is set.
void mainLoop(Game& game);
// Runs frames until one ends with a code other than 0 (the input step's codes), and returns it.
int frameLoop(Game& game);

// Called after each frame has been shown, for programs that watch a game (the replay tool).
using FrameObserver = std::function<void(const Game&)>;
void setFrameObserver(FrameObserver observer);

// Called after each scene that showed no frame, with how many such scenes have come in a row.
// A position whose entry statement moves to itself, or whose every-frame statement always ends
// the scene, goes from scene to scene without ever reading the keyboard: this is where the host
// keeps control of it. Returning true ends the game as Esc would; while it returns false (or
// none is set) the game goes on exactly as its scripts say.
using FramelessSceneObserver = std::function<bool(std::uint64_t scenesInARow)>;
void setFramelessSceneObserver(FramelessSceneObserver observer);

}  // namespace engine

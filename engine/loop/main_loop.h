#pragma once
// Scene after scene, and inside a scene frame after frame at one frame every 6 hundredths.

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

}  // namespace engine

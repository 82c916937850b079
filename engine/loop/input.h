#pragma once
// The player's controls, read once a frame: the mouse turns the view and moves the cursor row, the
// left button clicks, the right button changes the verb, Esc ends the game and P pauses it.

#include <cstdint>
#include <functional>

namespace engine {

class Game;

enum InputCode : int {
    kInputNone = 0,
    kInputEscape = 1,
    kInputClick = 2,
    kInputInventory = 3,
};

// Reads at most one key and the mouse, once per frame.
int inputStep(Game& game);

// Told when the pause begins (true) and when the key that ends it has been read (false), so
// that a host can show the player that the game is waiting; the game's screen is not touched.
using PauseObserver = std::function<void(bool paused)>;
void setPauseObserver(PauseObserver observer);

// The buttons seen by the last input step: a button counts once, in the frame it goes down.
extern std::uint16_t lastButtons;

}  // namespace engine

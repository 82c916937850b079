#pragma once
// The player's controls: the mouse turns the view and moves the cursor row, the left button
// clicks, the right button changes the verb, Esc ends the game and P pauses it.

#include <cstdint>

#include "engine/shell/icon.h"
#include "engine/shell/string.h"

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

// The right button: plain pointer -> item in hand (if any) -> inventory icon -> plain pointer.
void cycleVerb(Game& game);
// Opens or closes the inventory; the next scene shows it or the position again.
void toggleInventory(Game& game);
// For this frame only, the cursor shows `name`, unless the inventory icon is up.
void showIcon(Game& game, const String& name);
// The icon to draw as the cursor this frame.
const Icon& cursorIcon(Game& game);

// The buttons seen by the last input step: a button counts once, in the frame it goes down.
extern std::uint16_t lastButtons;

}  // namespace engine

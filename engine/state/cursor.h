#pragma once
// The cursor's verb: which icon it shows, how the right button cycles it, and the inventory that
// the bag icon opens and closes.

#include "engine/base/string.h"
#include "engine/state/icon.h"

namespace engine {

class Game;

// The right button: plain pointer -> item in hand (if any) -> inventory icon -> plain pointer.
void cycleVerb(Game& game);
// Opens or closes the inventory; the next scene shows it or the position again.
void toggleInventory(Game& game);
// For this frame only, the cursor shows `name`, unless the inventory icon is up.
void showIcon(Game& game, const String& name);
// The icon to draw as the cursor this frame.
const Icon& cursorIcon(Game& game);

}  // namespace engine

#pragma once
// The position currently shown: its picture name, its local variables and timers, and the strips
// its overlay animations have drawn into.

#include "engine/shell/name_table.h"
#include "engine/shell/string.h"
#include "engine/view/strip.h"

namespace engine {

class Game;

class Panorama {
  public:
    // Reads no file: the first loadPicture does.
    Panorama(Game& owner, const String& name);

    // Loads the position's picture (name, ".BOB") into the game's panorama, makes the clean strip
    // copy and draws it, and starts the position afresh: no animations, no local variables or
    // timers. A picture that cannot be read leaves the previous pixels.
    void loadPicture(const String& name);

    Game& owner;
    StripSet animationStrips;
    ValueTable localVariables;
    ValueTable localTimers;
    String pictureName;
};

}  // namespace engine

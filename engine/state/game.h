#pragma once
// The one game object: the screen, the panorama and its clean copy, the global variables and
// timers, the cursor and the turning mouse, the verb state and icons, the inventory and the item
// in hand. Every script condition and action works on it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/matrix.h"
#include "engine/base/name_table.h"
#include "engine/base/string.h"
#include "engine/base/string_list.h"
#include "engine/state/icon.h"
#include "engine/state/mouse.h"
#include "engine/state/screen.h"
#include "engine/state/strip.h"

namespace engine {

class Panorama;
class Script;

struct Cursor {
    std::uint16_t bearing = 0;
    std::uint16_t y = 0;
    TurnMouse mouse{kPanoramaWidth, kViewHeight};
};

// The order in which the right button's verb icons are loaded.
inline constexpr const char* kVerbNames[] = {"move", "invent",  "use",  "get", "talk",
                                             "drop", "examine", "load", "save"};

class Game {
  public:
    // Sets the graphics mode and loads the verb icons. `gameName` is accepted and not used.
    Game(const String& gameName, std::int32_t gnomeBoxState, std::int32_t bunnyBoxState);
    // Returns to text mode first of all.
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Screen screen;
    StripSet backgroundStrips;
    Matrix panoramaPixels{kPanoramaRows, kPanoramaWidth};
    std::int32_t sceneChange = 0;
    NameTable<const Icon*> verbIcons;
    ValueTable globalVariables;
    ValueTable globalTimers;
    String position{"unknown"};
    std::int32_t quit = 0;
    Cursor cursor;
    String verb{"default"};
    String previousVerb;
    std::int32_t verbFromHover = 0;
    StringList inventory;
    std::int32_t inventoryMode = 0;
    String savedPosition{"unknown"};
    std::int32_t paletteChanged = 0;
    std::uint16_t newButtons = 0;
    StringList reservedList;
    std::int32_t holding = 0;
    String heldItem;
    std::unique_ptr<Icon> heldIcon;
    std::int32_t introSkipped = 0;
    std::int32_t keepPanorama = 0;
    Panorama* panorama = nullptr;
    // The current scene's script: the position's own, owned by the main loop, or the inventory's.
    Script* program = nullptr;
    std::unique_ptr<Script> inventoryProgram;

  private:
    std::vector<std::unique_ptr<Icon>> verbIconStore_;
};

// The icon named "default": the cursor of any verb without an icon of its own. Loaded the first
// time a Game asks for it, freed when that Game is destroyed.
const Icon* defaultIcon();
void releaseDefaultIcon();

}  // namespace engine

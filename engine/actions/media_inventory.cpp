#include <cstdint>

#include "engine/actions/media.h"
#include "engine/state/game.h"
#include "engine/state/icon.h"

// The inventory is a list of names, oldest first, each at most once; the hand holds one of them
// (or "default", the empty hand) and the cursor shows its icon.

namespace engine {

namespace {

// Taking something new in hand while holding one of these credits a box variable and hands over
// the items that came with it.
struct BoxRule {
    const char* heldItem;
    const char* variable;
    const char* itemsOwned[2];
};

constexpr const char* kGnomeBox = "globalBoxGnomeState";
constexpr const char* kBunnyBox = "globalBoxBunnyState";

constexpr BoxRule kBoxRules[] = {
    {"gnome", kGnomeBox, {}},
    {"bunny", kBunnyBox, {}},
    {"unignome", kGnomeBox, {"unicycle"}},
    {"carpnome", kGnomeBox, {"toolbox"}},
    {"busknome", kGnomeBox, {"trumpet"}},
    {"drillnom", kGnomeBox, {"drill"}},
    {"prtynome", kGnomeBox, {"partyhat"}},
    {"bunyalrm", kBunnyBox, {"alarm"}},
    {"bunydyna", kBunnyBox, {"alarm"}},
    {"timebuny", kBunnyBox, {"alarm", "alarm"}},
};

bool owns(const Game& game, const String& name) {
    for (const String& item : game.inventory) {
        if (item == name) {
            return true;
        }
    }
    return false;
}

void removeFromInventory(Game& game, const String& name) {
    for (std::uint32_t i = 0; i < game.inventory.count(); ++i) {
        if (game.inventory[i] == name) {
            game.inventory.erase(i);
            return;
        }
    }
}

void creditBox(Game& game) {
    if (game.heldItem == "default") {
        return;
    }
    for (const BoxRule& rule : kBoxRules) {
        if (game.heldItem == rule.heldItem) {
            std::int16_t& value = game.globalVariables.lookupOrAppend(rule.variable);
            value = static_cast<std::int16_t>(value + 1);
            for (const char* item : rule.itemsOwned) {
                if (item != nullptr) {
                    ownItem(game, item);
                }
            }
            return;
        }
    }
}

// Empties the hand if it holds `name`; `removeAlways` decides whether the inventory loses the name
// also while the inventory itself is shown.
void letGo(Game& game, const String& name, bool removeAlways) {
    if (removeAlways || game.inventoryMode == 0) {
        removeFromInventory(game, name);
    }
    if (game.heldItem == name && game.holding == 1) {
        game.holding = 0;
        game.heldIcon.reset();
        game.verb = "default";
        game.heldItem = "default";
    }
}

}  // namespace

void ownItem(Game& game, const String& name) {
    if (!owns(game, name)) {
        game.inventory.append(name);
    }
}

void getItem(Game& game, const String& name) {
    ownItem(game, name);
    creditBox(game);
    game.holding = 1;
    game.heldItem = name;
    game.verb = name;
    game.heldIcon = loadIcon(name);
}

void dropItem(Game& game, const String& name) {
    letGo(game, name, false);
}

void dropHeldItem(Game& game) {
    // A copy: letting go replaces the held item's name.
    const String held = game.heldItem;
    letGo(game, held, false);
}

void destroyItem(Game& game, const String& name) {
    letGo(game, name, true);
}

void leaveInventory(Game& game) {
    game.inventoryMode = 0;
    game.position = game.savedPosition;
    game.sceneChange = 1;
}

}  // namespace engine

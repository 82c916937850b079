/*
 * Keeps the cursor's verb state on the Game: the right button's verb cycle, the inventory's open
 * and close, the one-frame hover icon and the choice of cursor icon. toggleInventory swaps
 * position with savedPosition, sets sceneChange and then moves the verb on through cycleVerb.
 */
#include "engine/state/cursor.h"

#include "engine/state/game.h"

namespace engine {

void cycleVerb(Game& game) {
    const bool pointer = game.verb == "default";
    const bool handEmpty = game.heldItem == "default";
    if (pointer && handEmpty) {
        game.verb = "invent";
    } else if (pointer) {
        game.holding = 1;
        game.verb = game.heldItem;
    } else if (game.holding != 0) {
        game.holding = 0;
        game.verb = "invent";
    } else if (game.verb == "invent" && game.inventoryMode == 1 && !handEmpty) {
        game.holding = 1;
        game.verb = game.heldItem;
    } else if (game.verb == "invent") {
        game.verb = "default";
    }
}

void toggleInventory(Game& game) {
    if (game.inventoryMode == 0) {
        game.inventoryMode = 1;
        game.savedPosition = game.position;
        game.position = "invent";
    } else {
        game.inventoryMode = 0;
        game.position = game.savedPosition;
    }
    game.sceneChange = 1;
    cycleVerb(game);
}

void showIcon(Game& game, const String& name) {
    if (game.verb == "invent") {
        return;
    }
    // Saved only on a real change, so a repeated hover keeps the verb chosen before it.
    if (game.verb != name) {
        game.previousVerb = game.verb;
        game.verb = name;
    }
    game.verbFromHover = 1;
}

const Icon& cursorIcon(Game& game) {
    if (game.holding != 0 && game.verbFromHover == 0 && game.heldIcon) {
        return *game.heldIcon;
    }
    return *game.verbIcons.find(game.verb);
}

}  // namespace engine

/*
 * Turns each frame's keyboard and mouse into one input code and keeps the cursor's verb state.
 * inputStep reads at most one key, copies the bearing and row into the cursor, and derives newly
 * pressed buttons against lastButtons, which persists between calls. Left clicks on the inventory
 * icon go through toggleInventory, which ends the scene and calls cycleVerb. showIcon swaps the
 * verb for one frame, saving the old one in previousVerb for the frame code to restore.
 */
#include "engine/shell/input.h"

#include "engine/shell/game.h"
#include "platform/context.h"
#include "platform/input/keyboard_buffer.h"

namespace engine {

// Example: left held for two frames gives newButtons 1 in the first and 0 in the second.
std::uint16_t lastButtons = 0;

namespace {

constexpr int kKeyEscape = 27;

// A key's value: its ASCII code, or for an extended key (0 first) its scan code x 256.
int readWholeKey(platform::KeyboardBuffer& keyboard) {
    const int code = keyboard.readKey();
    // An extended key arrives as a 0 followed by its scan code, so scan code 72 gives 72 x 256 =
    // 18432.
    return code != 0 ? code : keyboard.readKey() * 256;
}

int readKeyValue() {
    platform::KeyboardBuffer* keyboard = platform::context().keyboard;
    // Never blocks: with no keyboard or no key waiting the value is 0, which matches no key tested
    // below.
    return keyboard != nullptr && keyboard->keyWaiting() ? readWholeKey(*keyboard) : 0;
}

void waitForAnyKey() {
    if (platform::KeyboardBuffer* keyboard = platform::context().keyboard) {
        readWholeKey(*keyboard);
    }
}

}  // namespace

int inputStep(Game& game) {
    const int key = readKeyValue();
    const MouseState mouse = game.cursor.mouse.getState();
    game.cursor.bearing = mouse.x;
    game.cursor.y = mouse.y;
    game.newButtons = static_cast<std::uint16_t>(mouse.buttons & ~lastButtons);
    lastButtons = mouse.buttons;

    if (key == kKeyEscape) {
        return kInputEscape;
    }
    if (key == 'p' || key == 'P') {
        waitForAnyKey();  // the last frame stays on screen; the key that ends the pause is spent
        return kInputNone;
    }
    // Left is tested first, so a right press in the same frame is dropped.
    if ((game.newButtons & kLeftButton) != 0) {
        if (game.verb == "invent") {
            toggleInventory(game);
            return kInputInventory;
        }
        return kInputClick;
    }
    if ((game.newButtons & kRightButton) != 0) {
        cycleVerb(game);
    }
    return kInputNone;
}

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
    // sceneChange makes the main loop load the new position; opening then lets cycleVerb pick the
    // held item or the pointer, closing always leaves the pointer.
    game.sceneChange = 1;
    cycleVerb(game);
}

void showIcon(Game& game, const String& name) {
    if (game.verb == "invent") {
        return;
    }
    // previousVerb is kept from the first hover only, so hovering every frame still restores the
    // verb the player chose.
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

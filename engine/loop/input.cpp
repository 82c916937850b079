/*
 * Turns each frame's keyboard and mouse state into one input code for the frame loop. inputStep
 * copies the mouse position into the cursor, works out which buttons were newly pressed by
 * comparing against lastButtons, then checks Esc, P, the left button and the right button in that
 * order, and the first that applies decides the code.
 */
#include "engine/loop/input.h"

#include <utility>

#include "engine/state/cursor.h"
#include "engine/state/game.h"
#include "platform/context.h"
#include "platform/input/keyboard_buffer.h"

namespace engine {

// Written only by inputStep, and only after newButtons has been derived from its old value, so a
// button held across frames counts as new in its first frame alone.
std::uint16_t lastButtons = 0;

namespace {

constexpr int kKeyEscape = 27;

// A key's value: its ASCII code, or for an extended key (0 first) its scan code x 256.
int readWholeKey(platform::KeyboardBuffer& keyboard) {
    const int code = keyboard.readKey();
    // A 0 marks an extended key whose scan code is the next read, so both reads belong to the same
    // key press.
    return code != 0 ? code : keyboard.readKey() * 256;
}

int readKeyValue() {
    platform::KeyboardBuffer* keyboard = platform::context().keyboard;
    return keyboard != nullptr && keyboard->keyWaiting() ? readWholeKey(*keyboard) : 0;
}

PauseObserver& pauseObserver() {
    static PauseObserver observer;
    return observer;
}

void waitForAnyKey() {
    if (platform::KeyboardBuffer* keyboard = platform::context().keyboard) {
        readWholeKey(*keyboard);
    }
}

}  // namespace

void setPauseObserver(PauseObserver observer) {
    pauseObserver() = std::move(observer);
}

int inputStep(Game& game) {
    const int key = readKeyValue();
    const MouseState mouse = game.cursor.mouse.getState();
    game.cursor.bearing = mouse.x;
    game.cursor.y = mouse.y;
    // Keeps the bits that are down now but were not down at the previous step: held buttons drop
    // out, so one press gives one click.
    game.newButtons = static_cast<std::uint16_t>(mouse.buttons & ~lastButtons);
    lastButtons = mouse.buttons;

    if (key == kKeyEscape) {
        return kInputEscape;
    }
    if (key == 'p' || key == 'P') {
        if (pauseObserver()) {
            pauseObserver()(true);
        }
        waitForAnyKey();  // the last frame stays on screen; the key that ends the pause is spent
        if (pauseObserver()) {
            pauseObserver()(false);
        }
        return kInputNone;
    }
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

}  // namespace engine

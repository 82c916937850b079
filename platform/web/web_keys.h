#pragma once
// Keys from the page as the BIOS keyboard service would have given them on a US keyboard: an
// ASCII code and the key's set-1 scan code, or ASCII 0 and the scan code for keys without a
// character. The page names a key twice: by what it types (KeyboardEvent.key, so that a player's
// own layout counts) and by where it is (KeyboardEvent.code, for the keys without a character
// and the keypad).

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/input/us_keyboard.h"

namespace platform::web {

using BiosKey = platform::BiosKey;

struct PageKey {
    std::string_view key;   // "a", "A", "Enter", "ArrowUp", ...
    std::string_view code;  // "KeyA", "Enter", "Numpad7", ...
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool numLock = false;
};

// The BIOS key for a key going down, or nothing for keys the BIOS would not have put into its
// buffer (modifier keys alone, F11, F12, characters outside US ASCII). Ctrl+C gives the plain
// letter c: the game must never end on it.
std::optional<BiosKey> translatePageKey(const PageKey& key);

}  // namespace platform::web

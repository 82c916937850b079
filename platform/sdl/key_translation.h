#pragma once
// Keys from the window as the BIOS keyboard service would have given them on a US keyboard: an
// ASCII code and the key's set-1 scan code, or ASCII 0 and the scan code for keys without a
// character (arrows, function keys, Alt combinations).

#include <SDL_keycode.h>

#include <cstdint>
#include <optional>

#include "platform/input/us_keyboard.h"

namespace platform::sdl {

using BiosKey = platform::BiosKey;

// The BIOS key for a key going down with the given modifiers (SDL's KMOD_ bits), or nothing for
// keys and combinations the BIOS would not have put into its buffer (modifier keys alone, F11,
// AltGr characters, ...). Ctrl+C gives the plain letter c: the game must never end on it.
std::optional<BiosKey> translateKey(SDL_Keycode key, std::uint16_t modifiers);

}  // namespace platform::sdl

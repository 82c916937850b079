/*
 * Translates a window key and its modifier bits into a BIOS key by trying, in order, the keypad
 * keys, the function keys F1 to F10, the navigation keys, Enter, Esc, Backspace and Tab, the
 * keypad operators, and last the US character keys. A keypad key with Num Lock on and no Shift,
 * Ctrl or Alt types its digit; otherwise it is replaced by its navigation key and goes through the
 * later tables. A key found in none of them gives nothing.
 */
#include "platform/sdl/key_translation.h"

#include <array>

#include "platform/input/us_keyboard.h"

namespace platform::sdl {

namespace {

// Keys without a character; some have a scan code of their own with Ctrl.
struct Navigation {
    SDL_Keycode key;
    std::uint8_t scan;
    std::uint8_t ctrlScan;  // 0: the same as without Ctrl
};

constexpr std::array<Navigation, 10> kNavigation{{
    {SDLK_UP, 0x48, 0},
    {SDLK_DOWN, 0x50, 0},
    {SDLK_LEFT, 0x4B, 0x73},
    {SDLK_RIGHT, 0x4D, 0x74},
    {SDLK_HOME, 0x47, 0x77},
    {SDLK_END, 0x4F, 0x75},
    {SDLK_PAGEUP, 0x49, 0x84},
    {SDLK_PAGEDOWN, 0x51, 0x76},
    {SDLK_INSERT, 0x52, 0},
    {SDLK_DELETE, 0x53, 0},
}};

// Keypad keys: a character with Num Lock on, the navigation key in the same place otherwise.
struct Keypad {
    SDL_Keycode key;
    char digit;
    std::uint8_t scan;
    SDL_Keycode navigation;  // SDLK_UNKNOWN: nothing without Num Lock
};

constexpr std::array<Keypad, 11> kKeypad{{
    {SDLK_KP_7, '7', 0x47, SDLK_HOME},
    {SDLK_KP_8, '8', 0x48, SDLK_UP},
    {SDLK_KP_9, '9', 0x49, SDLK_PAGEUP},
    {SDLK_KP_4, '4', 0x4B, SDLK_LEFT},
    {SDLK_KP_5, '5', 0x4C, SDLK_UNKNOWN},
    {SDLK_KP_6, '6', 0x4D, SDLK_RIGHT},
    {SDLK_KP_1, '1', 0x4F, SDLK_END},
    {SDLK_KP_2, '2', 0x50, SDLK_DOWN},
    {SDLK_KP_3, '3', 0x51, SDLK_PAGEDOWN},
    {SDLK_KP_0, '0', 0x52, SDLK_INSERT},
    {SDLK_KP_PERIOD, '.', 0x53, SDLK_DELETE},
}};

// Keypad operators type their character whatever Num Lock says.
struct KeypadOperator {
    SDL_Keycode key;
    BiosKey bios;
};

constexpr std::array<KeypadOperator, 4> kKeypadOperators{{
    {SDLK_KP_PLUS, {'+', 0x4E}},
    {SDLK_KP_MINUS, {'-', 0x4A}},
    {SDLK_KP_MULTIPLY, {'*', 0x37}},
    {SDLK_KP_DIVIDE, {'/', 0x35}},
}};

BiosKey extended(std::uint8_t scan) {
    return {0, scan};
}

std::uint8_t code(char c) {
    return static_cast<std::uint8_t>(c);
}

// Matches the key against each US character key's plain and shifted characters; Alt is checked
// before Ctrl, and both before Shift and Caps Lock, so a modifier combination never reaches the
// case rules.
std::optional<BiosKey> printable(SDL_Keycode key, std::uint16_t modifiers) {
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    const bool alt = (modifiers & KMOD_ALT) != 0;
    const bool caps = (modifiers & KMOD_CAPS) != 0;
    for (const CharacterKey& entry : kUsCharacterKeys) {
        const bool isPlain = key == code(entry.plain);
        // Layouts other than US put some shifted characters on keys of their own.
        const bool isShifted = key == code(entry.shifted);
        if (!isPlain && !isShifted) {
            continue;
        }
        const bool letter = entry.plain >= 'a' && entry.plain <= 'z';
        if (alt) {
            return altCharacterKey(entry);
        }
        if (ctrl) {
            return ctrlCharacterKey(entry);
        }
        // A key that sends the shifted character itself gives it whatever Shift says.
        if (!isPlain) {
            return BiosKey{code(entry.shifted), entry.scan};
        }
        // Caps Lock flips Shift for letters only: a with Shift and Caps gives a, and 1 with Caps
        // alone gives 1.
        const bool upper = letter ? shift != caps : shift;
        return BiosKey{code(upper ? entry.shifted : entry.plain), entry.scan};
    }
    return std::nullopt;
}

}  // namespace

std::optional<BiosKey> translateKey(SDL_Keycode key, std::uint16_t modifiers) {
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    const bool alt = (modifiers & KMOD_ALT) != 0;

    for (const Keypad& pad : kKeypad) {
        if (pad.key != key) {
            continue;
        }
        // Any of Shift, Ctrl or Alt turns Num Lock's digit off for this key.
        if ((modifiers & KMOD_NUM) != 0 && !shift && !ctrl && !alt) {
            return BiosKey{code(pad.digit), pad.scan};
        }
        // Keypad 5 has no navigation key, so without the digit it gives nothing.
        if (pad.navigation == SDLK_UNKNOWN) {
            return std::nullopt;
        }
        // The keypad key now goes through the tables below with the same modifiers, so Ctrl still
        // picks a navigation key's Ctrl scan code.
        key = pad.navigation;
        break;
    }

    if (key >= SDLK_F1 && key <= SDLK_F10) {
        // Each modifier has its own block of ten scan codes, Alt first, then Ctrl, then Shift:
        // Shift+F3 gives 0x54 + 2 = 0x56.
        const std::uint8_t first = alt ? 0x68 : ctrl ? 0x5E : shift ? 0x54 : 0x3B;
        return extended(static_cast<std::uint8_t>(first + (key - SDLK_F1)));
    }
    for (const Navigation& nav : kNavigation) {
        if (nav.key == key) {
            return extended(ctrl && nav.ctrlScan != 0 ? nav.ctrlScan : nav.scan);
        }
    }

    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (alt) {
                return std::nullopt;
            }
            return ctrl ? BiosKey{0x0A, kEnterKey.scan} : kEnterKey;
        case SDLK_ESCAPE:
            return alt ? std::nullopt : std::optional<BiosKey>(BiosKey{0x1B, 0x01});
        case SDLK_BACKSPACE:
            if (alt) {
                return std::nullopt;
            }
            return ctrl ? BiosKey{0x7F, 0x0E} : BiosKey{0x08, 0x0E};
        case SDLK_TAB:
            if (ctrl || alt) {
                return std::nullopt;
            }
            return shift ? extended(0x0F) : BiosKey{0x09, 0x0F};
        default:
            break;
    }
    for (const KeypadOperator& op : kKeypadOperators) {
        if (op.key == key) {
            // Operators with Ctrl or Alt give nothing rather than falling through to the character
            // keys.
            return ctrl || alt ? std::nullopt : std::optional<BiosKey>(op.bios);
        }
    }
    // Reached only by keys that none of the tables above matched.
    return printable(key, modifiers);
}

}  // namespace platform::sdl

#include "platform/web/web_keys.h"

#include <array>

#include "platform/input/us_keyboard.h"

namespace platform::web {

namespace {

struct Named {
    std::string_view code;
    std::uint8_t scan;
    std::uint8_t ctrlScan;  // 0: the same as without Ctrl
};

// Keys without a character; some have a scan code of their own with Ctrl.
constexpr std::array<Named, 10> kNavigation{{
    {"ArrowUp", 0x48, 0},
    {"ArrowDown", 0x50, 0},
    {"ArrowLeft", 0x4B, 0x73},
    {"ArrowRight", 0x4D, 0x74},
    {"Home", 0x47, 0x77},
    {"End", 0x4F, 0x75},
    {"PageUp", 0x49, 0x84},
    {"PageDown", 0x51, 0x76},
    {"Insert", 0x52, 0},
    {"Delete", 0x53, 0},
}};

// Keypad keys: a character with Num Lock on, the navigation key in the same place otherwise.
struct Keypad {
    std::string_view code;
    char digit;
    std::uint8_t scan;
    std::string_view navigation;  // "": nothing without Num Lock
};

constexpr std::array<Keypad, 11> kKeypad{{
    {"Numpad7", '7', 0x47, "Home"},
    {"Numpad8", '8', 0x48, "ArrowUp"},
    {"Numpad9", '9', 0x49, "PageUp"},
    {"Numpad4", '4', 0x4B, "ArrowLeft"},
    {"Numpad5", '5', 0x4C, ""},
    {"Numpad6", '6', 0x4D, "ArrowRight"},
    {"Numpad1", '1', 0x4F, "End"},
    {"Numpad2", '2', 0x50, "ArrowDown"},
    {"Numpad3", '3', 0x51, "PageDown"},
    {"Numpad0", '0', 0x52, "Insert"},
    {"NumpadDecimal", '.', 0x53, "Delete"},
}};

struct Operator {
    std::string_view code;
    BiosKey bios;
};

// Keypad operators type their character whatever Num Lock says.
constexpr std::array<Operator, 4> kKeypadOperators{{
    {"NumpadAdd", {'+', 0x4E}},
    {"NumpadSubtract", {'-', 0x4A}},
    {"NumpadMultiply", {'*', 0x37}},
    {"NumpadDivide", {'/', 0x35}},
}};

BiosKey extended(std::uint8_t scan) {
    return {0, scan};
}

std::uint8_t byte(char c) {
    return static_cast<std::uint8_t>(c);
}

// A key that types one character of US ASCII.
std::optional<BiosKey> printable(char c, const PageKey& key) {
    const CharacterKey* entry = findCharacterKey(c);
    if (entry == nullptr) {
        return std::nullopt;
    }
    if (key.alt) {
        return altCharacterKey(*entry);
    }
    if (key.ctrl) {
        return ctrlCharacterKey(*entry);
    }
    // The page has applied Shift and Caps Lock already.
    return BiosKey{byte(c), entry->scan};
}

std::optional<BiosKey> named(std::string_view code, const PageKey& key) {
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
        int number = 0;
        for (const char c : code.substr(1)) {
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            number = number * 10 + (c - '0');
        }
        if (number < 1 || number > 10) {
            return std::nullopt;  // F11 and F12 belong to the browser
        }
        const std::uint8_t first = key.alt ? 0x68 : key.ctrl ? 0x5E : key.shift ? 0x54 : 0x3B;
        return extended(static_cast<std::uint8_t>(first + number - 1));
    }
    for (const Named& nav : kNavigation) {
        if (nav.code == code) {
            return extended(key.ctrl && nav.ctrlScan != 0 ? nav.ctrlScan : nav.scan);
        }
    }
    if (code == "Enter" || code == "NumpadEnter") {
        if (key.alt) {
            return std::nullopt;
        }
        return key.ctrl ? BiosKey{0x0A, kEnterKey.scan} : kEnterKey;
    }
    if (code == "Escape") {
        return key.alt ? std::nullopt : std::optional<BiosKey>(BiosKey{0x1B, 0x01});
    }
    if (code == "Backspace") {
        if (key.alt) {
            return std::nullopt;
        }
        return key.ctrl ? BiosKey{0x7F, 0x0E} : BiosKey{0x08, 0x0E};
    }
    if (code == "Tab") {
        if (key.ctrl || key.alt) {
            return std::nullopt;
        }
        return key.shift ? extended(0x0F) : BiosKey{0x09, 0x0F};
    }
    return std::nullopt;
}

}  // namespace

std::optional<BiosKey> translatePageKey(const PageKey& key) {
    for (const Keypad& pad : kKeypad) {
        if (pad.code != key.code) {
            continue;
        }
        if (key.numLock && !key.shift && !key.ctrl && !key.alt) {
            return BiosKey{byte(pad.digit), pad.scan};
        }
        if (pad.navigation.empty()) {
            return std::nullopt;
        }
        return named(pad.navigation, key);
    }
    for (const Operator& op : kKeypadOperators) {
        if (op.code == key.code) {
            return key.ctrl || key.alt ? std::nullopt : std::optional<BiosKey>(op.bios);
        }
    }
    if (const auto bios = named(key.code, key)) {
        return bios;
    }
    if (key.key.size() == 1) {
        return printable(key.key[0], key);
    }
    // A letter or digit typed with Alt or Ctrl on some systems names no character: the key's
    // place on a US keyboard tells which it was.
    if ((key.alt || key.ctrl) && key.code.size() == 4 && key.code.substr(0, 3) == "Key") {
        return printable(static_cast<char>(key.code[3] - 'A' + 'a'), key);
    }
    if ((key.alt || key.ctrl) && key.code.size() == 6 && key.code.substr(0, 5) == "Digit") {
        return printable(key.code[5], key);
    }
    return std::nullopt;
}

}  // namespace platform::web

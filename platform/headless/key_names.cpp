/*
 * Converts between input-script key names and (ASCII, scan) pairs. Printable characters go through
 * the US keyboard table, and a fixed table names the special keys. F-keys, Ctrl-letters and raw
 * code pairs are worked out arithmetically. keyName tries these forms in turn, checking each
 * against the same helpers keyFromName uses, so its output reads back as the same pair.
 */
#include "platform/headless/key_names.h"

#include <array>
#include <string>

#include "platform/headless/script_numbers.h"
#include "platform/input/us_keyboard.h"

namespace platform {

namespace {

struct NamedKey {
    std::string_view name;
    KeyCode code;
};
constexpr std::array<NamedKey, 9> kNamedKeys{{
    {"esc", {27, 0x01}},
    {"enter", {13, 0x1C}},
    {"space", {32, 0x39}},
    {"tab", {9, 0x0F}},
    {"backspace", {8, 0x0E}},
    {"up", {0, 0x48}},
    {"down", {0, 0x50}},
    {"left", {0, 0x4B}},
    {"right", {0, 0x4D}},
}};

constexpr std::uint8_t kFirstFunctionScan = 0x3B;  // F1; F2..F10 follow

std::optional<KeyCode> characterKey(char c) {
    // Space is left to the name "space", because a space separates words in a script line.
    const CharacterKey* key = c == ' ' ? nullptr : findCharacterKey(c);
    if (key == nullptr) {
        return std::nullopt;
    }
    return KeyCode{static_cast<std::uint8_t>(c), key->scan};
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

std::optional<KeyCode> ctrlKey(std::string_view letterName) {
    if (letterName.size() != 1 || letterName[0] < 'a' || letterName[0] > 'z') {
        return std::nullopt;
    }
    KeyCode key = *characterKey(letterName[0]);
    // The game's keyboard hook turns Ctrl-C into the plain letter so that it cannot break the
    // program; every other Ctrl-letter gives its control code.
    if (letterName[0] != 'c') {
        // ctrl+a gives ASCII 1 and ctrl+z gives 26, and each keeps the scan code of its letter.
        key.ascii = static_cast<std::uint8_t>(letterName[0] - 'a' + 1);
    }
    return key;
}

std::optional<KeyCode> codeKey(std::string_view codes) {
    const std::size_t colon = codes.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    // Both halves take decimal or 0x hexadecimal up to 255, so code:0x1B:1 and code:27:1 give the
    // same pair.
    const auto ascii = parseUnsigned(codes.substr(0, colon), 0xFF);
    const auto scan = parseUnsigned(codes.substr(colon + 1), 0xFF);
    if (!ascii || !scan) {
        return std::nullopt;
    }
    return KeyCode{static_cast<std::uint8_t>(*ascii), static_cast<std::uint8_t>(*scan)};
}

}  // namespace

std::optional<KeyCode> keyFromName(std::string_view name) {
    // One-character names are matched before lower-casing, so "A" stays an upper-case A instead of
    // becoming a.
    if (name.size() == 1) {
        return characterKey(name[0]);
    }
    const std::string lower = lowerCase(name);
    const std::string_view view = lower;
    for (const NamedKey& key : kNamedKeys) {
        if (key.name == view) {
            return key.code;
        }
    }
    if (view.size() >= 2 && view[0] == 'f') {
        const auto number = parseUnsigned(view.substr(1), 10);
        // A cap of 10 and no leading zero keep one name per key, so f0, f01, f0x3 and f11 are all
        // refused. For example, f10 gives scan 0x3B + 9 = 0x44.
        if (number && *number >= 1 && view[1] != '0') {
            return KeyCode{0, static_cast<std::uint8_t>(kFirstFunctionScan + *number - 1)};
        }
    }
    if (view.starts_with("ctrl+")) {
        return ctrlKey(view.substr(5));
    }
    if (view.starts_with("code:")) {
        return codeKey(view.substr(5));
    }
    return std::nullopt;
}

std::string keyName(KeyCode key) {
    const char c = static_cast<char>(key.ascii);
    // '#' starts a comment and ' ' separates tokens: those two only have their codes.
    if (c != '#' && c != ' ' && characterKey(c) == KeyCode{key.ascii, key.scan}) {
        return std::string(1, c);
    }
    for (const NamedKey& named : kNamedKeys) {
        if (named.code == key) {
            return std::string(named.name);
        }
    }
    if (key.ascii == 0 && key.scan >= kFirstFunctionScan && key.scan < kFirstFunctionScan + 10) {
        return "f" + std::to_string(key.scan - kFirstFunctionScan + 1);
    }
    // Each of the 26 Ctrl names is built and read back through ctrlKey, so a pair gets a ctrl+
    // name only when it is exactly that letter's pair.
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const std::string name = std::string("ctrl+") + letter;
        if (ctrlKey(name.substr(5)) == key) {
            return name;
        }
    }
    // The fallback prints both numbers in decimal, which codeKey reads back.
    return "code:" + std::to_string(key.ascii) + ":" + std::to_string(key.scan);
}

}  // namespace platform

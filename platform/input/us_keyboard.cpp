/*
 * Describes the US keyboard's character keys and what they give with Alt or Ctrl held.
 * findCharacterKey walks the 48-entry table for a key whose plain or shifted character matches.
 * altCharacterKey and ctrlCharacterKey then turn that key into the ASCII and scan pair the BIOS
 * buffer gets, or into nothing.
 */
#include "platform/input/us_keyboard.h"

namespace platform {

const std::array<CharacterKey, 48> kUsCharacterKeys{{
    {'`', '~', 0x29},  {'1', '!', 0x02},  {'2', '@', 0x03}, {'3', '#', 0x04}, {'4', '$', 0x05},
    {'5', '%', 0x06},  {'6', '^', 0x07},  {'7', '&', 0x08}, {'8', '*', 0x09}, {'9', '(', 0x0A},
    {'0', ')', 0x0B},  {'-', '_', 0x0C},  {'=', '+', 0x0D}, {'q', 'Q', 0x10}, {'w', 'W', 0x11},
    {'e', 'E', 0x12},  {'r', 'R', 0x13},  {'t', 'T', 0x14}, {'y', 'Y', 0x15}, {'u', 'U', 0x16},
    {'i', 'I', 0x17},  {'o', 'O', 0x18},  {'p', 'P', 0x19}, {'[', '{', 0x1A}, {']', '}', 0x1B},
    {'\\', '|', 0x2B}, {'a', 'A', 0x1E},  {'s', 'S', 0x1F}, {'d', 'D', 0x20}, {'f', 'F', 0x21},
    {'g', 'G', 0x22},  {'h', 'H', 0x23},  {'j', 'J', 0x24}, {'k', 'K', 0x25}, {'l', 'L', 0x26},
    {';', ':', 0x27},  {'\'', '"', 0x28}, {'z', 'Z', 0x2C}, {'x', 'X', 0x2D}, {'c', 'C', 0x2E},
    {'v', 'V', 0x2F},  {'b', 'B', 0x30},  {'n', 'N', 0x31}, {'m', 'M', 0x32}, {',', '<', 0x33},
    {'.', '>', 0x34},  {'/', '?', 0x35},  {' ', ' ', 0x39},
}};

// Linear search where the first matching entry wins; a character in no entry, such as a newline,
// gives nullptr.
const CharacterKey* findCharacterKey(char c) {
    for (const CharacterKey& key : kUsCharacterKeys) {
        if (key.plain == c || key.shifted == c) {
            return &key;
        }
    }
    return nullptr;
}

namespace {

struct ControlCode {
    char plain;
    BiosKey key;
};

// Non-letter keys that have a Ctrl code, matched by their plain character; each pair is returned
// as it stands.
constexpr std::array<ControlCode, 7> kControlCodes{{
    {'[', {0x1B, 0x1A}},
    {']', {0x1D, 0x1B}},
    {'\\', {0x1C, 0x2B}},
    {'-', {0x1F, 0x0C}},
    {'6', {0x1E, 0x07}},
    {'2', {0x00, 0x03}},
    {' ', {0x20, 0x39}},
}};

bool isLetter(const CharacterKey& key) {
    return key.plain >= 'a' && key.plain <= 'z';
}

}  // namespace

std::optional<BiosKey> altCharacterKey(const CharacterKey& key) {
    if (isLetter(key)) {
        return BiosKey{0, key.scan};
    }
    // Scan codes 0x02 to 0x0D map in order from 0x78: the 1 key gives 0x78 and the = key gives
    // 0x83.
    if (key.scan >= 0x02 && key.scan <= 0x0D) {  // the digit row
        return BiosKey{0, static_cast<std::uint8_t>(0x78 + key.scan - 0x02)};
    }
    if (key.plain == ' ') {
        return BiosKey{static_cast<std::uint8_t>(' '), key.scan};
    }
    return std::nullopt;
}

std::optional<BiosKey> ctrlCharacterKey(const CharacterKey& key) {
    // This is checked before the general letter rule, which would give c the code 3.
    if (key.plain == 'c') {
        return BiosKey{static_cast<std::uint8_t>('c'), key.scan};
    }
    if (isLetter(key)) {
        return BiosKey{static_cast<std::uint8_t>(key.plain - 'a' + 1), key.scan};
    }
    for (const ControlCode& control : kControlCodes) {
        if (control.plain == key.plain) {
            return control.key;
        }
    }
    return std::nullopt;
}

}  // namespace platform

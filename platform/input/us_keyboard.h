#pragma once
// The keys of a US keyboard that type a character: the character without and with Shift, and the
// key's set-1 scan code, which the BIOS puts into its buffer beside the character.

#include <array>
#include <cstdint>
#include <optional>

namespace platform {

// A key as the BIOS keyboard service puts it into its buffer: an ASCII code (0 for keys without a
// character) and the key's set-1 scan code.
struct BiosKey {
    std::uint8_t ascii = 0;
    std::uint8_t scan = 0;
    bool operator==(const BiosKey&) const = default;
};

constexpr BiosKey kEnterKey{0x0D, 0x1C};

struct CharacterKey {
    char plain;
    char shifted;
    std::uint8_t scan;
};

extern const std::array<CharacterKey, 48> kUsCharacterKeys;

// The key that types `c`, with or without Shift; nullptr when no key does.
const CharacterKey* findCharacterKey(char c);

// What a character key gives with Alt held: letters and the digit row their extended codes, the
// space bar a space; nothing for the others.
std::optional<BiosKey> altCharacterKey(const CharacterKey& key);
// What a character key gives with Ctrl held: letters their control characters, a few others the
// control characters a US keyboard BIOS gives; nothing for the rest. Ctrl+C gives the plain
// letter c: the game must never end on it.
std::optional<BiosKey> ctrlCharacterKey(const CharacterKey& key);

}  // namespace platform

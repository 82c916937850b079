#pragma once
// The keys of a US keyboard that type a character: the character without and with Shift, and the
// key's set-1 scan code, which the BIOS puts into its buffer beside the character.

#include <array>
#include <cstdint>

namespace platform {

struct CharacterKey {
    char plain;
    char shifted;
    std::uint8_t scan;
};

extern const std::array<CharacterKey, 48> kUsCharacterKeys;

// The key that types `c`, with or without Shift; nullptr when no key does.
const CharacterKey* findCharacterKey(char c);

}  // namespace platform

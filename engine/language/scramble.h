#pragma once
// Script files are not stored as plain text: every character is stored as one byte through a
// fixed, reversible transformation, so that a player cannot read the game's secrets with a text
// viewer. The transformation is an affine map on bytes, b = 167 c + 9 (mod 256), whose inverse
// is c = 23 (b - 9) (mod 256): every byte value maps to a distinct byte and back.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// What the lexer sees at and after the end of the text: the inverse of the end-of-file value's
// low byte (0xFF). It is the DOS end-of-file mark, which no construct of the language accepts.
inline constexpr char kEndOfText = '\x1A';

constexpr std::uint8_t scrambleByte(std::uint8_t character) {
    return static_cast<std::uint8_t>(character * 167u + 9u);
}

constexpr std::uint8_t unscrambleByte(std::uint8_t stored) {
    return static_cast<std::uint8_t>((stored - 9u) * 23u);
}

// Whole texts, for the tools that write and read script files.
std::string scrambleText(std::string_view text);
std::string unscrambleText(std::string_view stored);

}  // namespace engine

/*
 * Runs the per-byte maps of scramble.h over whole texts, keeping the length and the position of
 * every byte.
 */
#include "engine/language/scramble.h"

namespace engine {

// Fails the build unless a stored 0xFF byte unscrambles to kEndOfText.
static_assert(unscrambleByte(0xFF) == static_cast<std::uint8_t>(kEndOfText));

std::string scrambleText(std::string_view text) {
    std::string stored(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        stored[i] = static_cast<char>(scrambleByte(static_cast<std::uint8_t>(text[i])));
    }
    return stored;
}

std::string unscrambleText(std::string_view stored) {
    std::string text(stored.size(), '\0');
    for (std::size_t i = 0; i < stored.size(); ++i) {
        text[i] = static_cast<char>(unscrambleByte(static_cast<std::uint8_t>(stored[i])));
    }
    return text;
}

}  // namespace engine

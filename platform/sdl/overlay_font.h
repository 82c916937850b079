#pragma once
// A small bitmap font for what the window writes over the game for an author: 5 x 7 pixel glyphs
// of printable ASCII, drawn with the renderer's rectangles at any size, so no font file or font
// library is needed.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>

namespace platform::sdl {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;
// Glyph cell, with a column and a row of space.
inline constexpr int kGlyphAdvance = kGlyphWidth + 1;
inline constexpr int kGlyphLine = kGlyphHeight + 2;

// Rows of the glyph for `c`, top first, the glyph's leftmost pixel in bit 4. Characters outside
// printable ASCII get a filled box.
const std::array<std::uint8_t, kGlyphHeight>& glyph(char c);

// Text at (x, y) in window pixels in the renderer's draw colour, each font pixel `scale` wide;
// glyphs that would reach past `right` are left out.
void drawOverlayText(SDL_Renderer* renderer, const std::string& text, int x, int y, int scale,
                     int right);

}  // namespace platform::sdl

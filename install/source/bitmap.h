#pragma once
// One picture of the slide show, read from a TGA file: uncompressed and colour-mapped, 8 bits per
// pixel, a 256-entry colour map of 24-bit colours, rows stored bottom-up.
//
// Only what the 320 x 200 screen can show is kept: a larger picture is clipped to the screen's
// top-left corner, as the screen would show it. Pixels missing from a short file are black.

#include <memory>
#include <string_view>

#include "install/source/bit_block.h"
#include "install/source/palette.h"

namespace install {

class Bitmap {
  public:
    static constexpr std::uint32_t kScreenWidth = 320;
    static constexpr std::uint32_t kScreenHeight = 200;

    // A picture of another kind stops the installer with its message (after a key press when
    // there is somewhere to press one) and the fatal status.
    explicit Bitmap(std::string_view path);

    const Palette& palette() const { return palette_; }
    // The visible part, in file order: its first row is the lowest one on the screen.
    const BitBlock& pixels() const { return *pixels_; }

  private:
    Palette palette_;
    std::unique_ptr<BitBlock> pixels_;
};

// Writes the picture into the frame buffer at the top-left corner, the right way up, then its
// palette into the colour registers.
void showBitmap(const Bitmap& bitmap);
void writePalette(const Palette& palette);
void blackPalette();

}  // namespace install

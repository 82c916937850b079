#pragma once
// The off-screen view of 320 x 168 pixels, the 256-colour palette, and showing both on the
// 320 x 200 screen, where the view starts at line 16 and the bands above and below stay colour 0.

#include <array>
#include <cstdint>

#include "engine/base/buffer.h"
#include "engine/base/matrix.h"
#include "engine/state/icon.h"

namespace engine {

inline constexpr int kViewWidth = 320;
inline constexpr int kViewHeight = 168;
inline constexpr int kViewTop = 16;
inline constexpr int kPanoramaWidth = 1536;
inline constexpr int kCursorColumn = 160;

using Colour = std::array<std::uint8_t, 3>;

class Screen {
  public:
    // The view black, the colour registers black, the border colour 0, a palette pending.
    Screen();

    void setGraphicsMode();
    void setTextMode();

    // For a palette just filled with 8-bit components: scales them to the 6 bits the colour
    // registers take and marks the palette for the next present. Order 0: blue, green, red;
    // order 1: red, green, blue.
    void setPalette(std::int32_t order);

    // Shows the view; a pending palette is installed with the frame that carries it.
    void present();
    // The panorama window at `bearing` with the cursor icon at row y of column 160, then present.
    void compose(const Matrix& panorama, std::uint16_t bearing, std::uint16_t y, const Icon& icon);
    // The icon with its hot spot at (x, y), cut at the view's edges, colour 255 left out.
    void drawIcon(std::int32_t y, std::int32_t x, const Icon& icon);

    std::uint8_t* view() { return view_.data(); }
    const std::uint8_t* view() const { return view_.data(); }
    Buffer<Colour>& palette() { return palette_; }

    std::int32_t paletteOrder = 0;
    std::int32_t palettePending = 1;

  private:
    Buffer<std::uint8_t> view_;
    Buffer<Colour> palette_;
};

// The wrapping window copy: view row r gets panorama row r from column `bearing`, 320 wide,
// continuing at column 0 past column 1535.
void copyWindow(const Matrix& panorama, std::uint16_t bearing, std::uint8_t* view);

}  // namespace engine

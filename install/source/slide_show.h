#pragma once
// The pictures shown while files are copied: "install.tga", then "install1.tga" to
// "install9.tga" from the current directory, whichever exist, in that order. The first is shown
// when they are loaded, and each installed file moves the show on by one, wrapping around.

#include <array>
#include <cstdint>
#include <memory>

#include "install/source/bitmap.h"

namespace install {

class SlideShow {
  public:
    static constexpr std::uint32_t MAX_BITMAPS = 10;

    // Blacks out the colours, loads every picture there is and shows the first.
    void loadBitmaps();
    void showNextBitmap();
    void freeBitmaps();

    std::uint32_t count() const { return nBitmaps_; }
    // Which loaded picture is on the screen.
    std::uint32_t current() const { return current_; }

  private:
    std::array<std::unique_ptr<Bitmap>, MAX_BITMAPS> bitmaps_;
    std::uint32_t nBitmaps_ = 0;
    std::uint32_t current_ = 0;
};

}  // namespace install

#pragma once
// The colour registers as 32-bit pixels (0xAARRGGBB, SDL's ARGB8888), so that a frame converts
// with one table look-up per pixel. The table is rebuilt only when the registers changed since
// the last frame, which in most frames they have not.

#include <array>
#include <cstdint>

namespace platform::sdl {

class PaletteLookup {
  public:
    // Brings the table up to date with `dac` (768 6-bit components); true if it was rebuilt.
    bool update(const std::array<std::uint8_t, 768>& dac);

    std::uint32_t operator[](std::uint8_t index) const { return table_[index]; }

    // Converts a 320 x 200 frame into rows of 32-bit pixels `pitch` bytes apart.
    void convert(const std::uint8_t* frame, void* pixels, int pitch) const;

    // How often the table was built, for checking that unchanged registers cost nothing.
    std::uint64_t rebuilds() const { return rebuilds_; }

  private:
    std::array<std::uint32_t, 256> table_{};
    std::array<std::uint8_t, 768> dac_{};
    bool built_ = false;
    std::uint64_t rebuilds_ = 0;
};

}  // namespace platform::sdl

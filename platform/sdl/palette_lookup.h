#pragma once
// The colour registers as 32-bit pixels (0xAARRGGBB, SDL's ARGB8888), so that a frame converts
// with one table look-up per pixel. The table is rebuilt only when the registers changed since
// the last frame, which in most frames they have not.
//
// Where the processor has 64-byte byte permutes (AVX-512 VBMI) a frame converts 64 pixels at a
// time: the table is kept as well as three 256-byte planes (blue, green, red), each looked up for
// 64 indexes by two permutes, and the planes and the constant alpha are interleaved into pixels.
// Both ways give the same pixels; the wide one takes about a fifth of the time.

#include <array>
#include <cstdint>

namespace platform::sdl {

class PaletteLookup {
  public:
    enum class Method { kPortable, kWide };

    // Brings the table up to date with `dac` (768 6-bit components); true if it was rebuilt.
    bool update(const std::array<std::uint8_t, 768>& dac);

    std::uint32_t operator[](std::uint8_t index) const { return table_[index]; }

    // Converts `rowCount` rows of a 320 x 200 frame from row `firstRow` on into rows of 32-bit
    // pixels `pitch` bytes apart (`pixels` is where the first of them goes).
    void convert(const std::uint8_t* frame, void* pixels, int pitch, int firstRow = 0,
                 int rowCount = 200) const;
    // The same with a given method (the benchmark and the tests compare them).
    void convertWith(Method method, const std::uint8_t* frame, void* pixels, int pitch,
                     int firstRow, int rowCount) const;
    // Whether this processor can run the wide method.
    static bool wideAvailable();

    // How often the table was built, for checking that unchanged registers cost nothing.
    std::uint64_t rebuilds() const { return rebuilds_; }

  private:
    std::array<std::uint32_t, 256> table_{};
    // table_ by bytes: planes_[p * 256 + i] is byte p (0 blue, 1 green, 2 red) of table_[i]; the
    // alpha byte is the same in every entry.
    alignas(64) std::array<std::uint8_t, 768> planes_{};
    std::array<std::uint8_t, 768> dac_{};
    bool built_ = false;
    std::uint64_t rebuilds_ = 0;
};

}  // namespace platform::sdl

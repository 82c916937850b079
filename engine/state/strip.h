#pragma once
// The panorama cut into 48 strips of 32 columns. Strips are kept run-length coded: a skip byte
// (rows to move down), a count byte (rows that follow) and count rows of 32 pixels, repeated; a
// final skip byte alone only moves down. The clean copy of the panorama and the overlay
// animations' pixels are both kept this way, and redrawing the view restores only the strips it
// shows.

#include <array>
#include <cstdint>

#include "engine/base/buffer.h"
#include "engine/base/matrix.h"

namespace engine {

inline constexpr int kStripCount = 48;
inline constexpr int kStripWidth = 32;
inline constexpr int kVisibleStripCount = 11;
inline constexpr int kPanoramaRows = 175;  // 168 shown, 7 spare below
inline constexpr std::uint32_t kStripCapacity = 10752;
inline constexpr std::uint32_t kFullStripLength = 2 + 168 * kStripWidth;

struct Strip {
    Strip() : data(kStripCapacity) {}
    std::uint32_t length = 0;
    Buffer<std::uint8_t> data;
};

struct StripSet {
    std::array<Strip, kStripCount> strips;
    std::array<std::int32_t, kStripCount> flags{};
    void setAllFlags(std::int32_t value) { flags.fill(value); }
};

// Byte offset of each strip's top-left pixel within a panorama row: 32 x i.
extern std::array<std::uint32_t, kStripCount> stripOffsets;
void fillStripOffsets();

// Codes strip i of the panorama whole into set strip i: one run of all 168 picture rows.
void snapshotStrip(const Matrix& panorama, StripSet& set, int i);
// Decodes set strip i onto the panorama. Rows below the panorama's last row are dropped, and a
// run cut short by the strip's length ends the decoding.
void drawStrip(Matrix& panorama, const StripSet& set, int i);
void copyStrip(Strip& target, const Strip& source);

// The 11 strips under the view at `bearing`, from bearing / 32 on, wrapping past strip 47.
std::array<int, kVisibleStripCount> visibleStrips(std::uint16_t bearing);

// Redraws the visible strips from the clean copy and clears their flags.
void restoreVisibleStrips(Matrix& panorama, StripSet& background, std::uint16_t bearing);
// The same, only for the visible strips whose flag is set.
void restoreFlaggedVisibleStrips(Matrix& panorama, StripSet& background, std::uint16_t bearing);

}  // namespace engine

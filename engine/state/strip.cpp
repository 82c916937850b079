#include "engine/state/strip.h"

#include <cstring>

namespace engine {

namespace {
std::array<std::uint32_t, kStripCount> offsetsOfStrips() {
    std::array<std::uint32_t, kStripCount> offsets{};
    for (int i = 0; i < kStripCount; ++i) {
        offsets[i] = static_cast<std::uint32_t>(kStripWidth * i);
    }
    return offsets;
}
}  // namespace

std::array<std::uint32_t, kStripCount> stripOffsets = offsetsOfStrips();

void fillStripOffsets() {
    stripOffsets = offsetsOfStrips();
}

void snapshotStrip(const Matrix& panorama, StripSet& set, int i) {
    Strip& strip = set.strips[i];
    std::uint8_t* out = strip.data.data();
    out[0] = 0;
    out[1] = 168;
    out += 2;
    for (std::uint32_t row = 0; row < 168; ++row) {
        std::memcpy(out, panorama.row(row) + stripOffsets[i], kStripWidth);
        out += kStripWidth;
    }
    strip.length = kFullStripLength;
}

void drawStrip(Matrix& panorama, const StripSet& set, int i) {
    const Strip& strip = set.strips[i];
    const std::uint8_t* data = strip.data.data();
    const std::uint32_t length = strip.length < kStripCapacity ? strip.length : kStripCapacity;
    // The panorama's pointer, width and row count are read once: every byte written could, as far
    // as the compiler knows, change them, and reading them again for each row of a run costs about
    // as much as the row's copy.
    std::uint8_t* const column = panorama.data() + stripOffsets[i];
    const std::size_t pitch = panorama.columns();
    const std::uint32_t rows = panorama.rows();
    std::uint32_t position = 0;
    std::uint32_t row = 0;
    while (position < length) {
        row += data[position++];
        if (position >= length) {
            break;  // a final skip byte only moves down
        }
        const std::uint32_t count = data[position++];
        // The rows the strip's length holds whole; a run cut short ends the decoding after them.
        const std::uint32_t whole = (length - position) / kStripWidth;
        const std::uint32_t copied = count < whole ? count : whole;
        // Rows at or below the panorama's last are skipped over, not drawn.
        const std::uint32_t drawn = row >= rows ? 0 : copied < rows - row ? copied : rows - row;
        if (drawn > 0) {
            std::uint8_t* target = column + row * pitch;
            const std::uint8_t* source = data + position;
            for (std::uint32_t k = 0; k < drawn; ++k) {
                std::memcpy(target, source, kStripWidth);
                target += pitch;
                source += kStripWidth;
            }
        }
        if (copied < count) {
            return;
        }
        position += count * kStripWidth;
        row += count;
    }
}

void copyStrip(Strip& target, const Strip& source) {
    target.length = source.length < kStripCapacity ? source.length : kStripCapacity;
    std::memcpy(target.data.data(), source.data.data(), target.length);
}

std::array<int, kVisibleStripCount> visibleStrips(std::uint16_t bearing) {
    std::array<int, kVisibleStripCount> strips{};
    for (int k = 0; k < kVisibleStripCount; ++k) {
        strips[k] = (bearing / kStripWidth + k) % kStripCount;
    }
    return strips;
}

void restoreVisibleStrips(Matrix& panorama, StripSet& background, std::uint16_t bearing) {
    for (const int i : visibleStrips(bearing)) {
        drawStrip(panorama, background, i);
        background.flags[i] = 0;
    }
}

void restoreFlaggedVisibleStrips(Matrix& panorama, StripSet& background, std::uint16_t bearing) {
    for (const int i : visibleStrips(bearing)) {
        if (background.flags[i] != 0) {
            drawStrip(panorama, background, i);
            background.flags[i] = 0;
        }
    }
}

}  // namespace engine

#include "engine/state/screen.h"

#include <algorithm>
#include <cstring>

#include "platform/context.h"
#include "platform/video/vga.h"

namespace engine {

namespace {

platform::Vga* vga() {
    return platform::context().vga;
}

void blackOutColourRegisters(platform::Vga& card) {
    card.writeDacIndex(0);
    for (int i = 0; i < 768; ++i) {
        card.writeDacData(0);
    }
}

}  // namespace

Screen::Screen() : view_(kViewWidth * kViewHeight), palette_(256) {
    if (platform::Vga* card = vga()) {
        blackOutColourRegisters(*card);
        card->setBorderColour(0);
    }
}

void Screen::setGraphicsMode() {
    if (platform::Vga* card = vga()) {
        card->setMode(platform::kModeGraphics);
    }
}

void Screen::setTextMode() {
    if (platform::Vga* card = vga()) {
        card->setMode(platform::kModeText);
    }
}

void Screen::setPalette(std::int32_t order) {
    for (Colour& colour : palette_) {
        for (std::uint8_t& component : colour) {
            component = static_cast<std::uint8_t>(component >> 2);
        }
    }
    paletteOrder = order;
    palettePending = 1;
}

void Screen::present() {
    platform::Vga* card = vga();
    if (card == nullptr) {
        return;
    }
    // The display takes the frame buffer and the colour registers at the refresh, so the frame is
    // written first and the refresh awaited after: the player sees each frame at the next refresh
    // rather than a game frame later. Black-out, copy and installation all happen before that
    // refresh, so no picture is ever shown with another picture's colours.
    if (palettePending == 1) {
        blackOutColourRegisters(*card);
    }
    std::memcpy(card->frameBuffer() + kViewTop * platform::kScreenWidth, view_.data(),
                view_.count());
    if (palettePending == 1) {
        card->writeDacIndex(0);
        for (const Colour& colour : palette_) {
            if (paletteOrder == 1) {
                card->writeDacData(colour[0]);
                card->writeDacData(colour[1]);
                card->writeDacData(colour[2]);
            } else {
                card->writeDacData(colour[2]);
                card->writeDacData(colour[1]);
                card->writeDacData(colour[0]);
            }
        }
        if (paletteOrder == 1) {
            paletteOrder = 0;
        }
        palettePending = 0;
        card->setBorderColour(0);
    }
    card->waitRetrace();
}

namespace {

// Copies `count` bytes 16 at a time, the last 16 overlapping the ones before when `count` is not a
// multiple of 16. A memcpy of a length the compiler can bound is expanded inline, and at some
// lengths as a string-move instruction that starts slowly on many processors: copying a whole
// view row by row that way costs several times what these plain moves do.
void copySpan(std::uint8_t* target, const std::uint8_t* source, std::uint32_t count) {
    constexpr std::uint32_t kChunk = 16;
    if (count < kChunk) {
        for (std::uint32_t i = 0; i < count; ++i) {
            target[i] = source[i];
        }
        return;
    }
    for (std::uint32_t i = 0; i + kChunk <= count; i += kChunk) {
        std::memcpy(target + i, source + i, kChunk);
    }
    std::memcpy(target + count - kChunk, source + count - kChunk, kChunk);
}

}  // namespace

void copyWindow(const Matrix& panorama, std::uint16_t bearing, std::uint8_t* view) {
    bearing = static_cast<std::uint16_t>(bearing % kPanoramaWidth);
    const std::uint32_t first = bearing + kViewWidth <= kPanoramaWidth
                                    ? kViewWidth
                                    : static_cast<std::uint32_t>(kPanoramaWidth - bearing);
    for (int r = 0; r < kViewHeight; ++r) {
        const std::uint8_t* row = panorama.row(static_cast<std::uint32_t>(r));
        std::uint8_t* target = view + r * kViewWidth;
        copySpan(target, row + bearing, first);
        if (first < kViewWidth) {
            copySpan(target + first, row, kViewWidth - first);
        }
    }
}

void Screen::compose(const Matrix& panorama, std::uint16_t bearing, std::uint16_t y,
                     const Icon& icon) {
    copyWindow(panorama, bearing, view_.data());
    drawIcon(y, kCursorColumn, icon);
    present();
}

void Screen::drawIcon(std::int32_t y, std::int32_t x, const Icon& icon) {
    const std::int64_t top = std::int64_t{y} - icon.hotSpotRow;
    const std::int64_t left = std::int64_t{x} - icon.hotSpotColumn;
    // Only the icon's rows and columns that fall inside the view are visited, so the cost is
    // bounded by the view whatever sizes the icon claims.
    const std::int64_t firstRow = std::max<std::int64_t>(0, -top);
    const std::int64_t endRow = std::min<std::int64_t>(icon.height, kViewHeight - top);
    const std::int64_t firstColumn = std::max<std::int64_t>(0, -left);
    const std::int64_t endColumn = std::min<std::int64_t>(icon.width, kViewWidth - left);
    if (std::int64_t{icon.width} * icon.height > icon.pixels.count()) {
        return;
    }
    for (std::int64_t j = firstRow; j < endRow; ++j) {
        const std::uint8_t* source = icon.pixels.data() + j * icon.width;
        // Indexed from the view row, never from a corner far outside it: an icon may begin
        // thousands of columns left of the view.
        std::uint8_t* target = view_.data() + (top + j) * kViewWidth;
        for (std::int64_t i = firstColumn; i < endColumn; ++i) {
            if (source[i] != kTransparent) {
                target[left + i] = source[i];
            }
        }
    }
}

}  // namespace engine

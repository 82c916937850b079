#include "platform/sdl/screen_geometry.h"

#include <algorithm>
#include <cstdint>

#include "platform/video/vga.h"

namespace platform::sdl {

namespace {

constexpr int kMinimumWindowStep = 160;  // 640 x 480 in steps of 4 x 3
constexpr int kDisplayShare = 85;        // percent of the usable area the window may take

// How many whole screens fit into `room` pixels, at least one.
int wholeMultipleCovering(int room, int screen) {
    return std::max(1, (room + screen - 1) / screen);
}

}  // namespace

PixelRect fourThreeViewport(PixelSize output) {
    if (output.width <= 0 || output.height <= 0) {
        return {};
    }
    PixelRect rect;
    // Compare w/h with 4/3 in whole numbers; round the shorter side to the nearest pixel.
    if (std::int64_t{output.width} * 3 >= std::int64_t{output.height} * 4) {
        rect.height = output.height;
        rect.width = std::max(1, static_cast<int>((std::int64_t{output.height} * 8 + 3) / 6));
    } else {
        rect.width = output.width;
        rect.height = std::max(1, static_cast<int>((std::int64_t{output.width} * 6 + 4) / 8));
    }
    rect.x = (output.width - rect.width) / 2;
    rect.y = (output.height - rect.height) / 2;
    return rect;
}

PixelSize windowSizeForDisplay(PixelSize usable) {
    const int step =
        std::min(usable.width * kDisplayShare / 100 / 4, usable.height * kDisplayShare / 100 / 3);
    const int chosen = std::max(step, kMinimumWindowStep);
    return {chosen * 4, chosen * 3};
}

PixelSize windowSizeFromSettings(int width, int height, PixelSize usable) {
    if (width > 0 && height > 0) {
        return {width, height};
    }
    if (width > 0) {
        return {width, (width * 3 + 2) / 4};
    }
    if (height > 0) {
        return {(height * 4 + 1) / 3, height};
    }
    return windowSizeForDisplay(usable);
}

PixelSize sharpIntermediateSize(PixelSize destination, PixelSize limit) {
    int across = wholeMultipleCovering(destination.width, kScreenWidth);
    int down = wholeMultipleCovering(destination.height, kScreenHeight);
    if (limit.width > 0) {
        across = std::max(1, std::min(across, limit.width / kScreenWidth));
    }
    if (limit.height > 0) {
        down = std::max(1, std::min(down, limit.height / kScreenHeight));
    }
    return {across * kScreenWidth, down * kScreenHeight};
}

}  // namespace platform::sdl

/*
 * Holds the VGA state the game writes and turns the frame buffer into RGB through the colour
 * registers.
 */
#include "platform/video/vga.h"

namespace platform {

void Vga::setMode(std::uint8_t mode) {
    mode_ = mode;
    if (mode == kModeGraphics) {
        // Only mode 13h clears the frame; the display is told on every call, even to the same
        // mode.
        frame_.fill(0);
    }
    display_.modeChanged(*this);
}

void Vga::writeDacIndex(std::uint8_t index) {
    dacPosition_ = std::uint16_t{index} * 3;
}

void Vga::writeDacData(std::uint8_t component) {
    dac_[dacPosition_] = component & 0x3f;
    // Wraps after register 255's blue back to register 0's red.
    dacPosition_ = static_cast<std::uint16_t>((dacPosition_ + 1) % 768);
    ++dacWrites_;
}

namespace {

template <bool kWithAlpha>
void render(const Vga& vga, std::uint8_t* out) {
    // Widened once per frame rather than per pixel; a pixel value v reads entries v*3 to v*3+2.
    std::array<std::uint8_t, 768> widened;
    for (int i = 0; i < 768; ++i) {
        widened[i] = widenComponent(vga.dac()[i]);
    }
    const std::uint8_t* pixel = vga.frameBuffer();
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) {
        const std::uint8_t* colour = &widened[std::size_t{pixel[i]} * 3];
        out[0] = colour[0];
        out[1] = colour[1];
        out[2] = colour[2];
        if constexpr (kWithAlpha) {
            out[3] = 255;
        }
        out += kWithAlpha ? 4 : 3;
    }
}

}  // namespace

void renderRgb(const Vga& vga, std::uint8_t* rgb) {
    render<false>(vga, rgb);
}

void renderRgba(const Vga& vga, std::uint8_t* rgba) {
    render<true>(vga, rgba);
}

}  // namespace platform

#include "platform/video/vga.h"

namespace platform {

void Vga::setMode(std::uint8_t mode) {
    mode_ = mode;
    if (mode == kModeGraphics) {
        frame_.fill(0);
    }
    display_.modeChanged(*this);
}

void Vga::writeDacIndex(std::uint8_t index) {
    dacPosition_ = std::uint16_t{index} * 3;
}

void Vga::writeDacData(std::uint8_t component) {
    dac_[dacPosition_] = component & 0x3f;
    dacPosition_ = static_cast<std::uint16_t>((dacPosition_ + 1) % 768);
    ++dacWrites_;
}

void renderRgb(const Vga& vga, std::uint8_t* rgb) {
    std::array<std::uint8_t, 768> widened;
    for (int i = 0; i < 768; ++i) {
        widened[i] = widenComponent(vga.dac()[i]);
    }
    const std::uint8_t* pixel = vga.frameBuffer();
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) {
        const std::uint8_t* colour = &widened[std::size_t{pixel[i]} * 3];
        rgb[0] = colour[0];
        rgb[1] = colour[1];
        rgb[2] = colour[2];
        rgb += 3;
    }
}

}  // namespace platform

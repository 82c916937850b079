#include "platform/sdl/palette_lookup.h"

#include <cstring>

#include "platform/video/vga.h"

namespace platform::sdl {

bool PaletteLookup::update(const std::array<std::uint8_t, 768>& dac) {
    if (built_ && dac == dac_) {
        return false;
    }
    dac_ = dac;
    for (std::size_t i = 0; i < table_.size(); ++i) {
        // Widened as renderRgb does, so that the window and the screenshots agree.
        table_[i] = 0xFF000000u | std::uint32_t{widenComponent(dac[i * 3])} << 16 |
                    std::uint32_t{widenComponent(dac[i * 3 + 1])} << 8 |
                    widenComponent(dac[i * 3 + 2]);
    }
    built_ = true;
    ++rebuilds_;
    return true;
}

void PaletteLookup::convert(const std::uint8_t* frame, void* pixels, int pitch) const {
    auto* row = static_cast<std::uint8_t*>(pixels);
    for (int y = 0; y < kScreenHeight; ++y) {
        std::uint32_t out[kScreenWidth];
        for (int x = 0; x < kScreenWidth; ++x) {
            out[x] = table_[frame[x]];
        }
        // memcpy: the texture's rows need not be aligned for 32-bit stores.
        std::memcpy(row, out, sizeof out);
        frame += kScreenWidth;
        row += pitch;
    }
}

}  // namespace platform::sdl

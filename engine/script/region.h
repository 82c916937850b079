#pragma once
// A stretch of the panorama that the player can point at: rows y1 to y2 of the view and columns
// x1 to x2 of the panorama, where a region whose x1 is not below x2 wraps past column 1535 to 0.

#include <cstdint>

namespace engine {

struct Region {
    std::uint16_t y1 = 0;
    std::uint16_t x1 = 0;
    std::uint16_t y2 = 0;
    std::uint16_t x2 = 0;

    // Equal columns take in the whole circle; y1 > y2 takes in nothing.
    bool contains(std::uint16_t y, std::uint16_t x) const {
        if (y < y1 || y > y2) {
            return false;
        }
        if (x1 < x2) {
            return x1 <= x && x <= x2;
        }
        return x >= x1 || x <= x2;
    }
};

}  // namespace engine

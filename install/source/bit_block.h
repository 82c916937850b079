#pragma once
// A picture's pixels: palette indexes, one byte each, row after row in the order of the file.

#include <cstdint>
#include <vector>

#include "install/source/contract.h"

namespace install {

using Pixel = std::uint8_t;

class BitBlock {
  public:
    BitBlock(std::uint32_t width, std::uint32_t height)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, 0) {}

    std::uint32_t width() const {
        require(width_ > 0, "width_ > 0");
        return width_;
    }
    std::uint32_t height() const {
        require(height_ > 0, "height_ > 0");
        return height_;
    }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // Bytes of pixels; only for a block that is not empty.
    std::size_t size() const {
        const std::size_t result = pixels_.size() * sizeof(Pixel);
        require(result == static_cast<std::size_t>(width()) * height() * sizeof(Pixel),
                "result == width() * height() * sizeof( Pixel )");
        return result;
    }

    Pixel* row(std::uint32_t j) { return pixels_.data() + static_cast<std::size_t>(j) * width_; }
    const Pixel* row(std::uint32_t j) const {
        return pixels_.data() + static_cast<std::size_t>(j) * width_;
    }

  private:
    std::uint32_t width_;
    std::uint32_t height_;
    std::vector<Pixel> pixels_;
};

}  // namespace install

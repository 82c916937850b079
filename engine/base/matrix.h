/*
 * Keeps a rows-by-columns grid of bytes in one vector, with row r starting at byte r × columns, so
 * in a 4 × 3 matrix row(2) is data() + 6. Offsets are widened to std::size_t before they are
 * multiplied.
 */
#pragma once
// An owned byte picture of rows x columns, stored row after row.

#include <cstdint>
#include <vector>

namespace engine {

class Matrix {
  public:
    Matrix() = default;
    // The vector value-initialises its bytes, so a new matrix starts all zero.
    Matrix(std::uint32_t rows, std::uint32_t columns)
        : rows_(rows), columns_(columns), bytes_(std::size_t{rows} * columns) {}

    std::uint32_t rows() const { return rows_; }
    std::uint32_t columns() const { return columns_; }
    std::uint8_t* data() { return bytes_.data(); }
    const std::uint8_t* data() const { return bytes_.data(); }
    std::uint8_t* row(std::uint32_t index) { return bytes_.data() + std::size_t{index} * columns_; }
    const std::uint8_t* row(std::uint32_t index) const {
        return bytes_.data() + std::size_t{index} * columns_;
    }
    // No index is checked: callers keep row below rows() and column below columns().
    std::uint8_t& at(std::uint32_t row, std::uint32_t column) {
        return bytes_[std::size_t{row} * columns_ + column];
    }
    std::uint8_t at(std::uint32_t row, std::uint32_t column) const {
        return bytes_[std::size_t{row} * columns_ + column];
    }

  private:
    std::uint32_t rows_ = 0;
    std::uint32_t columns_ = 0;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine

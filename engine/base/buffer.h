/*
 * Wraps a std::vector that no member resizes after construction. capacity() reports the element
 * count, not the vector's reserved space, and operator[] does no bounds checking.
 */
#pragma once
// An owned array of a fixed size, allocated whole at construction.

#include <cstdint>
#include <vector>

namespace engine {

template <typename T>
class Buffer {
  public:
    Buffer() = default;
    // Elements are value-initialized, so Buffer<std::uint8_t>(n) starts as n zero bytes.
    explicit Buffer(std::uint32_t count) : items_(count) {}

    std::uint32_t count() const { return static_cast<std::uint32_t>(items_.size()); }
    std::uint32_t capacity() const { return count(); }
    T* data() { return items_.data(); }
    const T* data() const { return items_.data(); }
    T& operator[](std::uint32_t index) { return items_[index]; }
    const T& operator[](std::uint32_t index) const { return items_[index]; }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    std::vector<T> items_;
};

}  // namespace engine

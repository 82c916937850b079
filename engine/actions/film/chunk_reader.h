#pragma once
// Reads a chunk's little-endian fields from memory without ever looking past the chunk: a read
// that needs more bytes than are left fails and moves nothing, so a decoder stops at the first
// field its chunk does not hold.

#include <cstddef>
#include <cstdint>

namespace engine::film {

class ChunkReader {
  public:
    ChunkReader(const std::uint8_t* begin, const std::uint8_t* end) : at_(begin), end_(end) {}

    std::size_t remaining() const { return static_cast<std::size_t>(end_ - at_); }

    bool byte(std::uint8_t& value) {
        if (remaining() < 1) {
            return false;
        }
        value = *at_++;
        return true;
    }

    bool signedByte(std::int32_t& value) {
        std::uint8_t raw = 0;
        if (!byte(raw)) {
            return false;
        }
        value = static_cast<std::int8_t>(raw);
        return true;
    }

    bool word(std::uint16_t& value) {
        if (remaining() < 2) {
            return false;
        }
        value = static_cast<std::uint16_t>(at_[0] | at_[1] << 8);
        at_ += 2;
        return true;
    }

    // `count` bytes in place: `bytes` points at them inside the chunk.
    bool take(std::size_t count, const std::uint8_t*& bytes) {
        if (remaining() < count) {
            return false;
        }
        bytes = at_;
        at_ += count;
        return true;
    }

  private:
    const std::uint8_t* at_;
    const std::uint8_t* end_;
};

}  // namespace engine::film

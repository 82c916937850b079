/*
 * Adapts a borrowed byte range and a growing vector to the coder's ByteSource and ByteSink, so the
 * encoder and decoder run over memory.
 */
#pragma once
// The coder's plain streams in memory, for the fuzz targets.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "install/lzss/byte_stream.h"

namespace fuzz {

class MemorySource final : public install::lzss::ByteSource {
  public:
    MemorySource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint32_t read(std::uint8_t* buffer, std::uint32_t count) override {
        // Clamped to what is left: with 10 bytes and next_ at 8, a read of 16 gives 2, and every
        // later read gives 0.
        const std::size_t n = std::min<std::size_t>(count, size_ - next_);
        std::copy(data_ + next_, data_ + next_ + n, buffer);
        next_ += n;
        return static_cast<std::uint32_t>(n);
    }
    // Memory reads never fail; the end shows only as a short or zero read.
    bool failed() const override { return false; }

  private:
    // Borrowed, not owned: the caller's bytes must outlive the source.
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t next_ = 0;
};

class MemorySink final : public install::lzss::ByteSink {
  public:
    std::uint32_t write(const std::uint8_t* buffer, std::uint32_t count) override {
        // Every byte is taken, so a writer never sees a short write.
        bytes.insert(bytes.end(), buffer, buffer + count);
        return count;
    }
    std::vector<std::uint8_t> bytes;
};

}  // namespace fuzz

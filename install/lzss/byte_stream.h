#pragma once
// The plain byte streams on the other side of the coder: the encoder reads one, the decoder
// writes one. Whoever opened the file keeps it; the coder only moves bytes.

#include <cstdint>

#include "platform/dos/file_system.h"

namespace install::lzss {

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Bytes actually read; fewer than `count` only at the end of the data or on a read error.
    virtual std::uint32_t read(std::uint8_t* buffer, std::uint32_t count) = 0;
    // True once a read has failed for a reason other than the end of the data.
    virtual bool failed() const = 0;
};

class ByteSink {
  public:
    virtual ~ByteSink() = default;
    // Bytes actually written; fewer than `count` when the disk is full or the write fails.
    virtual std::uint32_t write(const std::uint8_t* buffer, std::uint32_t count) = 0;
};

// A file opened through the DOS file layer, read from its current position.
class DosFileSource final : public ByteSource {
  public:
    explicit DosFileSource(platform::dos::Handle handle) : handle_(handle) {}
    std::uint32_t read(std::uint8_t* buffer, std::uint32_t count) override;
    bool failed() const override { return failed_; }

  private:
    platform::dos::Handle handle_;
    bool failed_ = false;
};

// A file opened through the DOS file layer, written at its current position.
class DosFileSink final : public ByteSink {
  public:
    explicit DosFileSink(platform::dos::Handle handle) : handle_(handle) {}
    std::uint32_t write(const std::uint8_t* buffer, std::uint32_t count) override;

  private:
    platform::dos::Handle handle_;
};

}  // namespace install::lzss

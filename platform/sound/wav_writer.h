#pragma once
// Writes signed 16-bit mono sound to a WAV file as it comes, and puts the lengths into the header
// when finished.

#include <cstdint>
#include <cstdio>
#include <string>

namespace platform::sound {

class WavWriter {
  public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // False with `error` set when the file cannot be created.
    bool open(const std::string& hostPath, unsigned rate, std::string& error);
    void write(const std::int16_t* frames, std::size_t count);
    // Completes the header and closes the file; false with `error` set when a write failed.
    bool finish(std::string& error);
    std::uint64_t frames() const { return frames_; }

  private:
    void writeHeader();

    std::FILE* file_ = nullptr;
    std::string path_;
    unsigned rate_ = 0;
    std::uint64_t frames_ = 0;
    bool failed_ = false;
};

}  // namespace platform::sound

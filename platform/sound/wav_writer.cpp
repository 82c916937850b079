/*
 * Streams signed 16-bit mono frames to a WAV file. open writes a 44-byte header with zero lengths,
 * write appends frames, and finish seeks back to rewrite the header with the final counts before
 * closing. A failed write sets failed_, after which write does nothing and finish reports the
 * error.
 */
#include "platform/sound/wav_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform::sound {

namespace {

// A RIFF chunk's size is 32 bits: the data stops growing where it would overflow.
constexpr std::uint64_t kLargestData = 0xFFFFFFFFull - 36;

// Little-endian, low byte first, as RIFF stores numbers.
void put16(unsigned char* at, std::uint32_t value) {
    at[0] = static_cast<unsigned char>(value);
    at[1] = static_cast<unsigned char>(value >> 8);
}

void put32(unsigned char* at, std::uint32_t value) {
    put16(at, value & 0xFFFF);
    put16(at + 2, value >> 16);
}

}  // namespace

WavWriter::~WavWriter() {
    std::string ignored;
    finish(ignored);
}

bool WavWriter::open(const std::string& hostPath, unsigned rate, std::string& error) {
    file_ = std::fopen(hostPath.c_str(), "wb");
    if (file_ == nullptr) {
        error = hostPath + ": " + std::strerror(errno);
        return false;
    }
    path_ = hostPath;
    rate_ = rate;
    frames_ = 0;
    failed_ = false;
    writeHeader();
    return true;
}

void WavWriter::writeHeader() {
    // Two bytes a frame: 1000 frames at 22050 Hz give a data size of 2000, a RIFF size of 2036 and
    // a byte rate of 44100.
    const auto dataBytes = static_cast<std::uint32_t>(frames_ * 2);
    unsigned char header[44];
    std::memcpy(header, "RIFF", 4);
    put32(header + 4, 36 + dataBytes);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    put32(header + 16, 16);
    put16(header + 20, 1);  // PCM
    put16(header + 22, 1);  // mono
    put32(header + 24, rate_);
    put32(header + 28, rate_ * 2);
    put16(header + 32, 2);
    put16(header + 34, 16);
    std::memcpy(header + 36, "data", 4);
    put32(header + 40, dataBytes);
    if (std::fwrite(header, sizeof header, 1, file_) != 1) {
        failed_ = true;
    }
}

void WavWriter::write(const std::int16_t* frames, std::size_t count) {
    if (file_ == nullptr || failed_) {
        return;
    }
    // Clips the count so the data never passes kLargestData; frames beyond that limit are dropped
    // without an error.
    if (frames_ + count > kLargestData / 2) {
        count = static_cast<std::size_t>(kLargestData / 2 - frames_);
    }
    // Frames are converted 1024 at a time; the cast to uint16 keeps the two's-complement bits.
    unsigned char bytes[2048];
    std::size_t done = 0;
    while (done < count) {
        const std::size_t n = std::min(count - done, sizeof bytes / 2);
        for (std::size_t i = 0; i < n; ++i) {
            put16(bytes + 2 * i, static_cast<std::uint16_t>(frames[done + i]));
        }
        if (std::fwrite(bytes, 2, n, file_) != n) {
            failed_ = true;
            return;
        }
        done += n;
    }
    // Counted only after every chunk is written, so a failed write keeps the earlier count.
    frames_ += count;
}

bool WavWriter::finish(std::string& error) {
    // Returns true for a writer never opened or already finished, so the destructor's call after
    // finish does nothing.
    if (file_ == nullptr) {
        return true;
    }
    if (std::fseek(file_, 0, SEEK_SET) != 0) {
        failed_ = true;
    } else {
        writeHeader();
    }
    if (std::fclose(file_) != 0) {
        failed_ = true;
    }
    file_ = nullptr;
    if (failed_) {
        error = path_ + ": cannot write the sound";
        return false;
    }
    return true;
}

}  // namespace platform::sound

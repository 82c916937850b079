#pragma once
// Sounds: WAV files as authors record them, and the game's `.RAW` sounds, which have no header:
// one byte per sample, unsigned (128 is silence), mono, 11 025 samples a second.

#include <string>
#include <vector>

namespace tools::convert {

inline constexpr int gameSampleRate = 11025;

struct Sound {
    int rate = 0;
    std::vector<float> samples;  // mono, -1 to 1
};

// Reads a RIFF WAVE file of integer (8, 16, 24 or 32 bits) or float (32 or 64 bits) samples,
// any number of channels, which are mixed down to one. Throws ConvertError for anything else.
Sound decodeWav(const std::string& bytes, const std::string& name);
// A WAV of 8-bit unsigned mono samples at `rate`, the bytes given as they are.
std::string encodeWav8(const std::string& samples, int rate);

// The sound at 11 025 samples a second (libspeexdsp at its best quality), as unsigned bytes.
std::string toGameSound(const Sound& sound);

}  // namespace tools::convert

/*
 * Shared helpers for the converter tests: made-up palettes and noisy pictures, sine-tone WAVs and
 * a frequency measure, and the converter run with its errors merged into its output.
 */
#include "tests/tools/convert/convert_fixture.h"

#include <cmath>
#include <cstring>
#include <filesystem>

#include "tools/convert/little_endian.h"
#include "tools/convert/png_picture.h"

namespace tools::convert::fixtures {

// Red counts up and green down with the index, so entries differ for up to 256 colours; the seed
// moves only blue, so a seeded palette differs from an unseeded one at every index.
Palette distinctPalette(int count, int seed) {
    Palette palette;
    for (int i = 0; i < count; ++i) {
        palette.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                           static_cast<std::uint8_t>(i * 37 + 11 + seed)});
    }
    return palette;
}

// Pixels come from a xorshift generator started at a fixed value plus the seed, so each picture is
// the same on every run.
IndexedPicture patternPicture(int width, int height, const Palette& palette, int seed) {
    IndexedPicture picture{width, height, palette, {}};
    picture.pixels.resize(std::size_t(width) * std::size_t(height));
    std::uint32_t state = 2463534242u + static_cast<std::uint32_t>(seed);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const std::size_t x = i % std::size_t(width);
        const std::size_t y = i / std::size_t(width);
        // Runs as in real pictures, with noise mixed in.
        const std::uint32_t value = (state & 3) == 0 ? state >> 8 : std::uint32_t(x / 3 + y * 7);
        picture.pixels[i] = static_cast<std::uint8_t>(value % palette.size());
    }
    return picture;
}

std::vector<std::uint8_t> rgbaOf(const IndexedPicture& picture) {
    return expand(picture).rgba;
}

std::vector<std::uint8_t> pngColours(const std::string& path) {
    return readPngPicture(path).colours.rgba;
}

std::string toneWav(double frequency, double seconds, int rate, int channels, int bits) {
    const auto frames = static_cast<std::size_t>(seconds * rate);
    std::string data;
    for (std::size_t f = 0; f < frames; ++f) {
        // The 0.8 amplitude keeps 16-bit samples in range; negative values wrap into the unsigned
        // field as two's complement.
        const double value = 0.8 * std::sin(2 * M_PI * frequency * double(f) / rate);
        for (int c = 0; c < channels; ++c) {
            if (bits == 16) {
                putU16(data, static_cast<std::uint16_t>(std::lround(value * 32767)));
            } else {
                float sample = static_cast<float>(value);
                std::uint32_t raw;
                std::memcpy(&raw, &sample, 4);
                putU32(data, raw);
            }
        }
    }
    std::string wav = "RIFF";
    // The RIFF size counts everything after its own field: 36 header bytes plus the data.
    putU32(wav, static_cast<std::uint32_t>(36 + data.size()));
    wav += "WAVEfmt ";
    putU32(wav, 16);
    // Format 1 is integer PCM and 3 is IEEE float; at 22050 Hz, stereo, 16-bit, the byte rate is
    // 88200 and a block is 4 bytes.
    putU16(wav, bits == 16 ? 1 : 3);
    putU16(wav, static_cast<std::uint16_t>(channels));
    putU32(wav, static_cast<std::uint32_t>(rate));
    putU32(wav, static_cast<std::uint32_t>(rate * channels * bits / 8));
    putU16(wav, static_cast<std::uint16_t>(channels * bits / 8));
    putU16(wav, static_cast<std::uint16_t>(bits));
    wav += "data";
    putU32(wav, static_cast<std::uint32_t>(data.size()));
    return wav + data;
}

double measuredFrequency(const std::string& samples, int rate) {
    std::size_t first = 0;
    std::size_t last = 0;
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (static_cast<std::uint8_t>(samples[i - 1]) < 128 &&
            static_cast<std::uint8_t>(samples[i]) >= 128) {
            if (crossings == 0) {
                first = i;
            }
            last = i;
            ++crossings;
        }
    }
    // n rising crossings span n - 1 periods: a 441 Hz tone at 22050 Hz crosses every 50 samples,
    // so 11 crossings over 500 samples give 441; fewer than two give 0.
    return crossings < 2 ? 0.0 : (crossings - 1) * double(rate) / double(last - first);
}

testing_support::ChildResult runConverter(const std::vector<std::string>& arguments) {
    std::string command = "exec \"$0\"";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // Braces are needed from the tenth argument on, where $10 would mean $1 followed by 0.
        command += " \"${" + std::to_string(i + 1) + "}\"";
    }
    // The converter is $0 and the arguments are the positional parameters, so they reach it
    // without shell quoting; exec keeps its exit status and 2>&1 merges its errors into the
    // output.
    std::vector<std::string> shellArguments{"-c", command + " 2>&1", VRAMA_CONVERT_BINARY};
    shellArguments.insert(shellArguments.end(), arguments.begin(), arguments.end());
    return testing_support::runProgram("/bin/sh", shellArguments);
}

testing_support::ChildResult ConvertTest::convert(const std::vector<std::string>& arguments) const {
    return runConverter(arguments);
}

bool ConvertTest::exists(const std::string& name) const {
    return std::filesystem::exists(path(name));
}

}  // namespace tools::convert::fixtures

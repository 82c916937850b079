#pragma once
// Pictures and sounds made in the test, and the converter run as the author runs it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_directory.h"
#include "tools/convert/picture.h"

namespace tools::convert::fixtures {

// `count` colours, all different.
Palette distinctPalette(int count, int seed = 0);
// A noisy picture using every one of the palette's colours somewhere when it is large enough.
IndexedPicture patternPicture(int width, int height, const Palette& palette, int seed = 0);
// The picture's colours with alpha, as a PNG would give them.
std::vector<std::uint8_t> rgbaOf(const IndexedPicture& picture);
// The colours of the PNG at `path`, with alpha.
std::vector<std::uint8_t> pngColours(const std::string& path);

// A WAV of a sine tone: `bits` 16 (integer) or 32 (float), `channels` copies.
std::string toneWav(double frequency, double seconds, int rate, int channels, int bits);
// The frequency of an 8-bit unsigned sound, from its rising crossings of 128.
double measuredFrequency(const std::string& samples, int rate);

// Runs vrama-convert with `arguments`; the output holds standard output and error together.
testing_support::ChildResult runConverter(const std::vector<std::string>& arguments);

class ConvertTest : public ::testing::Test {
  protected:
    // Runs vrama-convert with `arguments`; the output holds standard output and error together.
    testing_support::ChildResult convert(const std::vector<std::string>& arguments) const;
    std::string path(const std::string& name) const { return directory / name; }
    bool exists(const std::string& name) const;

    testing_support::TempDirectory directory;
};

}  // namespace tools::convert::fixtures

#pragma once
// A game disc and installation with only a start position: a generated 1536 x 168 panorama that
// never repeats along a row, the "default" and "invent" cursor icons (5 x 5 of colour 7 and
// 3 x 3 of colour 9, hot spots at their centres) and 1 x 1 icons for the other verbs.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/temp_directory.h"

namespace end_to_end {

// What vrama-replay prints after each frame it shows.
struct StateLine {
    int frame = 0;
    std::string position;
    int bearing = 0;
    int row = 0;
    std::string verb;
    bool operator==(const StateLine&) const = default;
};
std::ostream& operator<<(std::ostream& out, const StateLine& state);
std::vector<StateLine> stateLines(const std::string& replayOutput);
// The "NAME=VALUE" words of each state line (--watch), by frame.
std::map<int, std::map<std::string, std::string>> watchedValues(const std::string& replayOutput);

// A FLIC film of `frames` 320 x 168 frames of colour 200, whose palette entry 200 is (red, green,
// blue) in 8 bits.
std::string solidFilm(int frames, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// The samples of a 16-bit mono WAV file's data chunk; empty when there is none.
std::vector<std::int16_t> wavSamples(const std::string& wav);

// An icon file: `size` x `size` pixels of `colour`, the hot spot at the centre.
std::string iconFile(int size, std::uint8_t colour);

class StartPositionFixture : public ::testing::Test {
  public:
    // The palette index of the generated panorama at a picture row and column.
    static std::uint8_t panoramaPixel(int row, int column);

  protected:
    // A panorama picture: the palette index at a picture row and column.
    using PixelFunction = std::uint8_t (*)(int row, int column);

    void SetUp() override;
    // A panorama in the generated picture's colours, as a file of the disk.
    void writePanorama(const std::string& relative, PixelFunction pixel);

    // The whole 320 x 200 screen as RGB for a state: bands of colour 0, the window of the picture
    // (the generated one unless given) at
    // the bearing, the verb's cursor icon at column 160 of the row.
    std::vector<std::uint8_t> expectedScreen(const StateLine& state,
                                             PixelFunction pixel = panoramaPixel) const;
    // The RGB of OUT/frameNNNNN.png, the frame the replay wrote; empty (with a test failure) when
    // it cannot be read.
    std::vector<std::uint8_t> writtenFrame(int frame) const;
    // The colour the player sees for a palette index of the panorama's colours.
    std::array<std::uint8_t, 3> seen(std::uint8_t index) const;

    testing_support::TempDirectory disk;  // DATA, INST and OUT inside

  private:
    std::vector<GifColorType> colours_;
};

}  // namespace end_to_end

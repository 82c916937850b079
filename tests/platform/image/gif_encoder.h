#pragma once
// A small GIF writer over giflib, so that every GIF test makes its own pictures.

#include <gif_lib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform::image::fixtures {

struct GifFrame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool interlaced = false;
    std::vector<GifColorType> localColours;  // none: the frame uses the global colours
    std::vector<std::uint8_t> pixels;        // width * height, top row first
};

struct GifPicture {
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<GifColorType> globalColours;  // a power of two from 2 to 256 entries, or none
    bool extensions = false;  // comment, graphic control and application blocks before frames
    std::vector<GifFrame> frames;
};

// The file's bytes; throws std::runtime_error when giflib refuses the picture.
std::string encodeGif(const GifPicture& picture);

// `count` colours, each channel different from every other entry's.
std::vector<GifColorType> distinctColours(int count);
// A noisy pattern of colour indexes below `colours`, different for each `seed`.
std::vector<std::uint8_t> patternPixels(int width, int height, int colours, int seed = 0);
// A single frame picture filling the screen with the pattern, in 256 colours.
GifPicture patternPicture(int width, int height, bool interlaced = false);

// Offset of the first image descriptor ("," byte) in a file written by encodeGif without
// extensions.
std::size_t firstImageDescriptor(const GifPicture& picture);

}  // namespace platform::image::fixtures

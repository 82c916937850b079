#pragma once
// A small FLIC writer for test films: the file header, frames of chunks, and encoders for every
// chunk kind the player decodes, written from the published format and independent of the
// player's own code.

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct FlicChunk {
    std::uint16_t type = 0;
    std::string data;  // without the 6-byte chunk header
};

using FlicFrame = std::vector<FlicChunk>;

// Colour indexes, row after row.
struct FlicPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    FlicPicture(int w, int h, std::uint8_t colour = 0)
        : width(w), height(h), pixels(static_cast<std::size_t>(w * h), colour) {}
    std::uint8_t& at(int row, int column) {
        return pixels[static_cast<std::size_t>(row * width + column)];
    }
};

struct FlicPalettePacket {
    std::uint8_t skip = 0;
    std::vector<std::uint8_t> rgb;  // red, green, blue per entry; 256 entries are written as 0
};

struct FlicFile {
    std::uint16_t magic = 0xAF12;  // 0xAF11 for FLI
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint32_t speed = 1;
    std::vector<FlicFrame> frames;
    // Written after the last counted frame, as FLC files loop back to their start.
    std::vector<FlicFrame> ringFrames;
    // Bytes between the header and the first frame (FLC only: the header points past them).
    std::string prefix;

    std::string bytes() const;
};

FlicChunk colour256(const std::vector<FlicPalettePacket>& packets);
FlicChunk colour64(const std::vector<FlicPalettePacket>& packets);
FlicChunk blackChunk();
FlicChunk copyChunk(const FlicPicture& picture);
FlicChunk byteRunChunk(const FlicPicture& picture);
// The changes from `before` to `after`: line skips, the last-pixel word wherever the last pixel
// changes, and packets of copied and of repeated pixel pairs. The width must be even.
FlicChunk deltaFlcChunk(const FlicPicture& before, const FlicPicture& after);

// A chunk as bytes with its header, for hand-made damage.
std::string chunkBytes(const FlicChunk& chunk);
// A frame as bytes with its header.
std::string frameBytes(const FlicFrame& chunks);

void putLe16(std::string& bytes, std::uint32_t value);
void putLe32(std::string& bytes, std::uint32_t value);

}  // namespace testing_support

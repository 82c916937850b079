/*
 * Applies COLOR_256 and COLOR_64 chunks to the screen's palette through one decoder. The two
 * differ only in the right shift applied to each component. Afterwards the decoder sets the
 * screen's paletteOrder and palettePending flags.
 */
#include "engine/actions/film/palette_chunks.h"

namespace engine::film {

namespace {

// Entries past the last of the 256 are read and dropped, so the chunk's bytes stay in step.
void decodePalette(ChunkReader data, Screen& screen, int shift) {
    Buffer<Colour>& palette = screen.palette();
    std::uint16_t packets = 0;
    if (!data.word(packets)) {
        return;
    }
    std::uint32_t entry = 0;
    for (std::uint16_t p = 0; p < packets; ++p) {
        std::uint8_t skip = 0;
        std::uint8_t count = 0;
        if (!data.byte(skip) || !data.byte(count)) {
            break;
        }
        entry += skip;
        // A count of 0 stands for 256 colours, so a packet with skip 0 and count 0 rewrites the
        // whole palette.
        const std::uint32_t colours = count == 0 ? 256 : count;
        const std::uint8_t* rgb = nullptr;
        if (!data.take(colours * 3, rgb)) {
            break;
        }
        for (std::uint32_t i = 0; i < colours; ++i, ++entry, rgb += 3) {
            if (entry < palette.count()) {
                palette[entry] = {static_cast<std::uint8_t>(rgb[0] >> shift),
                                  static_cast<std::uint8_t>(rgb[1] >> shift),
                                  static_cast<std::uint8_t>(rgb[2] >> shift)};
            }
        }
    }
    // The flags are set even when the chunk ended early, so the entries already changed are still
    // installed.
    screen.paletteOrder = 1;
    screen.palettePending = 1;
}

}  // namespace

void decodeColour256(ChunkReader data, Screen& screen) {
    decodePalette(data, screen, 2);
}

void decodeColour64(ChunkReader data, Screen& screen) {
    decodePalette(data, screen, 0);
}

}  // namespace engine::film
